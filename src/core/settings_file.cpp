/*
 * Converts between the live program settings and a fixed 130-byte record, and moves that record to
 * and from disk. Reading applies a record only when all of it arrived, then picks the active
 * colours; writing builds a fresh record from the current state. A data folder lent to the run is
 * remembered beside the live one, so that building a record can store the folder to keep instead.
 * Disk errors are latched in program.critical_error, which is cleared before each access and shown
 * afterwards.
 */
#include "core/settings_file.hpp"

#include <algorithm>
#include <cstring>

#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"
#include "platform/video.hpp"
#include "state/program_state.hpp"
#include "ui/colours.hpp"

namespace core {
namespace {

// Offsets of the record.
constexpr std::size_t colour_table_at = 0;
constexpr std::size_t colour_scheme_at = 10;
constexpr std::size_t serial_port_at = 11;
constexpr std::size_t data_dir_at = 12;
constexpr std::size_t program_dir_at = 40;
constexpr std::size_t sibling_dir_at = 68;
// Each directory takes 28 bytes: 12 to 39, 40 to 67 and 68 to 95. Byte 96 belongs to no field and
// stays zero.
constexpr std::size_t stored_dir_bytes = 28;
constexpr std::size_t wide_group_at = 97;
constexpr std::size_t model_copy_at = 98;
constexpr std::size_t model_copy_bytes = 8;
// Image bytes 0x00A7 to 0x00AE go to record bytes 98 to 105. They are written only; applying a
// record does not put them back into the image.
constexpr std::size_t model_copy_image_offset = 0x00A7;
constexpr std::size_t identification_at = 107;

constexpr std::uint16_t serial_port_bits = 0x0E00;
constexpr int serial_port_shift = 9;

// Copies 28 raw bytes, so a path of 28 characters or more fills the field and leaves no terminator
// in the record.
template <std::size_t N>
void store_directory(settings_record& record, std::size_t at, const std::array<char, N>& dir) {
    static_assert(N >= stored_dir_bytes);
    std::memcpy(record.data() + at, dir.data(), stored_dir_bytes);
}

// The field is cleared first, so whatever the file holds the text ends
// within the field.
template <std::size_t N>
void take_directory(const settings_record& record, std::size_t at, std::array<char, N>& dir) {
    // Strictly greater, unlike when storing: the byte after the 28 copied ones must exist to hold
    // the terminator.
    static_assert(N > stored_dir_bytes);
    dir.fill('\0');
    std::memcpy(dir.data(), record.data() + at, stored_dir_bytes);
}

// The data folder lent to this run and the one the settings file keeps.
struct lent_data_dir_state {
    bool lent = false;
    std::array<char, 30> run_dir{}, kept_dir{};
};
lent_data_dir_state lent_data_dir_of_run;

void report_latched_error() {
    model::report_critical_error(program.critical_error);
    program.critical_error = 0;
}

} // namespace

void lend_data_dir(const char* run_data_dir) {
    auto& lent = lent_data_dir_of_run;
    if (!run_data_dir) {
        lent = lent_data_dir_state{};
        return;
    }
    // Only the first lending notes the folder to keep. A second one would otherwise take the first
    // lent folder for the user's own.
    if (!lent.lent) lent.kept_dir = program.data_dir;
    lent.lent = true;
    program.data_dir.fill('\0');
    std::strncpy(program.data_dir.data(), run_data_dir, program.data_dir.size() - 1);
    // Copied back from program.data_dir, not from the argument, so a path cut to fit still
    // compares equal later.
    lent.run_dir = program.data_dir;
}

bool second_serial_port_present() {
    // The three bits form a count: 0x0400 gives 2 and passes, 0x0200 gives 1 and does not.
    return ((platform::equipment_word() & serial_port_bits) >> serial_port_shift) > 1;
}

settings_record build_settings_record() {
    settings_record record{};
    std::copy(program.colour_table.begin(), program.colour_table.end(),
              record.begin() + colour_table_at);
    record[colour_scheme_at] = program.colour_scheme;
    record[serial_port_at] = program.serial_port;
    const auto& lent = lent_data_dir_of_run;
    // The lending holds only while the live folder equals the lent one byte for byte. Once the
    // user picks another, that one is stored.
    const bool still_lent = lent.lent && program.data_dir == lent.run_dir;
    store_directory(record, data_dir_at, still_lent ? lent.kept_dir : program.data_dir);
    store_directory(record, program_dir_at, program.program_dir);
    store_directory(record, sibling_dir_at, program.sibling_dir);
    record[wide_group_at] = program.in_wide_group;
    std::memcpy(record.data() + model_copy_at, model::radio.image.data() + model_copy_image_offset,
                model_copy_bytes);
    std::copy(program.settings_identification.begin(), program.settings_identification.end(),
              record.begin() + identification_at);
    return record;
}

void apply_settings_record(const settings_record& record) {
    std::copy_n(record.begin() + colour_table_at, program.colour_table.size(),
                program.colour_table.begin());
    program.colour_scheme = record[colour_scheme_at];
    program.serial_port = record[serial_port_at];
    // A record may name a second port this machine lacks; the choice then falls back to port 0.
    if (!second_serial_port_present()) program.serial_port = 0;
    take_directory(record, data_dir_at, program.data_dir);
    take_directory(record, program_dir_at, program.program_dir);
    take_directory(record, sibling_dir_at, program.sibling_dir);
    program.in_wide_group = record[wide_group_at];
    std::copy_n(record.begin() + identification_at, program.settings_identification.size(),
                program.settings_identification.begin());
}

void choose_active_colours() {
    if (program.mono_display) {
        // Changes the setting itself and not just the display, so the next write stores scheme 1.
        program.colour_scheme = 1;
        ui::load_plain_colours();
    } else if (program.colour_scheme != 1) {
        ui::load_user_colours();
    } else {
        ui::load_plain_colours();
    }
}

// On any failure the start-up defaults stay in force. A missing file also clears the wide-group
// flag, while a short one changes nothing.
void read_settings() {
    program.critical_error = 0;
    const int handle = platform::dos_open(settings_file_name, platform::open_mode::read);
    if (program.critical_error) {
        if (handle >= 0) platform::dos_close(handle);
        report_latched_error();
        return;
    }
    if (handle < 0) {
        program.in_wide_group = 0;
        return;
    }
    settings_record record{};
    const long got = platform::dos_read(handle, record.data(), record.size());
    platform::dos_close(handle);
    // A short file is ignored as a whole.
    if (got != static_cast<long>(record.size())) return;
    apply_settings_record(record);
    // Must follow the apply step, since it reads the scheme and colour table just taken from the
    // record.
    choose_active_colours();
}

void write_settings() {
    const settings_record record = build_settings_record();
    // Cleared so that an error latched earlier is not reported as a failure of this write.
    program.critical_error = 0;
    platform::dos_write_file_atomic(settings_file_name, record.data(), record.size());
    if (program.critical_error) report_latched_error();
    program.critical_error = 0;
}

} // namespace core
