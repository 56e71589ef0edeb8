// The lists of the help viewer: for every help context a heading and the
// entries that lead down to topics or to further lists, with the conditions
// under which the current radio model shows them, and the way back up.
#pragma once
#include <array>
#include <cstdint>

namespace help {

constexpr int max_list_entries = 32;
constexpr int max_entry_length = 32;
constexpr int top_context = 1;

enum class entry_action : std::uint8_t {
    topic,     // shows the topic in the topic box
    list,      // shows the list of another context
    full_page, // shows the topic full-page (the Help menu's list)
};

struct help_list_entry {
    std::array<char, max_entry_length + 1> text{};
    int message = -1; // the message shown, -1 for a fixed text
    entry_action action = entry_action::topic;
    int target = 0; // topic or context
};

struct help_list {
    int context = 0;
    int heading = -1; // message number; -1 for a context without a list
    std::array<help_list_entry, max_list_entries> entries{};
    int count = 0;
};

// Fills the list of a context for the current model; count 0 for a context
// that has no list.
void build_help_list(int context, help_list& list);

// The entry of the list that opens the topic, or -1.
int entry_opening_topic(const help_list& list, int topic);

struct parent_place {
    int context; // 0 at the top of the hierarchy
    int entry;   // the entry selected in the parent's list
};

// Where F1 leads from the list of a context: the parent list with the entry
// that opens this list selected.
parent_place parent_of(int context);

} // namespace help
