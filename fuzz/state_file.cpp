// Loads arbitrary bytes as the state file VORTAN.TMP.
#include <cstddef>
#include <cstdint>

#include "core/program_state.hpp"
#include "edit/edit_state.hpp"
#include "files/image_file.hpp"
#include "menus/menu_state.hpp"
#include "model/radio.hpp"
#include "ui/feedback.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    menus::menu_positions.reset();
    ui::feedback = ui::feedback_hooks{};
    files::load_state_file_bytes(data, size);
    return 0;
}
