// Terminal bytes → BIOS keys and shift flags, in legacy mode and with the kitty
// keyboard protocol: the bytes go through the decoder and the translator, and
// the resulting actions are played into a model of the BIOS keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/input_decoder.hpp"
#include "platform/terminal/key_translation.hpp"

namespace {

using namespace platform::terminal;
using platform::bios_key;

// A key as the program would read it, with the shift flags of that moment.
struct seen_key {
    // The case tables fill these by position, so the order scan, character, flags must stay. In
    // flags, 0x02 is Shift, 0x04 Ctrl, 0x08 Alt, 0x20 NumLock and 0x40 CapsLock, so 0x24 reads as
    // Ctrl held with NumLock on.
    std::uint8_t scan, character, flags;
    bool operator==(const seen_key&) const = default;
};

// Stands in for the BIOS side of play(): the flags as last set, the keys in arrival order, and
// each flag setting in turn, so a test can check when a modifier went down and up as well as the
// key itself.
struct bios_model {
    // NumLock starts on, which is why a plain key is expected with flags 0x20 and a released
    // modifier returns to 0x20 rather than 0.
    std::uint8_t flags = 0x20;
    std::vector<seen_key> keys;
    std::vector<std::uint8_t> flag_changes;
};

// Feeds all bytes in one read, translates every event, then plays the actions. with_timeout stands
// for the pause after the last byte, which settles an unfinished sequence: a lone "\x1b" becomes
// the Esc key.
bios_model play(const std::string& bytes, bool kitty, bool with_timeout = true) {
    input_decoder decoder;
    key_translator translator;
    // Only the translator is told the mode; the decoder gets the same bytes either way and tells
    // the sequences apart by their form.
    translator.exact_modifiers = kitty;
    std::vector<terminal_event> events;
    // The length is passed along, so a NUL byte inside the string counts as input.
    decode_bytes(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                 events);
    if (with_timeout && decoder_pending(decoder)) decode_timeout(decoder, events);
    std::deque<keyboard_action> actions;
    // One translator serves the whole string, because held modifiers and lock states carry over
    // from one event to the next.
    for (const terminal_event& e : events) translate_event(translator, e, actions);
    bios_model bios;
    for (const keyboard_action& a : actions) {
        if (a.what == keyboard_action::kind::set_flags) {
            bios.flags = a.flags;
            bios.flag_changes.push_back(a.flags);
        } else {
            // The flags are copied at the moment of the push. For a legacy Shift+F3 the actions
            // are flags 0x22, key, flags 0x20, and the key keeps 0x22.
            bios.keys.push_back({a.key.scan, a.key.character, bios.flags});
        }
    }
    return bios;
}

struct key_case {
    const char* what;
    std::string bytes;
    seen_key expected;
};

void expect_single_keys(const std::vector<key_case>& cases, bool kitty) {
    for (const key_case& c : cases) {
        const bios_model bios = play(c.bytes, kitty);
        // The count must be right before keys[0] is read. A failure leaves this helper, so the
        // rows after it are not tried.
        ASSERT_EQ(bios.keys.size(), 1u) << c.what;
        EXPECT_EQ(bios.keys[0], c.expected)
            << c.what << ": scan " << int(bios.keys[0].scan) << " char "
            << int(bios.keys[0].character) << " flags " << int(bios.keys[0].flags);
    }
}

// A modifier parameter is 1 plus the sum of Shift 1, Alt 2 and Ctrl 4: in "\x1b[1;5P" 5 - 1 = 4 is
// Ctrl, giving scan 0x5E with flags 0x24. Cursor keys carry 0xE0 as their character, function keys
// 0x00; with Alt the cursor key has 0x00 too.
TEST(legacy_input, sequences_give_enhanced_bios_keys) {
    expect_single_keys(
        {
            {"F1 (SS3)", "\x1bOP", {0x3B, 0x00, 0x20}},
            {"F1 (VT220)", "\x1b[11~", {0x3B, 0x00, 0x20}},
            {"F1 (Linux console)", "\x1b[[A", {0x3B, 0x00, 0x20}},
            {"F5 (Linux console)", "\x1b[[E", {0x3F, 0x00, 0x20}},
            {"F4", "\x1bOS", {0x3E, 0x00, 0x20}},
            {"F5", "\x1b[15~", {0x3F, 0x00, 0x20}},
            {"F10", "\x1b[21~", {0x44, 0x00, 0x20}},
            {"F11", "\x1b[23~", {0x85, 0x00, 0x20}},
            {"F12", "\x1b[24~", {0x86, 0x00, 0x20}},
            {"Shift+F1", "\x1b[1;2P", {0x54, 0x00, 0x22}},
            {"Shift+F3 (Linux console F13)", "\x1b[25~", {0x56, 0x00, 0x22}},
            {"Ctrl+F1", "\x1b[1;5P", {0x5E, 0x00, 0x24}},
            {"Alt+F1", "\x1b[1;3P", {0x68, 0x00, 0x28}},
            {"Ctrl+F10", "\x1b[21;5~", {0x67, 0x00, 0x24}},
            {"Up (normal)", "\x1b[A", {0x48, 0xE0, 0x20}},
            {"Up (application)", "\x1bOA", {0x48, 0xE0, 0x20}},
            {"Ctrl+Right", "\x1b[1;5C", {0x74, 0xE0, 0x24}},
            {"Home", "\x1b[H", {0x47, 0xE0, 0x20}},
            {"Home (VT220)", "\x1b[1~", {0x47, 0xE0, 0x20}},
            {"End (rxvt)", "\x1b[8~", {0x4F, 0xE0, 0x20}},
            {"Ins", "\x1b[2~", {0x52, 0xE0, 0x20}},
            {"Del", "\x1b[3~", {0x53, 0xE0, 0x20}},
            {"PgUp", "\x1b[5~", {0x49, 0xE0, 0x20}},
            {"PgDn", "\x1b[6~", {0x51, 0xE0, 0x20}},
            {"Shift+Tab", "\x1b[Z", {0x0F, 0x00, 0x22}},
            {"keypad Enter (application)", "\x1bOM", {0xE0, 0x0D, 0x20}},
            {"keypad 8 (application)", "\x1bOx", {0x48, 0x38, 0x20}},
            {"rxvt Shift+Up", "\x1b[a", {0x48, 0xE0, 0x22}},
            {"rxvt Ctrl+Del", "\x1b[3^", {0x93, 0xE0, 0x24}},
            {"rxvt Shift+PgUp", "\x1b[5$", {0x49, 0xE0, 0x22}},
            {"Alt+Up (ESC ESC)", "\x1b\x1b[A", {0x98, 0x00, 0x28}},
        },
        false);
}

// A byte carries no Shift state, so "A" arrives with flags 0x20, while a control byte implies
// Ctrl: 0x17 gives the scan code of W with flags 0x24. Characters that come from no key, such as
// box drawing, have scan code 0. "\x1b" and "e" are separate literals because e would be read as
// another hex digit.
TEST(legacy_input, bytes_give_characters_and_control_keys) {
    expect_single_keys(
        {
            {"a", "a", {0x1E, 0x61, 0x20}},
            {"A carries Shift in the character", "A", {0x1E, 0x41, 0x20}},
            {"!", "!", {0x02, 0x21, 0x20}},
            {"space", " ", {0x39, 0x20, 0x20}},
            {"Enter", "\r", {0x1C, 0x0D, 0x20}},
            {"Tab", "\t", {0x0F, 0x09, 0x20}},
            {"Backspace (DEL)", "\x7f", {0x0E, 0x08, 0x20}},
            {"Backspace (BS)", "\x08", {0x0E, 0x08, 0x20}},
            {"Esc after the pause", "\x1b", {0x01, 0x1B, 0x20}},
            {"Ctrl+W", "\x17", {0x11, 0x17, 0x24}},
            {"Ctrl+R", "\x12", {0x13, 0x12, 0x24}},
            {"Ctrl+Y", "\x19", {0x15, 0x19, 0x24}},
            {"LF is Ctrl+Enter", "\n", {0x1C, 0x0A, 0x24}},
            {"Alt+w", "\x1bw", {0x11, 0x00, 0x28}},
            {"Alt+[ after the pause", "\x1b[", {0x1A, 0x00, 0x28}},
            {"Alt+O after the pause", "\x1bO", {0x18, 0x00, 0x28}},
            {"Alt+Esc", "\x1b\x1b", {0x01, 0x00, 0x28}},
            // Undo and redo: the BIOS Alt keys, Alt held while they are read.
            {"Alt+u", "\x1bu", {0x16, 0x00, 0x28}},
            {"Alt+e",
             "\x1b"
             "e",
             {0x12, 0x00, 0x28}},
            {"Alt+Backspace (DEL)", "\x1b\x7f", {0x0E, 0x00, 0x28}},
            {"Alt+Backspace (BS)", "\x1b\x08", {0x0E, 0x00, 0x28}},
            {"e acute as code page 437", "\xc3\xa9", {0x00, 0x82, 0x20}},
            {"box drawing as code page 437", "\xe2\x95\x94", {0x00, 0xC9, 0x20}},
            {"xterm modifyOtherKeys Ctrl+w", "\x1b[27;5;119~", {0x11, 0x17, 0x24}},
        },
        false);
}

// A legacy terminal sends no events for modifier keys, so the translator has to set the flag
// before the key and take it back afterwards.
TEST(legacy_input, modifiers_are_played_around_the_key) {
    const bios_model bios = play("\x1b[1;2R", false); // Shift+F3
    ASSERT_EQ(bios.keys.size(), 1u);
    EXPECT_EQ(bios.keys[0], (seen_key{0x56, 0x00, 0x22}));
    EXPECT_EQ(bios.flag_changes, (std::vector<std::uint8_t>{0x22, 0x20}));
}

TEST(legacy_input, ctrl_space_is_a_lone_alt) {
    // The string is built by count, since a "\0" literal would convert to an empty string.
    // Ctrl+Space arrives as this one NUL byte.
    const bios_model bios = play(std::string(1, '\0'), false);
    EXPECT_TRUE(bios.keys.empty());
    EXPECT_EQ(bios.flag_changes, (std::vector<std::uint8_t>{0x28, 0x20}));
}

// Works on the decoder directly, because play() would apply the timeout after the first part. The
// two reads join to "\x1b[15~", which is F5.
TEST(legacy_input, a_sequence_split_across_reads_waits_for_its_rest) {
    input_decoder decoder;
    std::vector<terminal_event> events;
    const std::string first = "\x1b[1", second = "5~";
    decode_bytes(decoder, reinterpret_cast<const std::uint8_t*>(first.data()), first.size(),
                 events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(decoder_pending(decoder));
    decode_bytes(decoder, reinterpret_cast<const std::uint8_t*>(second.data()), second.size(),
                 events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, platform::pc_key::f5);
    EXPECT_FALSE(decoder_pending(decoder));
}

// In the "u" form the first field names the key, the second holds the modifiers and the third the
// text. For "\x1b[57407;129u", 129 - 1 = 128 is the NumLock bit, so keypad 8 gives the character
// 0x38.
TEST(kitty_input, events_give_enhanced_bios_keys) {
    expect_single_keys(
        {
            {"F1 press", "\x1b[P", {0x3B, 0x00, 0x20}},
            {"F3", "\x1b[13~", {0x3D, 0x00, 0x20}},
            {"Esc", "\x1b[27u", {0x01, 0x1B, 0x20}},
            {"Enter", "\x1b[13u", {0x1C, 0x0D, 0x20}},
            {"Backspace", "\x1b[127u", {0x0E, 0x08, 0x20}},
            {"a with its text", "\x1b[97;1;97u", {0x1E, 0x61, 0x20}},
            {"keypad 8, NumLock on", "\x1b[57407;129u", {0x48, 0x38, 0x20}},
            {"keypad up, NumLock off", "\x1b[57419u", {0x48, 0x00, 0x20}},
            {"keypad Enter", "\x1b[57414u", {0xE0, 0x0D, 0x20}},
        },
        true);
}

TEST(kitty_input, modifier_keys_track_the_shift_flags) {
    // Shift down, F3, F3 up, Shift up: flags from the modifier's own events.
    const bios_model bios = play("\x1b[57441;2u\x1b[13;2~\x1b[13;2:3~\x1b[57441;1:3u", true);
    ASSERT_EQ(bios.keys.size(), 1u);
    EXPECT_EQ(bios.keys[0], (seen_key{0x56, 0x00, 0x22}));
    // Two changes only: F3 reports Shift as well, but Shift is already held, so nothing is set
    // again around the key.
    EXPECT_EQ(bios.flag_changes, (std::vector<std::uint8_t>{0x22, 0x20}));
}

TEST(kitty_input, a_lone_alt_is_seen_as_press_and_release) {
    // As a real kitty sends it: the release still carries the Alt bit.
    const bios_model bios = play("\x1b[57443;3u\x1b[57443;3:3u", true);
    EXPECT_TRUE(bios.keys.empty());
    // The modifier field 3 means Alt in both events, so the 0x20 can only come from the event type
    // after the colon, where 3 is a release.
    EXPECT_EQ(bios.flag_changes, (std::vector<std::uint8_t>{0x28, 0x20}));
}

TEST(kitty_input, alt_with_the_undo_and_redo_keys_is_alt_held_around_the_key) {
    // Alt down, the key down and up, Alt up: the key is read while Alt is held,
    // so the release of Alt is no lone Alt (the menu bar stays closed).
    const struct {
        const char* what;
        // The press and release of the key alone; the loop puts the Alt press before them and the
        // Alt release after.
        std::string key_events;
        seen_key expected;
    } cases[] = {
        {"Alt+U", "\x1b[117;3u\x1b[117;3:3u", {0x16, 0x00, 0x28}},
        {"Alt+E", "\x1b[101;3u\x1b[101;3:3u", {0x12, 0x00, 0x28}},
        {"Alt+Backspace", "\x1b[127;3u\x1b[127;3:3u", {0x0E, 0x00, 0x28}},
    };
    for (const auto& c : cases) {
        const bios_model bios = play("\x1b[57443;3u" + c.key_events + "\x1b[57443;3:3u", true);
        ASSERT_EQ(bios.keys.size(), 1u) << c.what;
        EXPECT_EQ(bios.keys[0], c.expected) << c.what;
        EXPECT_EQ(bios.flag_changes, (std::vector<std::uint8_t>{0x28, 0x20})) << c.what;
    }
}

TEST(kitty_input, one_ctrl_released_while_the_other_is_held_keeps_ctrl) {
    // Left Ctrl down sets 0x24, right Ctrl down changes nothing, left Ctrl up leaves right Ctrl
    // held, W is read as 0x17, and right Ctrl up gives 0x20. Both keys must be tracked separately
    // for this to hold.
    const bios_model bios =
        play("\x1b[57442;5u\x1b[57448;5u\x1b[57442;5:3u\x1b[119;5u\x1b[57448;1:3u", true);
    ASSERT_EQ(bios.keys.size(), 1u);
    EXPECT_EQ(bios.keys[0], (seen_key{0x11, 0x17, 0x24})); // Ctrl+W
    EXPECT_EQ(bios.flag_changes, (std::vector<std::uint8_t>{0x24, 0x20}));
}

TEST(kitty_input, a_missed_release_is_put_right_by_the_next_key) {
    // Alt went down, its release was lost; the next key says no Alt.
    const bios_model bios = play("\x1b[57443;3u\x1b[97;1;97u", true);
    ASSERT_EQ(bios.keys.size(), 1u);
    // The modifier field 1 means no modifiers, which clears the stale Alt before the key is
    // pushed; otherwise the key would carry 0x28.
    EXPECT_EQ(bios.keys[0], (seen_key{0x1E, 0x61, 0x20}));
}

TEST(kitty_input, lock_states_follow_the_reports) {
    // NumLock key toggles it off; a later report with the NumLock bit puts it
    // back on; a report without the bit does not clear it (not every terminal
    // reports locks). CapsLock follows every report.
    EXPECT_EQ(play("\x1b[57360u", true).flag_changes, (std::vector<std::uint8_t>{0x00}));
    EXPECT_EQ(play("\x1b[57360u\x1b[97;129;97u", true).keys.back().flags, 0x20);
    EXPECT_EQ(play("\x1b[97;1;97u", true).keys.back().flags, 0x20);
    // 65 - 1 = 64 is the CapsLock bit: flags become 0x20 + 0x40 = 0x60, and the letter turns into
    // "A" although the report brings no text.
    const bios_model caps = play("\x1b[97;65u", true);
    EXPECT_EQ(caps.keys.back(), (seen_key{0x1E, 0x41, 0x60}));
}

// After the colon, 2 is a repeat and 3 a release. A repeat gives a key as a press does; a release
// gives none.
TEST(kitty_input, releases_and_repeats) {
    EXPECT_TRUE(play("\x1b[1;1:3P", true).keys.empty());  // F1 release
    EXPECT_EQ(play("\x1b[1;1:2P", true).keys.size(), 1u); // F1 repeat
}

TEST(kitty_input, shifted_text_keeps_its_character) {
    // The scan code follows the unshifted key 97, the character the shifted 65. Unlike the legacy
    // "A", Shift shows in the flags here.
    const bios_model bios = play("\x1b[57441;2u\x1b[97:65;2;65u", true);
    ASSERT_EQ(bios.keys.size(), 1u);
    EXPECT_EQ(bios.keys[0], (seen_key{0x1E, 0x41, 0x22}));
}

TEST(terminal_replies, are_reported_and_never_become_keys) {
    const std::string bytes = "\x1b[?31u\x1b[?62;22c\x1b[12;40R\x1b[>1;10;0c";
    input_decoder decoder;
    std::vector<terminal_event> events;
    decode_bytes(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                 events);
    // Four replies give two events. The cursor report "\x1b[12;40R" ends in R just as the legacy
    // Shift+F3 "\x1b[1;2R" does, yet must not be taken for it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, terminal_event::kind::kitty_flags);
    EXPECT_EQ(events[0].value, 31);
    EXPECT_EQ(events[1].what, terminal_event::kind::device_attrs);
    EXPECT_TRUE(play(bytes, false).keys.empty());
}

TEST(bad_input, is_dropped_without_effect) {
    const std::vector<std::string> garbage = {
        "\x1b[999999999999999999999~", // huge parameter
        "\x1b[1;2;3;4;5;6;7;8;9X",     // unknown final
        "\xff\xfe\x80",                // not UTF-8
        "\xed\xa0\x80",                // a surrogate
        "\xc0\xaf",                    // overlong
        "\x1b[?1;2$y",                 // a mode report
        "\x1b[5;5;5;5;5;5u",           // kitty key 5: no key
        std::string(300, '0').insert(0, "\x1b["),
    };
    for (const std::string& bytes : garbage) {
        // The timeout applies here too, so the last row, 300 digits with no final byte, must not
        // turn into an Alt key as a bare "\x1b[" does.
        const bios_model bios = play(bytes, false);
        EXPECT_TRUE(bios.keys.empty()) << bytes.size();
        EXPECT_TRUE(bios.flag_changes.empty()) << bytes.size();
    }
    // A key after garbage still arrives.
    const bios_model bios = play("\xff\x1b[1;2;3;4;5;6;7;8;9Xa", false);
    ASSERT_EQ(bios.keys.size(), 1u);
    EXPECT_EQ(bios.keys[0].character, 'a');
}

TEST(bad_input, a_sequence_cut_off_by_the_next_one_leaves_that_one_whole) {
    const std::string f3 = "\x1bOR";
    // Each piece stops where the ESC of F3 begins. That ESC has to drop the piece and start
    // afresh; exactly one key shows that the piece left none behind.
    for (const std::string cut : {"\x1b[", "\x1b[1;", "\x1b[?", "\x1bO", "\x1bO5"}) {
        const bios_model bios = play(cut + f3, false);
        ASSERT_EQ(bios.keys.size(), 1u) << cut.substr(1);
        EXPECT_EQ(bios.keys[0].scan, 0x3D) << cut.substr(1); // F3
    }
}

// The program polls the flags, so an Alt press and release applied together would go unseen. The
// queue holds Alt with a key, then a lone Alt, and takes four rounds.
TEST(keyboard_rounds, each_flag_change_gets_a_round_of_its_own) {
    std::deque<keyboard_action> queue = {
        {keyboard_action::kind::set_flags, 0x28, {}},
        {keyboard_action::kind::push_key, 0, {0x21, 0x00}},
        {keyboard_action::kind::set_flags, 0x20, {}},
        {keyboard_action::kind::set_flags, 0x28, {}},
        {keyboard_action::kind::set_flags, 0x20, {}},
    };
    // This test uses the platform's own keyboard, not bios_model, so it is cleared first and again
    // at the end to leave no pushed key for other tests.
    platform::clear_keyboard();
    ASSERT_TRUE(apply_next_round(queue));
    EXPECT_EQ(platform::shift_flags(), 0x28);
    EXPECT_EQ(queue.size(), 3u); // the key went with the change before it
    ASSERT_TRUE(apply_next_round(queue));
    EXPECT_EQ(platform::shift_flags(), 0x20);
    ASSERT_TRUE(apply_next_round(queue));
    EXPECT_EQ(platform::shift_flags(), 0x28);
    ASSERT_TRUE(apply_next_round(queue));
    EXPECT_EQ(platform::shift_flags(), 0x20);
    // An empty queue is reported as false, which tells the caller that no round was applied.
    EXPECT_FALSE(apply_next_round(queue));
    platform::clear_keyboard();
}

} // namespace
