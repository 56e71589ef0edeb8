/*
 * Converts between the program's variables and the fixed bytes of the state file. Building and
 * applying copy the same blocks at the same offsets and share one table of pointers for the
 * one-byte fields, so a change to one direction needs the same change in the other. Applying ends
 * by bringing the positions that select table entries back into range.
 */
#include "files/state_file_format.hpp"

#include <cstring>

#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/menu_state.hpp"
#include "state/program_state.hpp"

namespace files {

namespace {

// The 28 one-byte fields at offsets 30-57, in file order.
std::array<std::uint8_t*, state_single_byte_count> single_byte_fields() {
    // The table holds addresses, so one list serves for reading the fields and for writing them.
    // Entry i belongs to file offset 30 + i: current_menu is entry 10 and so lies at offset 40.
    // Inserting or moving an entry would shift the fields after it.
    auto& p = core::program;
    auto& e = edit::edit_positions;
    auto& m = menus::menu_positions;
    auto& r = model::radio;
    return {
        &state_file.function_code, // 30
        &p.switch_memmap,          // 31
        &p.switch_step,            // 32
        &p.switch_scr,             // 33
        &p.sibling_reserved_34,    // 34
        &e.current_column,         // 35
        &e.cursor_line,            // 36
        &e.current_channel,        // 37
        &e.current_group,          // 38
        &p.main_mode,              // 39
        &m.current_menu,           // 40
        &m.remembered_item[0],     // 41
        &m.remembered_item[1],     // 42
        &m.remembered_item[2],     // 43
        &m.remembered_item[3],     // 44
        &m.remembered_item[4],     // 45
        &m.remembered_item[5],     // 46
        &p.in_wide_group,          // 47
        &r.mobile_family,          // 48
        &r.layout_mirror,          // 49
        &r.runtime_option,         // 50
        &p.subprogram_started,     // 51
        &p.sibling_byte_52,        // 52
        &p.sibling_reserved_53,    // 53
        &p.sibling_reserved_54,    // 54
        &r.runtime_byte_55,        // 55
        &e.header_field,           // 56
        &e.header_mode,            // 57
    };
}

constexpr std::uint8_t last_menu = 5;
constexpr std::uint8_t last_table_line = 15;
constexpr std::uint8_t last_number = 127; // groups and channels are 0-127

// A value past the limit goes to 0, not to the limit: with last 15, 15 stays and 16 becomes 0. The
// type is unsigned, so there is no lower bound to test.
void keep_in_range(std::uint8_t& value, std::uint8_t last) {
    if (value > last) value = 0;
}

} // namespace

void build_state_file(std::array<std::uint8_t, state_file_size>& out, std::uint8_t function_code) {
    // Stored first, because the pointer table below reads the byte for offset 30 from this
    // variable.
    state_file.function_code = function_code;
    std::uint8_t* p = out.data();
    std::memcpy(p + state_file_name_offset, core::program.data_file_name.data(), state_name_size);
    std::memcpy(p + state_sibling_text_offset, core::program.sibling_reserved_text.data(),
                state_name_size);
    const auto fields = single_byte_fields();
    for (std::size_t i = 0; i < fields.size(); ++i) p[state_single_bytes_offset + i] = *fields[i];
    // The five characters go out without their terminator; apply_state_file puts it back.
    std::memcpy(p + state_extension_code_offset, model::radio.extension_code.data(),
                state_extension_code_size);
    // The length is the table's own size, so the table has to stay within the 1024 bytes between
    // offsets 63 and 1087.
    std::memcpy(p + state_group_names_offset, model::radio.group_names.data(),
                model::radio.group_names.size());
    std::memcpy(p + state_channel_names_offset, model::radio.channel_names.data(),
                model::radio.channel_names.size());
    std::memcpy(p + state_image_offset, model::radio.image.data(), model::image_size);
    p[state_multi_group_offset] = model::radio.multi_group_option;
    std::memcpy(p + state_extension_offset, model::radio.extension_block.data(),
                model::radio.extension_block.size());
}

// The array type fixes the length, so there is no test for a short file here: the caller must
// already hold a whole one. Values derived from the image are not recomputed here.
void apply_state_file(const std::array<std::uint8_t, state_file_size>& in) {
    const std::uint8_t* p = in.data();
    auto& name = core::program.data_file_name;
    std::memcpy(name.data(), p + state_file_name_offset, state_name_size);
    name[state_name_size - 1] = '\0'; // the program reads the name as a C text
    std::memcpy(core::program.sibling_reserved_text.data(), p + state_sibling_text_offset,
                state_name_size);
    const auto fields = single_byte_fields();
    // Writing through the pointers also sets state_file.function_code from offset 30, which tells
    // the caller's side which function the file carries.
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = p[state_single_bytes_offset + i];
    auto& code = model::radio.extension_code;
    std::memcpy(code.data(), p + state_extension_code_offset, state_extension_code_size);
    code[state_extension_code_size] = '\0';
    std::memcpy(model::radio.group_names.data(), p + state_group_names_offset,
                model::radio.group_names.size());
    std::memcpy(model::radio.channel_names.data(), p + state_channel_names_offset,
                model::radio.channel_names.size());
    std::memcpy(model::radio.image.data(), p + state_image_offset, model::image_size);
    model::radio.multi_group_option = p[state_multi_group_offset];
    std::memcpy(model::radio.extension_block.data(), p + state_extension_offset,
                model::radio.extension_block.size());

    // The range checks have to follow the copying, since the loop above puts these four bytes in
    // place just as the file has them. A group of 127 stays, 128 becomes 0.
    keep_in_range(menus::menu_positions.current_menu, last_menu);
    keep_in_range(edit::edit_positions.cursor_line, last_table_line);
    keep_in_range(edit::edit_positions.current_group, last_number);
    keep_in_range(edit::edit_positions.current_channel, last_number);
}

} // namespace files
