#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/radio.hpp"
#include "platform/backend.hpp"
#include "platform/keyboard.hpp"
#include "ui/box_screen_fixture.hpp"
#include "ui/command.hpp"
#include "ui/global_functions.hpp"
#include "ui/wait_key.hpp"

namespace {

constexpr int any_char = -1;

struct expected_command {
    int code;
    int key_char = any_char;
};

struct decoding_case {
    const char* script;
    std::vector<expected_command> commands;
};

class command_test : public ui_test::screen_test {
  protected:
    void expect_commands(const decoding_case& c) {
        screen.clear_script();
        screen.type(c.script);
        for (std::size_t i = 0; i < c.commands.size(); ++i) {
            const int code = ui::read_command();
            EXPECT_EQ(code, c.commands[i].code) << c.script << " #" << i;
            EXPECT_EQ(ui::keyboard.command_code, code);
            if (c.commands[i].key_char != any_char) {
                EXPECT_EQ(ui::keyboard.key_char, c.commands[i].key_char) << c.script << " #" << i;
            }
        }
        EXPECT_EQ(screen.pending_events(), 0u) << c.script;
    }
};

TEST_F(command_test, key_events_and_modifier_sequences_give_their_codes) {
    // The global function keys are covered with their functions elsewhere.
    ui::hotkeys.hotkey_busy = 0;
    const decoding_case cases[] = {
        {"Esc", {{0}}},
        {"F2", {{2, 60}}},
        {"Space", {{2, ' '}}},
        {"F6 F10 F11 F12", {{6}, {10}, {11}, {12}}},
        {"Enter KPEnter", {{20, 0x0D}, {20, 0x0D}}},
        {"Up Down Left Right PgUp PgDn Home End Ins Del",
         {{41}, {42}, {43}, {44}, {45}, {46}, {47}, {48}, {-1}, {-2}}},
        {"Period KP.", {{50, '.'}, {50, '.'}}},
        {"Y N H L R A B C D O W",
         {{60}, {61}, {62}, {63}, {64}, {65}, {66}, {67}, {68}, {69}, {70}}},
        {"E M S T", {{-100, 'E'}, {-100, 'M'}, {-100, 'S'}, {-100, 'T'}}},
        {"Q", {{99, 'Q'}}},
        {"x", {{99, 'X'}}},
        {"7 KP3", {{98, '7'}, {98, '3'}}},
        {"Backspace", {{-100, 8}}},
        {"Minus", {{-100, '-'}}},
        {"Tab", {{-6, 9}}},
        // Alt: alone, with a key, with a letter key read by scan code.
        {"Alt", {{-3}}},
        {"Alt+F", {{-100, 0}, {-100}}},
        {"Alt+W", {{70, 0}, {-100}}},
        {"Alt+F1", {{-31}, {-100}}},
        // Undo and redo with nothing to take back: a bell, and the release of
        // Alt after them is no lone Alt.
        {"Alt+U", {{-100, 0}, {-100}}},
        {"Alt+E", {{-100, 0}, {-100}}},
        {"Alt+Backspace", {{-100, 0}, {-100}}},
        {"U", {{99, 'U'}}},
        // Shift: pressed and released give -10 each; keys in between.
        {"Shift", {{-10}, {-10}}},
        {"Shift+F3", {{-10}, {-13}, {-10}}},
        {"Shift+F2", {{-10}, {-12, 28}, {-10}}},
        {"Shift+Space", {{-10}, {-12}, {-10}}},
        {"Shift+Tab", {{-10}, {-7}, {-10}}},
        {"Shift+A", {{-10}, {65, 'A'}, {-10}}},
        // Ctrl: its letter codes, and its release.
        {"Ctrl", {{-5}}},
        {"Ctrl+Y", {{-60}, {-5}}},
        {"Ctrl+A", {{65}, {-5}}},
        {"Ctrl+E Ctrl+T Ctrl+M Ctrl+S", {{-73}, {-5}, {-72}, {-5}, {-74}, {-5}, {-71}, {-5}}},
        {"Ctrl+F1 Ctrl+F10", {{-21}, {-5}, {-30}, {-5}}},
        // NumLock (on at boot) decides what the keypad gives.
        {"KP8 NumLock KP8 KP.", {{98, '8'}, {41, 0}, {-2, 0}}},
    };
    for (const decoding_case& c : cases) {
        ui::keyboard.reset();
        expect_commands(c);
    }
}

TEST_F(command_test, screens_that_take_lower_case_keep_it) {
    for (std::int16_t topic : {std::int16_t{265}, std::int16_t{191}}) {
        core::program.help_topic = topic;
        expect_commands({"x", {{99, 'x'}}});
    }
    core::program.help_topic = 264;
    expect_commands({"x", {{99, 'X'}}});
}

TEST_F(command_test, decode_key_reads_the_character_rules) {
    struct row {
        std::uint8_t scan;
        std::uint16_t character;
        std::uint8_t state;
        int code;
    };
    const row rows[] = {
        {0x48, 0xE0, ui::modifier::idle, 41},    // grey Up
        {0x48, '8', ui::modifier::idle, 99},     // keypad 8 with NumLock
        {0x53, '.', ui::modifier::idle, 50},     // keypad full stop with NumLock
        {0x3C, 0, ui::modifier::shift_held, 12}, // F2 while Shift is held
        {0x11, 0x17, ui::modifier::ctrl_held, -70},  {0x13, 0x12, ui::modifier::ctrl_held, -64},
        {0x1F, 's', ui::modifier::ctrl_held, -100},  // S with Ctrl needs the Ctrl+S character
        {0xE0, '/', ui::modifier::idle, -100},       // keypad slash
        {0x87, 0, ui::modifier::idle, -100},         // Shift+F11: not a command
        {0x16, 0, ui::modifier::alt_held, -80},      // Alt+U: undo
        {0x0E, 0, ui::modifier::alt_held, -80},      // Alt+Backspace: undo
        {0x12, 0, ui::modifier::alt_held, -81},      // Alt+E: redo
        {0x12, 0x05, ui::modifier::ctrl_held, -73},  // Ctrl+E stays
        {0x16, 'u', ui::modifier::idle, 99},         // U: a letter
        {0x0E, 8, ui::modifier::idle, -100},         // Backspace: the field editor's
        {0x16, 0x15, ui::modifier::ctrl_held, -100}, // Ctrl+U: no command
    };
    for (const row& r : rows) {
        std::uint16_t key_char = r.character;
        EXPECT_EQ(ui::decode_key(r.scan, key_char, r.state), r.code) << std::hex << int(r.scan);
    }
}

TEST_F(command_test, wait_key_returns_on_a_key_or_a_shift_press_and_release) {
    screen.type("Q F6");
    ui::wait_key();
    EXPECT_EQ(ui::keyboard.key_char, 0);
    EXPECT_EQ(screen.pending_events(), 1u); // Q consumed, F6 left
    screen.clear_script();

    screen.type("Shift F6");
    ui::wait_key_quiet();
    EXPECT_EQ(screen.pending_events(), 1u);
    EXPECT_EQ(ui::keyboard.modifier_state, ui::modifier::idle);
    screen.clear_script();

    // A key while a modifier is down: the release must not reach the screens.
    screen.type("+Ctrl Q -Ctrl F6");
    ui::wait_key();
    EXPECT_EQ(ui::keyboard.modifier_state, ui::modifier::ignore_until_released);
    EXPECT_EQ(ui::read_command(), 6);
}

TEST_F(command_test, wait_key_ends_on_numlock_alt_while_the_multi_group_option_is_on) {
    model::radio.multi_group_option = 1;
    screen.type("+Alt");
    ui::wait_key();
    EXPECT_EQ(screen.pending_events(), 0u);
    model::radio.multi_group_option = 0;
}

// A legacy terminal reports Ctrl and Alt only together with a key, so its
// backend sets the shift flags and pushes the key within one wait.
class same_wait_backend : public platform::backend {
  public:
    struct round {
        std::uint8_t flags;
        std::optional<platform::bios_key> key;
    };
    explicit same_wait_backend(std::vector<round> rounds) : rounds_(std::move(rounds)) {}
    void present(const platform::video_frame&) override {}
    void wait(int, platform::wait_reason) override {
        if (next_ == rounds_.size()) throw std::runtime_error("script ran out");
        const round& r = rounds_[next_++];
        platform::set_shift_flags(r.flags);
        if (r.key) platform::push_key(*r.key);
    }
    std::uint64_t monotonic_ms() override { return ++clock_; }
    std::int64_t wall_clock_seconds() override { return 0; }
    void speaker(bool, int) override {}
    void suspend() override {}
    void resume() override {}
    int exec(const std::string&, const std::vector<std::string>&) override { return 2; }
    int shell(const std::string&) override { return 2; }
    bool done() const { return next_ == rounds_.size(); }

  private:
    std::vector<round> rounds_;
    std::size_t next_ = 0;
    std::uint64_t clock_ = 0;
};

TEST_F(command_test, a_modifier_delivered_with_its_key_still_modifies_it) {
    constexpr std::uint8_t base = 0x20; // NumLock
    constexpr std::uint8_t ctrl = base | 0x04, alt = base | 0x08;
    struct row {
        const char* what;
        std::vector<same_wait_backend::round> rounds;
        std::vector<int> codes;
    };
    const row rows[] = {
        {"Ctrl+W", {{ctrl, platform::bios_key{0x11, 0x17}}, {base, {}}}, {-70, -5}},
        {"Ctrl+R", {{ctrl, platform::bios_key{0x13, 0x12}}, {base, {}}}, {-64, -5}},
        {"Alt+F1", {{alt, platform::bios_key{0x68, 0}}, {base, {}}}, {-31, -100}},
        // The release shares its wait with the next key: that key is plain.
        {"Ctrl+W then W",
         {{ctrl, platform::bios_key{0x11, 0x17}}, {base, platform::bios_key{0x11, 'w'}}},
         {-70, -5, 70}},
    };
    ui::hotkeys.hotkey_active = ui::hotkey::help; // keep the global functions out
    for (const row& r : rows) {
        ui::keyboard.reset();
        platform::clear_keyboard();
        platform::set_shift_flags(base);
        same_wait_backend terminal(r.rounds);
        platform::set_backend(&terminal);
        for (std::size_t i = 0; i < r.codes.size(); ++i)
            EXPECT_EQ(ui::read_command(), r.codes[i]) << r.what << " #" << i;
        EXPECT_TRUE(terminal.done()) << r.what;
        platform::set_backend(&screen);
    }
    ui::hotkeys.hotkey_active = ui::hotkey::none;
}

} // namespace
