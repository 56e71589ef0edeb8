// The program's shared state: flags, texts and settings that every subsystem
// reads. One instance, reset at start-up (and by tests).
#pragma once
#include <array>
#include <cstdint>

namespace core {

struct program_state {
    std::uint8_t main_mode = 0; // 0 main edit screen, 1 menu bar
    std::uint8_t quit_requested = 0;
    std::uint8_t subprogram_started = 0;
    std::uint8_t clock_suppressed = 0;
    std::uint8_t critical_error =
        0; // the DOS critical-error latch: 0, 1 write-protect, 2 not ready, 3 other
    std::uint8_t mono_display = 0;
    std::uint8_t switch_memmap = 0, switch_step = 0, switch_scr = 0;
    std::int16_t help_topic = 1000; // 1000 = no particular topic
    std::int16_t help_context = 0;

    // NUL-terminated texts; the sizes are the fields' capacities.
    std::array<char, 80> startup_dir{};
    std::array<char, 30> data_dir{};
    std::array<char, 30> program_dir{};
    std::array<char, 30> sibling_dir{};
    std::array<char, 15> data_file_name{};
    std::array<char, 15> sibling_program_name{};
    std::array<std::array<char, 15>, 6> help_file_names{};
    std::array<char, 15> file_name_scratch{};
    std::array<char, 80> scratch_text_1{}, scratch_text_2{};

    // Settings (VORTAN.BK).
    std::array<std::uint8_t, 10> colour_table{};
    std::uint8_t colour_scheme = 1;
    std::uint8_t serial_port = 0;
    std::uint8_t in_wide_group = 0; // the in-a-wide-group flag
    std::array<std::uint8_t, 17> settings_identification{};

    // State-file bytes that belong to the sibling programs: carried unchanged.
    std::array<std::uint8_t, 15> sibling_reserved_text{};
    std::uint8_t sibling_reserved_34 = 0;
    std::uint8_t sibling_byte_52 = 0;
    std::uint8_t sibling_reserved_53 = 0;
    std::uint8_t sibling_reserved_54 = 0;

    void reset() { *this = program_state{}; }
};

inline program_state program;

} // namespace core
