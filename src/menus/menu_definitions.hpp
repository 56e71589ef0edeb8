// The six pull-down menus: which items each has for the current model, the
// letter that selects each item, the pull-down widths and the title columns
// on the bar. build_menus computes them from the language file's texts.
#pragma once
#include <array>
#include <cstdint>

namespace menus {

constexpr int menu_count = 6;
constexpr int max_menu_items = 10;

// What choosing an item does.
enum class menu_action : std::uint8_t {
    new_data_file,
    file_dialog,       // argument: files::dialog_kind
    save_current_file, // also a global function: runs only while no other one runs
    print_subprogram,  // sub-program function 2, likewise
    dos_shell,
    exit_question,
    select_model, // argument: model_family
    subprogram,   // argument: function code
    write_radio,  // wide-group layout check, then sub-program function 7
    key_assignment,
    two_tone_settings,
    five_tone_settings,
    frequency_table,
    two_line_text,
    memory_map,
    setup_serial_port,
    setup_colours,
    setup_language,
    setup_sibling_dir,
    help, // argument: help topic
};

// When an item is present.
enum class presence : std::uint8_t {
    always,
    not_eight_channel,
    optional_features, // not an eight-channel model, or DTMF signalling, or mobile family
    dtmf_signalling,
    sequential_tone,
    multi_group_option,
    memory_map_switch,
};

struct menu_item {
    std::uint8_t menu;
    std::uint8_t logical; // the item's number in its menu; alternatives share one
    std::int16_t message;
    presence present;
    menu_action action;
    int argument;
};

// The full list of items in menu order.
extern const menu_item all_menu_items[];
extern const int all_menu_item_count;

struct menu_entry {
    std::int16_t message = 0;
    char letter = 0;           // upper-case selecting letter
    std::uint8_t position = 0; // of the letter in the text
    std::uint8_t logical = 0;  // number of the item among all items of its menu
    menu_action action = menu_action::help;
    int argument = 0;
};

struct menu_definition {
    std::array<menu_entry, max_menu_items> entries{};
    int count = 0;
    int width = 0;        // the pull-down: the longest item text plus 4
    int title_column = 0; // the frame of the title on the bar starts here
};

struct menu_definitions_state {
    std::array<menu_definition, menu_count> menus{};
    char yes_letter = 'Y';
    char no_letter = 'N';

    void reset() { *this = menu_definitions_state{}; }
};

inline menu_definitions_state menu_definitions;

// Message numbers of the menu titles (menu 5 shows "F1=" and its message).
constexpr std::int16_t menu_title_messages[menu_count] = {74, 119, 130, 385, 503, 532};

// The menus for the current model and language.
void build_menus();

// The title text of a menu as the bar shows it ("F1=" in front for menu 5).
void menu_title_text(int menu, char* out, int size);

} // namespace menus
