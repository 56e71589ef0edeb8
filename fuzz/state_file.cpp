// Loads arbitrary bytes as the state file VORTAN.TMP.
#include <cstddef>
#include <cstdint>

#include "files/image_file.hpp"
#include "model/feedback.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // These objects are global and outlive a run, so they are put back first; otherwise a result
    // could depend on the inputs loaded before it.
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    menus::menu_positions.reset();
    model::feedback = model::feedback_hooks{};
    files::load_state_file_bytes(data, size);
    return 0;
}
