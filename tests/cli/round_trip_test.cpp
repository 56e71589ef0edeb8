// export -> import gives back the channels: the full flavour every field of
// every channel, CHIRP's columns what they hold, for images of every model
// row in both channel layouts, with channels in many groups and every kind
// of tone.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "cli/channel_capacity.hpp"
#include "cli/channel_list.hpp"
#include "cli/session.hpp"
#include "cli_fixture.hpp"
#include "edit/field_catalogue.hpp"
#include "edit/field_locks.hpp"
#include "edit/group_line.hpp"
#include "model/channel_codes.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "ui/command.hpp"

namespace {

using cli_fixture::cli_test;

// Builds data files with channels typed in through the editing routines, exports them to CSV,
// imports the CSV into a channel-less copy and compares the two. make_files writes BASE.DAT, the
// empty starting point, and SOURCE.DAT, the same file with channels; the import goes into
// TARGET.DAT, a copy of BASE.DAT. Loading, editing and saving all work on the one image in
// model::radio, so edits must be saved before the next subcommand runs, and a later load replaces
// what was there.
const char* const row_names[16] = {
    "RM-510E", "RM-510(N)E", "RM-500E", "RM-500(N)E", "RM-610E", "RM-610(N)E",
    "RM-600E", "RM-600(N)E", "RP-310E", "RP-310(N)E", "RP-320E", "RP-320(N)E",
    "RP-410E", "RP-410(N)E", "RP-420E", "RP-420(N)E",
};

// Passes on the test's own stdout and stderr, so messages from direct session calls appear in the
// test log and not in a run_result.
const cli::output_streams quiet{stdout, stderr};

// Receive and transmit tones that together use every kind of LV/MLV word.
constexpr const char* tones[] = {"", "67.0", "100.5", "250.3", "D023N", "D754I", "D411"};

// Types into a field as the channel form would; the fields the form leaves
// out for the model and the locked ones are not typed.
void type_field(edit::channel_field field, const char* text, const cli::channel_address& a) {
    // Both conditions are read from the loaded image, so a data file has to be loaded before
    // anything is typed.
    const bool eight_channel = model::is_eight_channel_model();
    const bool no_option_number = (model::radio.image[model::model_option_byte] & 0x80) != 0;
    if ((field == edit::channel_field::channel_name && eight_channel) ||
        (field == edit::channel_field::option_number && no_option_number))
        return;
    const edit::catalogue which = edit::current_catalogue();
    for (int kind = 0; kind < edit::kind_count(which); ++kind) {
        if (edit::field_of_kind(which, kind) != field) continue;
        // Offset 0 stands for a channel without a record. The lock check is skipped then, so that
        // the receive frequency, which brings the channel into being, can be typed.
        const std::uint16_t record = model::get_channel_record_offset(a.group, a.channel);
        if (record != 0 && edit::field_locked(field, record)) return; // the form shows ****
        // The zeroed buffer keeps the text terminated. The length passed on is that of text
        // itself, so a text has to stay below 32 characters; the longest used here has 16.
        char buffer[32] = {};
        std::strncpy(buffer, text, sizeof buffer - 1);
        edit::store_typed_field(which, kind, buffer, a.group, a.channel,
                                static_cast<int>(std::strlen(text)));
    }
}

// Fills one channel as a user would: frequencies, tones, a name, then every
// choice field stepped a different number of times, IDs and codes where the
// form takes them.
void fill_channel(const cli::channel_address& a, int n, bool uhf) {
    // The current group is shared editor state. It is set, and the wide-group flag worked out
    // again, before a field of this channel is typed.
    edit::edit_positions.current_group = a.group;
    model::recompute_wide_group_flag();
    char rx[16], tx[16];
    // The fraction is in units of 10 Hz: n = 3 gives 151.37500 on VHF. The largest value, 75000,
    // still fits the five digits.
    std::snprintf(rx, sizeof rx, "%s.%05d", uhf ? "451" : "151", 12500 * (n % 7));
    std::snprintf(tx, sizeof tx, "%s.%05d", uhf ? "456" : "156", 25000 * (n % 3));
    using f = edit::channel_field;
    // Comes first, because the other fields need a channel that exists.
    type_field(f::receive_frequency, rx, a);
    // A multiple of 5 leaves the transmit frequency as the form set it, another multiple of 4
    // repeats the receive frequency, and the rest get a different one: n = 7 receives on 151.00000
    // and transmits on 156.25000.
    if (n % 5 != 0) type_field(f::transmit_frequency, n % 4 == 0 ? rx : tx, a);
    type_field(f::receive_tone, tones[n % 7], a);
    // The step of 3 shares no factor with 7, so seven channels in a row use each tone once in each
    // direction, mostly in unequal pairs: n = 1 gives 67.0 and D023N, while n = 3 gives 250.3
    // twice.
    type_field(f::transmit_tone, tones[(n * 3 + 1) % 7], a);
    char name[16];
    // Every third channel gets an empty format and so an empty name typed.
    std::snprintf(name, sizeof name, n % 3 ? "CH-%d" : "", n);
    type_field(f::channel_name, name, a);

    const edit::catalogue which = edit::current_catalogue();
    for (int kind = 0; kind < edit::kind_count(which); ++kind) {
        const auto text = edit::format_channel_field(which, kind, a.group, a.channel, true);
        const bool in_form =
            !(edit::field_of_kind(which, kind) == edit::channel_field::channel_flag &&
              model::is_eight_channel_model());
        if (!text.choice || !in_form) continue;
        // Mixing n and kind gives neighbouring fields different settings: for n = 1, kind 2 is
        // stepped three times and kind 3 keeps its default.
        for (int i = 0; i < (n + kind) % 4; ++i)
            edit::step_choice_field(which, kind, a.group, a.channel, ui::command::f2);
    }
    // Typed after the choices, because type_field asks whether a field is locked at the moment of
    // typing and skips it if so.
    type_field(f::channel_id, n % 2 ? "12345" : "907", a);
    type_field(f::option_number, n % 3 ? "7" : "", a);
    type_field(f::dtmf_code_a, n % 2 ? "1*#A" : "", a);
    type_field(f::dtmf_code_b, "0123456789ABCD*#", a);
    // The code selections are stepped once more now that the DTMF codes are stored; the pass above
    // ran before they were typed.
    for (int kind = 0; kind < edit::kind_count(which); ++kind) {
        const auto field = edit::field_of_kind(which, kind);
        if (field == f::code_selection_a || field == f::code_selection_b)
            edit::step_choice_field(which, kind, a.group, a.channel, ui::command::f2);
    }
}

// Channels in several groups (each model's range), created out of order.
std::vector<cli::channel_address> channel_places() {
    std::vector<cli::channel_address> places;
    // Numbered from 0 and deliberately unsorted. Groups beyond the model's last one are skipped,
    // so a small model gets fewer channels and a large one up to 20.
    const std::uint8_t groups[] = {3, 0, 1, 127, 64};
    for (const std::uint8_t g : groups) {
        if (g > cli::last_group()) continue;
        const std::uint8_t last = cli::last_channel_of(g);
        for (const std::uint8_t ch : {std::uint8_t(5), std::uint8_t(0), last, std::uint8_t(1)})
            if (ch <= last) places.push_back({g, ch});
    }
    return places;
}

// All the bytes that belong to one channel, copied out of the image so that they outlast the next
// load. The group record is stored with each of its channels, so a damaged group shows up at every
// one of them.
struct channel_bytes {
    std::uint8_t group, channel;
    std::array<std::uint8_t, 48> record;
    std::array<std::uint8_t, 37> side_tables; // ID digits, DTMF A, DTMF B
    std::uint8_t flag;
    std::array<std::uint8_t, 16> group_record;

    bool operator==(const channel_bytes&) const = default;
};

// Where two channels differ first, for the failure message.
std::string first_difference(const channel_bytes& a, const channel_bytes& b) {
    // Checks in a fixed order and reports the first mismatch. Side-table byte 23, for example, is
    // the third byte of DTMF code B, which starts at 21. If the byte arrays and the flag agree,
    // only the group or channel number is left to differ.
    for (std::size_t i = 0; i < a.record.size(); ++i)
        if (a.record[i] != b.record[i])
            return "record byte " + std::to_string(i) + ": " + std::to_string(a.record[i]) + " / " +
                   std::to_string(b.record[i]);
    for (std::size_t i = 0; i < a.side_tables.size(); ++i)
        if (a.side_tables[i] != b.side_tables[i])
            return "side-table byte " + std::to_string(i) + ": " +
                   std::to_string(a.side_tables[i]) + " / " + std::to_string(b.side_tables[i]);
    for (std::size_t i = 0; i < a.group_record.size(); ++i)
        if (a.group_record[i] != b.group_record[i]) return "group-record byte " + std::to_string(i);
    return a.flag != b.flag ? "flag" : "numbers";
}

std::vector<channel_bytes> channels_of(const std::string& path) {
    // Uses EXPECT because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(cli::begin_session(quiet));
    EXPECT_TRUE(cli::load_data_file(path, quiet));
    std::vector<channel_bytes> out;
    const auto& img = model::radio.image;
    for (const cli::channel_address& a : cli::existing_channels()) {
        channel_bytes c{a.group, a.channel, {}, {}, 0, {}};
        std::memcpy(c.record.data(), &img[model::get_channel_record_offset(a.group, a.channel)],
                    48);
        // The block number indexes the tables kept outside the record: block 3 has its ID digits
        // at 0x700F and its codes at 0x6030 and 0x6830. The tables' contents are compared, not the
        // block number, which is not kept in channel_bytes.
        const std::uint8_t block = model::channel_block_of(a.group, a.channel);
        std::memcpy(c.side_tables.data(), &img[0x7000 + 5 * block], 5);
        std::memcpy(c.side_tables.data() + 5, &img[0x6000 + 16 * block], 16);
        std::memcpy(c.side_tables.data() + 21, &img[0x6800 + 16 * block], 16);
        c.flag = model::test_channel_flag(a.group, a.channel);
        std::memcpy(c.group_record.data(), &img[model::get_group_record_offset(a.group)], 16);
        out.push_back(c);
    }
    return out;
}

class round_trip : public cli_test {
  protected:
    // The file `new` gives, then (for the source) channels typed in.
    void make_files(int row, const char* signalling) {
        ASSERT_EQ(run({"new", path("BASE.DAT"), "--model", row_names[row], "--signalling",
                       signalling, "--force"})
                      .status,
                  0);
        // Loads the new file into the shared image, which the edits below then change directly.
        ASSERT_TRUE(cli::begin_session(quiet));
        ASSERT_TRUE(cli::load_data_file(path("BASE.DAT"), quiet));
        // Odd rows give groups three of the name's eight characters, and names.
        if (row % 2) {
            // Saved back to BASE.DAT as well, so that the target copied from it starts with the
            // same name split as the source.
            model::radio.image[model::name_split_byte] = 3;
            ASSERT_TRUE(cli::save_data_file(path("BASE.DAT"), quiet));
        }
        int n = 0;
        // Band class 1 gets frequencies around 451 and 456 MHz, the others around 151 and 156.
        const bool uhf = model::model_rows[row].band_class == 1;
        for (const cli::channel_address& a : channel_places()) {
            fill_channel(a, ++n, uhf);
            // Group numbers are shown from 1, so index 3 is named G4.
            const std::string group_name = "G" + std::to_string(a.group + 1);
            if (row % 2) edit::store_typed_group_name(a.group, group_name.c_str());
        }
        // Without channels both sides would be empty and the comparisons would pass without
        // testing anything.
        ASSERT_GT(model::total_channel_count(), 0);
        ASSERT_TRUE(cli::save_data_file(path("SOURCE.DAT"), quiet));
    }
};

TEST_F(round_trip, FullExportImportsToTheSameChannelsForEveryModelRowAndLayout) {
    for (int row = 0; row < 16; ++row) {
        for (const char* signalling : {"5tone", "dtmf"}) {
            SCOPED_TRACE(std::string(row_names[row]) + " " + signalling);
            make_files(row, signalling);
            const auto exported =
                run({"export", path("SOURCE.DAT"), "--format", "full", "-o", path("FULL.csv")});
            ASSERT_EQ(exported.status, 0) << exported.err;
            // The scratch directory is shared by all rounds of the loop, so the target of the
            // round before has to be overwritten.
            std::filesystem::copy_file(root / "BASE.DAT", root / "TARGET.DAT",
                                       std::filesystem::copy_options::overwrite_existing);
            const auto imported = run({"import", path("FULL.csv"), path("TARGET.DAT")});

            ASSERT_EQ(imported.status, 0) << imported.err;
            // channels_of returns copies, so loading the target next does not disturb the source's
            // list.
            const auto source = channels_of(path("SOURCE.DAT"));
            const auto target = channels_of(path("TARGET.DAT"));
            ASSERT_EQ(source.size(), target.size());
            // Pairs channels by position. The source's were created out of order, so this relies
            // on existing_channels listing both files in the same order.
            for (std::size_t i = 0; i < source.size(); ++i)
                EXPECT_TRUE(source[i] == target[i])
                    << "group " << int(source[i].group) + 1 << " channel "
                    << int(source[i].channel) + 1 << ", " << first_difference(source[i], target[i]);
        }
    }
}

TEST_F(round_trip, ChirpExportImportsToTheSameChirpColumns) {
    // Steps of 3 give rows 0, 3, 6, 9, 12 and 15, half of them odd rows with the shorter name
    // split and group names.
    for (int row = 0; row < 16; row += 3) {
        SCOPED_TRACE(row_names[row]);
        make_files(row, "dtmf");
        const auto first = run({"export", path("SOURCE.DAT")});
        ASSERT_EQ(first.status, 0);
        cli_fixture::write_text(root / "PLAN.csv", first.out);
        std::filesystem::copy_file(root / "BASE.DAT", root / "TARGET.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        const auto imported = run({"import", path("PLAN.csv"), path("TARGET.DAT")});
        ASSERT_EQ(imported.status, 0) << imported.err;
        // All channels land in group 1, in the order of the file.
        std::string expected;
        std::size_t start = 0;
        // Rewrites the first export line by line into what the second should print. The newline
        // stays part of each line.
        for (std::size_t end; (end = first.out.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::string line = first.out.substr(start, end - start + 1);
            // Replaces the text from ",group " up to the next comma, so ",group 128," becomes
            // ",group 1,". Lines without it, such as a heading, pass unchanged; a further column
            // has to follow the group.
            const std::size_t comment = line.find(",group ");
            if (comment != std::string::npos)
                line =
                    line.substr(0, comment) + ",group 1" + line.substr(line.find(',', comment + 1));
            expected += line;
        }
        // Compares the whole output, so a change in the order of the channels fails too.
        EXPECT_EQ(run({"export", path("TARGET.DAT")}).out, expected);
    }
}

} // namespace
