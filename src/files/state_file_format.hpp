// The state file VORTAN.TMP: the whole working state of the program while a
// sibling program runs in its place. The sibling programs read and rewrite it,
// so every byte is fixed.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace files {

constexpr const char* state_file_name = "VORTAN.TMP";

// Layout of the state file (byte offsets).
constexpr std::size_t state_file_name_offset = 0;
constexpr std::size_t state_name_size = 15;
constexpr std::size_t state_sibling_text_offset = 15;
constexpr std::size_t state_function_code_offset = 30;
constexpr std::size_t state_single_bytes_offset = 30; // 28 one-byte fields
constexpr std::size_t state_single_byte_count = 28;
constexpr std::size_t state_extension_code_offset = 58;
constexpr std::size_t state_extension_code_size = 5;
constexpr std::size_t state_group_names_offset = 63;
constexpr std::size_t state_channel_names_offset = 1087;
constexpr std::size_t state_image_offset = 2111;
constexpr std::size_t state_multi_group_offset = 34879;
constexpr std::size_t state_extension_offset = 34880;
constexpr std::size_t state_file_size = 35276;

// The function code of the state file last written or read: the sibling
// function being started.
struct state_file_state {
    std::uint8_t function_code = 0;

    void reset() { *this = state_file_state{}; }
};

inline state_file_state state_file;

// The whole file from the program's variables, with the function code.
void build_state_file(std::array<std::uint8_t, state_file_size>& out, std::uint8_t function_code);

// Takes every field of a complete state file into the program's variables,
// tables and image. Positions that would select outside the tables of the
// screens (a menu, a table line, a group or channel) are brought back to 0.
void apply_state_file(const std::array<std::uint8_t, state_file_size>& in);

} // namespace files
