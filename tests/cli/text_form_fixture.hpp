// Images for the text form's tests: the golden default images, images the
// screens' own stores fill with channels in many groups, every tone kind,
// names, codes and signalling, and images with random bytes, plus dump and
// apply of them in memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cli/data_file_io.hpp"
#include "cli/image_text_apply.hpp"
#include "cli/image_text_reader.hpp"
#include "cli/image_text_writer.hpp"
#include "cli/session.hpp"
#include "edit/field_catalogue.hpp"
#include "edit/group_line.hpp"
#include "model/band_limits.hpp"
#include "model/channel_codes.hpp"
#include "model/feedback.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "signalling/five_tone_codes.hpp"
#include "signalling/key_assignment_functions.hpp"
#include "signalling/two_tone_codes.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "support/model_image.hpp"
#include "ui/command.hpp"

namespace text_form_test {

using bytes = std::vector<std::uint8_t>;

inline bytes golden_file(int row) {
    // Row numbers take two digits, so row 7 opens default_row_07.dat.
    char name[64];
    std::snprintf(name, sizeof name, "/tests/files/golden/default_row_%02d.dat", row);
    std::ifstream in(std::string(VORTAN_SOURCE_DIR) + name, std::ios::binary);
    // A file that cannot be opened gives an empty vector here, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file of the image in memory.
inline bytes current_file() {
    return cli::data_file_bytes();
}

// The return type is void because ASSERT_EQ accepts no other. A failed load ends this function
// alone, and its caller runs on.
inline void load(const bytes& file) {
    ASSERT_EQ(cli::load_data_file_image(file, "A.DAT"), "");
}

// The dump is taken from the image in memory, so this replaces whatever image was loaded before.
inline std::string dump_of(const bytes& file) {
    load(file);
    return cli::write_image_text("A.DAT");
}

// The problems of applying text to the file; the file as it is afterwards.
inline std::vector<std::string> apply_to(bytes& file, const std::string& text) {
    // Text with syntax problems returns before the load, so neither the image in memory nor the
    // file changes. Problems found while applying also leave the file as it was, though the image
    // in memory is by then that of the target.
    const cli::text_form form = cli::read_image_text(text, "T.TXT");
    if (!form.problems.empty()) return form.problems;
    load(file);
    const std::vector<std::string> problems = cli::apply_image_text(form, "T.TXT");
    if (problems.empty()) file = current_file();
    return problems;
}

// --- Filling an image the way a user does ------------------------------------------

inline void type_channel_field(int kind, std::uint8_t g, std::uint8_t ch, const std::string& text) {
    // std::string::copy writes no terminator. The zeroed buffer, with its last byte left free,
    // supplies it.
    char buffer[edit::field_text_capacity] = {};
    text.copy(buffer, sizeof buffer - 1);
    edit::store_typed_field(edit::current_catalogue(), kind, buffer, g, ch,
                            static_cast<int>(text.size()));
}

// Reads the band from the model data in memory, so the model image has to be built before this is
// called.
inline std::string frequency_in_band(std::mt19937& rng) {
    const model::band_limits band =
        model::band_limits_for(model::band_code(), model::current_model_row(),
                               model::destination_code(), model::is_mobile_model());
    // The cast rounds down, so the highest step does not pass the upper edge. With a lower edge of
    // 146 MHz, step 3 gives 146.0375 and the text "146.03750".
    const int steps = static_cast<int>((band.high_edge - band.low_edge) / 0.0125);
    const double mhz = band.low_edge + 0.0125 * std::uniform_int_distribution<>(0, steps)(rng);
    char text[16];
    std::snprintf(text, sizeof text, "%9.5f", mhz);
    return text;
}

// The list must not be empty, since the upper bound is its size minus one. The choices are string
// literals, so the returned pointer outlives the list.
inline const char* any_of(std::mt19937& rng, std::initializer_list<const char*> choices) {
    auto it = choices.begin();
    std::advance(it, std::uniform_int_distribution<>(0, static_cast<int>(choices.size()) - 1)(rng));
    return *it;
}

// Fills one channel in passes: typed text for kinds 0 to 4, random steps through the choice fields
// from kind 5 on, then the typed kinds that the ID layout adds.
inline void fill_channel(std::mt19937& rng, std::uint8_t g, std::uint8_t ch) {
    const edit::catalogue which = edit::current_catalogue();
    // The group is made current and the wide group flag recomputed before any field is stored, so
    // that the stores work with the state of this group.
    edit::edit_positions.current_group = g;
    model::recompute_wide_group_flag();
    type_channel_field(0, g, ch, frequency_in_band(rng));
    type_channel_field(
        1, g, ch, std::uniform_int_distribution<>(0, 3)(rng) == 0 ? "" : frequency_in_band(rng));
    type_channel_field(2, g, ch, any_of(rng, {"", "67.0", "100.5", "D023N", "D754I", "250.3"}));
    type_channel_field(3, g, ch, any_of(rng, {"", "88.5", "D023I", "D631N"}));
    // The comma, quotes, leading space and repeated spaces are there to test how names survive the
    // way through text.
    type_channel_field(4, g, ch, any_of(rng, {"", "HOME", "A,B \"C\"", " CH   1", "REPEATER"}));
    for (int kind = 5; kind < edit::kind_count(which); ++kind) {
        const edit::field_text shown = edit::format_channel_field(which, kind, g, ch, true);
        if (shown.choice) {
            // Zero steps are possible too, which leaves the field at the value it already had.
            const int steps = std::uniform_int_distribution<>(0, 4)(rng);
            for (int s = 0; s < steps; ++s)
                edit::step_choice_field(which, kind, g, ch, ui::command::f2);
        }
    }
    if (which == edit::catalogue::id_layout) {
        type_channel_field(6, g, ch, any_of(rng, {"123", "4567890123", "000"}));
        type_channel_field(15, g, ch, any_of(rng, {"", "7", "16"}));
        // The longest choice has sixteen characters, each symbol once.
        type_channel_field(17, g, ch, any_of(rng, {"", "1*#", "0123456789ABCD*#"}));
        type_channel_field(18, g, ch, any_of(rng, {"", "A", "99"}));
    }
}

inline void fill_signalling(std::mt19937& rng) {
    for (int e = 0; e < signalling::two_tone_code_count; ++e) {
        signalling::store_code_name(e, any_of(rng, {"", "FIRE", "CODE 9"}), 4);
        for (int which = 0; which < 2; ++which) {
            const char* tone = any_of(rng, {"", "1000", "288.5", "1500.5", "3200"});
            signalling::store_code_tone(e, which, tone, static_cast<int>(std::strlen(tone)));
        }
        // A duration is stored only where both tones of the code were accepted; codes with one
        // tone or none go without.
        if (signalling::code_tones_set(e) == 2) signalling::store_code_duration(e, "120", 3);
    }
    for (int c = 0; c < signalling::five_tone_code_count; ++c)
        signalling::store_five_tone_code(c, any_of(rng, {"", "12345", "ABCDE0", "99"}));
    // Eleven consecutive bytes each get the code of one of the first 29 functions, and the same
    // function may land on several keys.
    for (int k = 0; k < 11; ++k)
        model::radio.image[0x0110 + k] =
            signalling::key_functions[std::uniform_int_distribution<>(0, 28)(rng)].code;
}

// An image of a model row (and layout) with channels in many groups.
inline bytes filled_image(std::uint8_t row, bool id_layout, unsigned seed,
                          std::uint8_t multi_group = 0) {
    // One generator feeds every choice in a fixed order, so a seed gives the same image again. An
    // added or removed draw changes everything drawn after it.
    std::mt19937 rng(seed);
    cli::begin_session({stdout, stderr});
    support::build_model_image(row, id_layout ? 0x04 : 0x00, 0, multi_group);
    model::radio.image[0x008D] =
        static_cast<std::uint8_t>(std::uniform_int_distribution<>(0, 3)(rng));
    const int groups = std::uniform_int_distribution<>(1, 12)(rng);
    // Counted across all groups: 12 groups of 14 channels would make 168, and both loops stop at
    // 120.
    int made = 0;
    for (int g = 0; g < groups && made < 120; ++g) {
        const int gap = std::uniform_int_distribution<>(0, 6)(rng);
        // Bases lie 9 apart and the gap is at most 6, so group numbers rise without repeating: g =
        // 1 with gap 6 gives 15, g = 2 with gap 0 gives 18. The highest possible is 11 * 9 + 6 =
        // 105. An odd gap also puts the channels on odd numbers, an even gap on even ones, leaving
        // holes between them.
        const auto group = static_cast<std::uint8_t>(g * 9 + gap);
        const int channels = std::uniform_int_distribution<>(1, 14)(rng);
        for (int ch = 0; ch < channels && made < 120; ++ch, ++made)
            fill_channel(rng, group, static_cast<std::uint8_t>(ch * 2 + gap % 2));
        edit::store_group_name(group, any_of(rng, {"", "AB", "ZONE"}),
                               edit::group_name_input_width());
    }
    fill_signalling(rng);
    return current_file();
}

// Random bytes over an image: every field and every byte between them, only
// the model field kept so that the file stays a valid data file.
inline bytes scrambled(bytes file, unsigned seed, int count) {
    std::mt19937 rng(seed);
    // Both bounds are included. The image starts at file offset 50, so the file must hold at least
    // 33215 bytes.
    std::uniform_int_distribution<> offset(50, 33214);
    std::uniform_int_distribution<> value(0, 255);
    for (int i = 0; i < count; ++i) {
        const int at = offset(rng);
        // These are file offsets 217 to 224. A skipped draw still counts, and offsets can repeat,
        // so count is an upper limit on the bytes changed.
        if (at >= 50 + 0xA7 && at <= 50 + 0xAE) continue;
        file[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value(rng));
    }
    return file;
}

} // namespace text_form_test
