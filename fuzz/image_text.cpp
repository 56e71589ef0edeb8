// Reads arbitrary bytes as the text form of an image and applies it to a data
// file with channels (every check of every field behind the names it finds),
// then writes the text form of the result.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/data_file_io.hpp"
#include "cli/image_text_apply.hpp"
#include "cli/image_text_reader.hpp"
#include "cli/image_text_writer.hpp"
#include "cli/session.hpp"
#include "model/default_image.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace {

std::vector<std::uint8_t> target;

// A 128-channel model with its defaults and a channel, in the ID layout.
std::vector<std::uint8_t> make_target() {
    const model::model_row& row = model::model_rows[3];
    for (int i = 0; i < 5; ++i) model::radio.image[model::model_code_field + i] = row.code[i];
    model::radio.image[model::destination_band_byte] =
        static_cast<std::uint8_t>((row.destination << 4) | 4);
    model::radio.image[model::model_option_byte] = model::signalling_type_bit;
    model::recompute_model_flags();
    model::build_default_image(false);
    return cli::data_file_bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::FILE* quiet = std::fopen("/dev/null", "w");
    cli::begin_session({quiet, quiet});
    target = make_target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cli::text_form form = cli::read_image_text(text, "FUZZ.TXT");
    if (!form.problems.empty()) return 0;
    if (!cli::load_data_file_image(target, "FUZZ.DAT").empty()) return 0;
    if (cli::apply_image_text(form, "FUZZ.TXT").empty()) cli::write_image_text("FUZZ.DAT");
    return 0;
}
