// vortan info FILE.DAT [--json]
// What a data file is for and what it holds, as lines "name: value" or as
// one JSON object for scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/json_text.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/model_description.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "signalling/two_line_text.hpp"

namespace cli {
namespace {

using core::program_text;

constexpr command_option options[] = {{"--json", false}};

// A count byte of the image: 0xFF means none.
int stored_count(std::size_t offset) {
    // Without this case an unset count would be shown as 255 entries.
    const std::uint8_t n = model::radio.image[offset];
    return n == 0xFF ? 0 : n;
}

// One line of the two-line text, 0xFF (after the end) and trailing blanks left out.
std::string two_line_text_line(int line) {
    std::string text;
    const std::size_t first = model::two_line_text +
                              static_cast<std::size_t>(line) * signalling::two_line_text_line_cells;
    // Each line has a fixed number of cells, with the second directly after the first. Either 0xFF
    // or 0 ends the text early; a line that fills all its cells has no end mark, so the loop bound
    // stops it.
    for (int i = 0; i < signalling::two_line_text_line_cells; ++i) {
        const std::uint8_t c = model::radio.image[first + static_cast<std::size_t>(i)];
        if (c == 0xFF || c == 0) break;
        text += static_cast<char>(c);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// "VORTAN10 2026-12-26 03:42:10", or "" when the field was never filled.
std::string identification() {
    const std::uint8_t* id = &model::radio.image[model::identification_field];
    std::string text;
    // Takes up to eight printable ASCII characters and stops at the first other byte. If the very
    // first byte is not printable the field counts as never filled, and the date bytes are not
    // looked at.
    for (int i = 0; i < 8 && id[i] >= 0x20 && id[i] < 0x7F; ++i) text += static_cast<char>(id[i]);
    if (text.empty()) return text;
    // Both words are stored low byte first. The date holds years since 1980 in its top 7 bits,
    // then 4 bits of month and 5 of day; the time holds 5 bits of hours, 6 of minutes and 5 of
    // seconds in steps of two. Date bytes 9A 5D make 0x5D9A, which is 2026-12-26, and time bytes
    // 45 1D make 0x1D45, which is 03:42:10.
    const unsigned date = id[8] | (id[9] << 8), time = id[10] | (id[11] << 8);
    // Even with all bits set the stamp is 20 characters long, so it fits whatever the bytes hold.
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, " %04u-%02u-%02u %02u:%02u:%02u", 1980 + (date >> 9),
                  (date >> 5) & 0x0F, date & 0x1F, time >> 11, (time >> 5) & 0x3F,
                  (time & 0x1F) * 2);
    return text + stamp;
}

// number marks a value that is already a valid JSON number and must be written without quotes; the
// plain line output ignores it.
struct info_item {
    const char* key;
    std::string value;
    bool number;
};

// The order of the items is the order of the output in both forms, and the keys serve as line
// labels and as JSON names alike.
std::vector<info_item> collect_items() {
    char text[64];
    // The buffer is filled twice. This works because each item copies the text into its own string
    // before the next call overwrites it.
    model::describe_model(false, text, sizeof text);
    std::vector<info_item> items;
    items.push_back({"model", text, false});
    items.push_back({"destination", model::destination_text(model::destination_code()), false});
    model::describe_model(true, text, sizeof text);
    items.push_back({"band", text, false});
    items.push_back({"band_code", std::to_string(model::band_code()), true});
    // Only type 1 is shown as DTMF; any other value is reported as five-tone.
    const bool dtmf = model::signalling_type() == 1;
    items.push_back({"signalling",
                     core::program_text_of(dtmf ? program_text::cli_signalling_dtmf
                                                : program_text::cli_signalling_five_tone),
                     false});
    items.push_back({"channel_layout",
                     core::program_text_of(model::is_id_layout() ? program_text::cli_layout_id
                                                                 : program_text::cli_layout_option),
                     false});
    items.push_back({"multi_group_option", std::to_string(model::radio.multi_group_option), true});
    items.push_back({"groups", std::to_string(stored_count(model::group_count_byte)), true});
    items.push_back({"channels", std::to_string(stored_count(model::channel_count_byte)), true});
    items.push_back({"free_channel_memory", std::to_string(model::free_channel_memory()), true});
    items.push_back({"two_line_text_1", two_line_text_line(0), false});
    items.push_back({"two_line_text_2", two_line_text_line(1), false});
    items.push_back({"identification", identification(), false});
    return items;
}

void write_lines(const std::vector<info_item>& items, std::FILE* out) {
    for (const info_item& item : items) std::fprintf(out, "%s: %s\n", item.key, item.value.c_str());
}

void write_json(const std::vector<info_item>& items, std::FILE* out) {
    std::fputs("{", out);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Keys are written as they are, so they must not need escaping; text values go through
        // json_string. The comma goes before each item but the first, which leaves none at the
        // end.
        std::fprintf(out, "%s\"%s\": %s", i ? ", " : "", items[i].key,
                     items[i].number ? items[i].value.c_str()
                                     : json_string(items[i].value).c_str());
    }
    std::fputs("}\n", out);
}

} // namespace

int run_info(const argument_list& arguments, const output_streams& streams) {
    const auto parsed =
        parse_arguments(arguments, options, 1, program_text::cli_usage_info, streams);
    if (!parsed) return exit_status::usage_error;
    // The items are read from the loaded image, so both steps must succeed before collect_items
    // runs. Nothing is saved afterwards.
    if (!begin_session(streams) || !load_data_file(parsed->operands[0], streams))
        return exit_status::invalid_input;
    const auto items = collect_items();
    if (parsed->has("--json"))
        write_json(items, streams.out);
    else
        write_lines(items, streams.out);
    return exit_status::success;
}

} // namespace cli
