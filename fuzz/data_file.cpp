// Loads arbitrary bytes as a data file: header checks, the second tag's
// conversion (the question answers from the first byte) and everything a
// load derives from the image.
#include <cstddef>
#include <cstdint>

#include "files/image_file.hpp"
#include "model/feedback.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "ui/command.hpp"

namespace {
int answer = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    ui::keyboard.reset();
    model::feedback = model::feedback_hooks{};
    answer = size > 0 && (data[0] & 1);
    model::feedback.ask_yes_no = [](int, int, int, int) { return answer; };
    files::load_data_file_bytes(data, size, "FUZZ.DAT");
    return 0;
}
