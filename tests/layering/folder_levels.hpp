// The levels of the folders of src/: a file includes only headers of its own
// folder and of folders on lower levels (doc/architecture.md explains them).
#pragma once
#include <string_view>

namespace layering {

struct folder_level {
    std::string_view folder; // below src/
    int level;
};

// Lower levels first; folders on one level may not include one another. A new
// folder gets a row here and in the level table of doc/architecture.md.
inline constexpr folder_level folder_levels[] = {
    {"platform", 0},          // the emulated PC
    {"platform/headless", 1}, // its backends
    {"platform/terminal", 1},
    {"state", 1},     // the shared state, header-only
    {"core/text", 2}, // language file, message table, the program's own texts
    {"model", 3},     // the radio image and its codecs
    {"ui", 4},        // windows, boxes, field editor, global keys
    {"files", 5},     // data file, state file, file functions
    {"edit", 6},      // the screens
    {"signalling", 6},
    {"help", 6},
    {"memmap", 6},
    {"menus", 7}, // the menu bar and what it starts
    {"cli", 7},   // the command-line subcommands
    {"core", 8},  // start-up, main loop, hook installation
    {"core/entry", 9},
};

} // namespace layering
