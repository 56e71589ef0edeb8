// Loads arbitrary bytes as a data file: header checks, the second tag's
// conversion (the question answers from the first byte) and everything a
// load derives from the image. Bytes after a whole data file must not change
// what loads: such an input loads exactly as its first 33215 bytes do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "files/data_file_format.hpp"
#include "files/image_file.hpp"
#include "model/feedback.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"

namespace {

int answer = 0;

int load(const std::uint8_t* data, std::size_t size) {
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    ui::keyboard.reset();
    model::feedback = model::feedback_hooks{};
    model::feedback.ask_yes_no = [](int, int, int, int) { return answer; };
    return files::load_data_file_bytes(data, size, "FUZZ.DAT");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    answer = size > 0 && (data[0] & 1);
    const int result = load(data, size);
    if (size <= files::data_file_size) return 0;
    const auto with_the_rest = std::make_unique<model::radio_state>(model::radio);
    if (load(data, files::data_file_size) != result || model::radio.image != with_the_rest->image ||
        model::radio.extension_block != with_the_rest->extension_block ||
        model::radio.multi_group_option != with_the_rest->multi_group_option)
        std::abort();
    return 0;
}
