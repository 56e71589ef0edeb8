/*
 * Builds the help lists from constant tables, filtered by the properties of the current radio
 * model, and finds the way from a list back to its parent. build_help_list looks up the heading,
 * then walks entry_runs in table order and expands each run of its context whose conditions hold.
 * parent_of works in the other direction; where conditions can shift an entry, it builds the
 * parent list again and searches it for the entry's message. Nothing is cached, so a list reflects
 * the model at the moment it was built and has to be built again after the model or its options
 * change.
 */
#include "help/help_lists.hpp"

#include <cstring>

#include "core/text/messages.hpp"
#include "model/key_positions.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/program_state.hpp"

namespace help {
namespace {

// Conditions under which an entry is shown; all bits of an entry must hold.
namespace shown {
// No bit is set, so none of the tests in is_shown can reject the entry.
constexpr std::uint16_t always = 0;
constexpr std::uint16_t not_eight_channel = 1 << 0;
constexpr std::uint16_t signalling_type_1 = 1 << 1;
constexpr std::uint16_t signalling_type_0 = 1 << 2;
constexpr std::uint16_t multi_group = 1 << 3;
constexpr std::uint16_t scr_switch = 1 << 4;
constexpr std::uint16_t mobile = 1 << 5;
constexpr std::uint16_t portable = 1 << 6;
constexpr std::uint16_t destination_1_up = 1 << 7;
constexpr std::uint16_t destination_0 = 1 << 8;
// Fails for eight-channel portables alone; eight-channel mobiles pass, unlike with
// not_eight_channel.
constexpr std::uint16_t not_eight_channel_portable = 1 << 9;
// Not on eight-channel models, unless signalling type 1 or a mobile model.
constexpr std::uint16_t optional_features = 1 << 10;
} // namespace shown

using action = entry_action;

// A run of count entries: messages first, first + 1 ..., each opening
// target, target + 1 ... (a fixed text instead of a message when first is -1:
// texts[k]).
struct entry_run {
    int context;
    int first;
    int count;
    std::uint16_t conditions;
    action what;
    int target;
    // Needs at least count texts, as add_run indexes it with the same k that counts the entries.
    const char* const* texts = nullptr;
};

constexpr const char* mobile_model_texts[] = {
    "RM-510/E", "RM-510/(N)E", "RM-500/E", "RM-500/(N)E",
    "RM-610/E", "RM-610/(N)E", "RM-600/E", "RM-600/(N)E",
};
constexpr const char* portable_model_texts[] = {
    "RP-310/E", "RP-310/(N)E,(N)T", "RP-320/E", "RP-320/(N)E,(N)T",
    "RP-410/E", "RP-410/(N)E",      "RP-420/E", "RP-420/(N)E",
};
constexpr const char* empty_text[] = {""};

// Table order is display order within a context, and the position rules of parent_rules count on
// it: inserting an entry before one that opens a further list can make F1 select the wrong entry.
// Rows with opposite conditions stand in for each other, such as the two for message 661, which
// lead to context 125 or 126 depending on the signalling type. The longest run of rows, context
// 1210, can reach 31 entries, one below max_list_entries.
constexpr entry_run entry_runs[] = {
    {1, 637, 6, shown::always, action::list, 10},
    {10, 644, 8, shown::always, action::topic, 2},
    {11, 120, 1, shown::always, action::list, 110},
    {11, 121, 1, shown::always, action::list, 111},
    {11, 826, 1, shown::always, action::topic, 295},
    {12, 656, 1, shown::always, action::list, 120},
    {12, 657, 1, shown::always, action::list, 121},
    {12, 658, 1, shown::not_eight_channel, action::list, 122},
    {12, 659, 1, shown::optional_features, action::list, 123},
    {12, 660, 1, shown::signalling_type_1, action::list, 124},
    {12, 665, 1, shown::signalling_type_0, action::list, 125},
    {12, 661, 1, shown::multi_group | shown::signalling_type_1, action::list, 125},
    {12, 661, 1, shown::multi_group | shown::signalling_type_0, action::list, 126},
    {12, 662, 1, shown::always, action::topic, 264},
    {12, 663, 1, shown::always, action::topic, 265},
    {12, 664, 1, shown::always, action::list, 129},
    {13, 667, 1, shown::always, action::topic, 300},
    {13, 668, 1, shown::always, action::topic, 301},
    {13, 669, 1, shown::always, action::list, 132},
    {13, 671, 1, shown::multi_group, action::topic, 302},
    {13, 670, 1, shown::multi_group, action::topic, 303},
    {13, 672, 1, shown::multi_group, action::list, 135},
    {13, 673, 1, shown::always, action::topic, 305},
    {13, 674, 1, shown::always, action::topic, 306},
    {13, 675, 1, shown::always, action::topic, 307},
    {14, 677, 1, shown::always, action::topic, 329},
    {14, 678, 1, shown::always, action::list, 141},
    {14, 679, 1, shown::always, action::topic, 339},
    {14, 680, 1, shown::always, action::topic, 340},
    {15, 682, 2, shown::always, action::full_page, 0},
    {110, -1, 8, shown::always, action::topic, 10, mobile_model_texts},
    {111, -1, 8, shown::always, action::topic, 18, portable_model_texts},
    {120, 141, 1, shown::not_eight_channel, action::topic, 50},
    {120, 142, 1, shown::multi_group, action::topic, 51},
    {120, 143, 23, shown::always, action::topic, 52},
    {120, 171, 1, shown::always, action::list, 1200},
    {120, 172, 1, shown::mobile | shown::destination_1_up, action::list, 1201},
    {120, 173, 1, shown::not_eight_channel | shown::destination_0, action::list, 1202},
    // Context 121 lists the rows of the key-assignment editor (below), then:
    {121, 226, 1, shown::always, action::list, 1210},
    {122, 261, 8, shown::always, action::topic, 151},
    {123, 271, 11, shown::always, action::topic, 180},
    {123, 282, 1, shown::always, action::list, 1230},
    {123, 283, 8, shown::always, action::topic, 192},
    {124, 329, 7, shown::always, action::topic, 200},
    {124, 336, 1, shown::always, action::list, 1240},
    {125, 739, 8, shown::always, action::topic, 211},
    {125, 747, 1, shown::always, action::list, 1250},
    {125, 748, 11, shown::always, action::topic, 220},
    {125, 759, 1, shown::always, action::list, 1251},
    {126, 294, 12, shown::always, action::topic, 248},
    {126, 306, 2, shown::not_eight_channel_portable, action::topic, 260},
    {126, 308, 2, shown::always, action::topic, 262},
    {127, -1, 1, shown::always, action::topic, 264, empty_text},
    // The channel fields, as the channel form of each layout names them and
    // sets their topics: the option layout's topics from kind 5 on lie two
    // higher, past the two topics the ID layout alone has.
    {129, 346, 15, shown::signalling_type_1, action::topic, 266},
    {129, 361, 1, shown::signalling_type_1 | shown::scr_switch, action::topic, 281},
    {129, 362, 3, shown::signalling_type_1, action::topic, 282},
    {129, 791, 5, shown::signalling_type_0, action::topic, 266},
    {129, 796, 10, shown::signalling_type_0, action::topic, 273},
    {129, 806, 1, shown::signalling_type_0 | shown::scr_switch, action::topic, 283},
    {129, 807, 5, shown::signalling_type_0, action::topic, 284},
    // The functions of the channel table, whose topics follow the last
    // channel field of the option layout in both layouts.
    {129, 367, 2, shown::always, action::topic, 289},
    {129, 370, 4, shown::always, action::topic, 291},
    {132, 427, 3, shown::always, action::topic, 308},
    {132, 430, 1, shown::mobile, action::topic, 311},
    {132, 445, 1, shown::portable, action::topic, 324},
    {132, 433, 2, shown::always, action::topic, 312},
    {132, 447, 4, shown::portable, action::topic, 325},
    {132, 435, 1, shown::always, action::topic, 314},
    {132, 436, 1, shown::mobile, action::topic, 315},
    {132, 437, 2, shown::always, action::topic, 316},
    {132, 440, 1, shown::always, action::topic, 318},
    {132, 442, 2, shown::always, action::topic, 319},
    {132, 451, 2, shown::always, action::topic, 321},
    {132, 446, 1, shown::always, action::topic, 323},
    {135, 705, 1, shown::always, action::topic, 304},
    {141, 707, 1, shown::always, action::list, 1410},
    {141, 708, 1, shown::always, action::topic, 330},
    {1200, 179, 5, shown::always, action::topic, 80},
    {1201, 185, 5, shown::always, action::topic, 85},
    {1202, 348, 2, shown::always, action::topic, 90},
    {1210, 228, 22, shown::always, action::topic, 120},
    {1210, 250, 1, shown::scr_switch, action::topic, 142},
    {1210, 251, 8, shown::always, action::topic, 143},
    {1230, 291, 1, shown::always, action::topic, 191},
    {1240, 338, 4, shown::always, action::topic, 207},
    {1250, 773, 1, shown::always, action::topic, 219},
    {1251, 775, 16, shown::always, action::topic, 232},
    {1410, 710, 8, shown::always, action::topic, 331},
};

struct list_heading {
    int context;
    int message;
};
// A context needs a row here to have a list at all: build_help_list stops before reading
// entry_runs when it finds no heading.
constexpr list_heading list_headings[] = {
    {1, 636},    {10, 643},   {11, 652},   {12, 655},   {13, 666},   {14, 676},
    {15, 681},   {110, 653},  {111, 654},  {120, 684},  {121, 689},  {122, 692},
    {123, 693},  {124, 695},  {125, 697},  {126, 700},  {127, 701},  {129, 702},
    {132, 703},  {135, 704},  {141, 706},  {1200, 686}, {1201, 687}, {1202, 688},
    {1210, 691}, {1230, 694}, {1240, 696}, {1250, 698}, {1251, 699}, {1410, 709},
};

// A condition that the entry does not ask for counts as met; value matters only when its bit is
// set. This lets is_shown join all tests with a plain "and".
bool holds(std::uint16_t condition, std::uint16_t conditions, bool value) {
    return !(conditions & condition) || value;
}

// A new condition bit needs a line here as well as its constant, since a bit that is not tested
// would leave its entries visible on all models. Mobile and portable are exact opposites, so an
// entry that asks for both would never appear.
bool is_shown(std::uint16_t conditions) {
    const bool eight = model::is_eight_channel_model();
    const bool mobile = model::is_mobile_model();
    const int type = model::signalling_type();
    const int destination = model::destination_code();
    return holds(shown::not_eight_channel, conditions, !eight) &&
           holds(shown::signalling_type_1, conditions, type == 1) &&
           holds(shown::signalling_type_0, conditions, type == 0) &&
           holds(shown::multi_group, conditions, model::radio.multi_group_option != 0) &&
           holds(shown::scr_switch, conditions, core::program.switch_scr != 0) &&
           holds(shown::mobile, conditions, mobile) &&
           holds(shown::portable, conditions, !mobile) &&
           holds(shown::destination_1_up, conditions, destination >= 1) &&
           holds(shown::destination_0, conditions, destination == 0) &&
           holds(shown::not_eight_channel_portable, conditions, mobile || !eight) &&
           holds(shown::optional_features, conditions, !eight || type == 1 || mobile);
}

// Appends one entry and keeps its message number beside the text, because entry_with_message later
// searches by number and not by wording.
void add_entry(help_list& list, int message, const char* text, entry_action what, int target) {
    // Entries beyond the 32nd are dropped silently, so a list that grows past max_list_entries
    // loses its end.
    if (list.count == max_list_entries) return;
    help_list_entry& entry = list.entries[static_cast<std::size_t>(list.count++)];
    // Clearing the slot first also zeroes the byte after the 32 characters that strncpy may fill,
    // which keeps a cut text terminated.
    entry = help_list_entry{};
    entry.message = message;
    std::strncpy(entry.text.data(), text, max_entry_length);
    entry.action = what;
    entry.target = target;
}

// The conditions apply to the run as a whole; entries that depend on different conditions need
// rows of their own. Message and target advance together: the row {10, 644, 8, ..., 2} gives
// messages 644 to 651, which open topics 2 to 9.
void add_run(help_list& list, const entry_run& run) {
    if (!is_shown(run.conditions)) return;
    for (int k = 0; k < run.count; ++k) {
        // Fixed texts have no message number, and -1 keeps them from being found by a message
        // search.
        const int message = run.first < 0 ? -1 : run.first + k;
        const char* text = run.texts ? run.texts[k] : core::message_text(message);
        add_entry(list, message, text, run.what, run.target + k);
    }
}

void add_key_rows(help_list& list) {
    // The rows the key editor shows for this model, with the topic it sets.
    const model::key_row_list keys = model::key_rows_of(model::current_key_model_class());
    for (int r = 0; r < keys.count; ++r)
        add_entry(list, keys.rows[r].label, core::message_text(keys.rows[r].label),
                  entry_action::topic, keys.rows[r].help_topic);
}

// The result -1 doubles as the sign that a context has no list.
int heading_of(int context) {
    for (const list_heading& h : list_headings)
        if (h.context == context) return h.message;
    return -1;
}

// How F1 finds the entry of the parent list that leads to a list: by its
// message, by its position, or the signalling entry of the edit menu's list.
enum class parent_entry_kind : std::uint8_t { message, position, signalling };

// The meaning of value depends on kind: a message number, a 0-based position in the parent's list,
// or unused for signalling.
struct parent_rule {
    int context;
    int parent;
    parent_entry_kind kind;
    int value;
};

// Contexts without a row use the digit rule at the end of parent_of. A position is enough where
// the entries before the target do not vary while the target is shown: 1251 is opened by entry 20
// of context 125, after 8 + 1 + 11 unconditional entries. A message is needed where conditions
// shift the entry, as with message 171 in context 120, which is entry 25 when both conditional
// entries before it are shown and entry 23 when neither is.
constexpr parent_rule parent_rules[] = {
    {1200, 120, parent_entry_kind::message, 171}, {1201, 120, parent_entry_kind::message, 172},
    {1202, 120, parent_entry_kind::message, 173}, {1210, 121, parent_entry_kind::message, 226},
    {1230, 123, parent_entry_kind::position, 11}, {1240, 124, parent_entry_kind::position, 7},
    {1250, 125, parent_entry_kind::position, 8},  {1251, 125, parent_entry_kind::position, 20},
    {132, 13, parent_entry_kind::position, 2},    {135, 13, parent_entry_kind::position, 5},
    {120, 12, parent_entry_kind::message, 656},   {121, 12, parent_entry_kind::message, 657},
    {122, 12, parent_entry_kind::message, 658},   {123, 12, parent_entry_kind::message, 659},
    {124, 12, parent_entry_kind::signalling, 0},  {125, 12, parent_entry_kind::signalling, 0},
    {126, 12, parent_entry_kind::message, 661},   {129, 12, parent_entry_kind::message, 664},
};

// The edit menu's entry of the signalling settings: two-tone or five-tone.
int signalling_entry_message() {
    return model::signalling_type() == 1 ? 660 : 665;
}

// Builds the whole parent list for the current model, because the position of an entry depends on
// which entries before it are shown.
int entry_with_message(int context, int message) {
    help_list parent;
    build_help_list(context, parent);
    for (int a = 0; a < parent.count; ++a)
        if (parent.entries[static_cast<std::size_t>(a)].message == message) return a;
    // An entry that this model does not show falls back to the first one, so the result can serve
    // as a selection even when nothing matched.
    return 0;
}

} // namespace

void build_help_list(int context, help_list& list) {
    // Starting from an empty list allows the caller to pass the same object again; entries of an
    // earlier context do not survive.
    list = help_list{};
    list.context = context;
    list.heading = heading_of(context);
    if (list.heading < 0) return;
    // The key rows must go in before the table's runs, so that the entry with message 226 follows
    // them at the end of the list.
    if (context == 121) add_key_rows(list);
    for (const entry_run& run : entry_runs)
        if (run.context == context) add_run(list, run);
}

int entry_opening_topic(const help_list& list, int topic) {
    for (int a = 0; a < list.count; ++a) {
        const help_list_entry& entry = list.entries[static_cast<std::size_t>(a)];
        // Entries that open lists are skipped because their target is a context, and the two
        // number ranges overlap: 120 is a context and also the first topic of context 1210. If
        // several entries open the topic, the first one wins.
        if (entry.action != entry_action::list && entry.target == topic) return a;
    }
    return -1;
}

// The top list is handled first and returns context 0, which ends the way up. For other contexts
// an explicit rule takes precedence over the digit rule.
parent_place parent_of(int context) {
    if (context == top_context) return {0, 0};
    for (const parent_rule& rule : parent_rules) {
        if (rule.context != context) continue;
        switch (rule.kind) {
            case parent_entry_kind::message:
                return {rule.parent, entry_with_message(rule.parent, rule.value)};
            case parent_entry_kind::signalling:
                return {rule.parent, entry_with_message(rule.parent, signalling_entry_message())};
            case parent_entry_kind::position:
                return {rule.parent, rule.value};
        }
    }
    // A context number is its parent's number with the entry's 0-based position appended: 141
    // gives parent 14 and entry 1, and 1410 gives parent 141 and entry 0. This fails where the
    // last digit is not the position, as with 129, whose entry is at most number 8 in context 12;
    // such contexts need a parent rule.
    return {context / 10, context % 10};
}

} // namespace help
