// Menu-bar positions; they travel in the state file.
#pragma once
#include <array>
#include <cstdint>

namespace menus {

struct menu_state {
    std::uint8_t current_menu = 0;
    std::array<std::uint8_t, 6> remembered_item{};

    void reset() { *this = menu_state{}; }
};

inline menu_state menu_positions;

} // namespace menus
