// A monkey at the keyboard of the real program: thousands of random keys,
// modifier combinations and terminal sequences (broken escape sequences,
// stray replies, mouse reports, pastes, invalid UTF-8), size changes and
// stop/continue, from a fixed seed, in rounds that each start from the main
// screen and enter one screen of a tour through every menu. The program must
// never crash or stop answering, leave no sanitizer report, and give the
// terminal back exactly as it found it (stty -g) whenever it ends — by its
// exit question, by SIGTERM, or by a fatal signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "monkey_session.hpp"

namespace {

using monkey::session;
namespace fs = std::filesystem;

constexpr unsigned monkey_seed = 20261222;
constexpr std::uintmax_t state_file_size = 35276;

const char* const named_keys[] = {
    "F1",   "F2",   "F3",  "F4",  "F5",    "F6",   "F7",    "F8",    "F9",
    "F10",  "F11",  "F12", "Up",  "Down",  "Left", "Right", "Home",  "End",
    "PgUp", "PgDn", "Ins", "Del", "Enter", "Tab",  "Esc",   "Space", "Backspace",
    "KP0",  "KP5",  "KP9", "KP.", "KP+",   "KP-",  "KP*",   "KP/",   "KPEnter"};

const char typed_characters[] = "abcdefghijklmnopqrstuvwxyzNOSWDEY0123456789.,-+*#/ ";

// Terminal input that is not a clean key: what a real line, a confused
// terminal or a paste may deliver.
const char* const stray_sequences[] = {
    "\x1b[",                            // cut-off CSI
    "\x1b[1;",                          // cut-off parameters
    "\x1bO",                            // cut-off SS3
    "\x1b[<0;10;5M\x1b[<0;10;5m",       // SGR mouse press and release
    "\x1b[M !!",                        // X10 mouse report
    "\x1b[200~146.52\r\x1b[201~",       // bracketed paste
    "\x1b[I\x1b[O",                     // focus in and out
    "\xc3",                             // a UTF-8 lead byte alone
    "\xe2\x82",                         // cut-off three-byte character
    "\xff\xfe\xc0\x80",                 // bytes that are never UTF-8
    "\xf0\x9f\x98\x80",                 // a character outside code page 437
    "\x1b[57443;3u\x1b[57443;3:3u",     // kitty lone Alt in any mode
    "\x1b[97;5:3u",                     // kitty release of Ctrl+A
    "\x1b[1;1:3P",                      // kitty release of F1
    "\x1b[?1;2c",                       // a stray device-attributes reply
    "\x1b[12;40R",                      // a stray cursor-position reply
    "\x1b[?31u",                        // a stray kitty flags reply
    "\x1b]11;rgb:0000/0000/0000\x1b\\", // an OSC colour reply
    "\x1bP1$r0m\x1b\\",                 // a DCS reply
    "\x1b[99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99~",
    "\x1b\x1b\x1b",         // Esc pressed fast
    "\x03\x1a\x1c\x11\x13", // Ctrl+C, Ctrl+Z, Ctrl+\, XON/XOFF: keys in raw mode
};

// A stop of the tour: a menu of the menu bar and an item letter, or a key
// of the main screen.
struct tour_stop {
    const char* menu; // nullptr: `key` on the main screen
    const char* key;
    int modifiers = e2e::mod::none;
};

const tour_stop tour[] = {
    {"File", "O"},
    {"File", "W"},
    {"File", "D"},
    {"File", "N"},
    {"File", "G"},
    {"File", "P"},
    {"File", "E"},
    {"Model", "1"},
    {"Model", "2"},
    {"Edit", "C"},
    {"Edit", "P"},
    {"Edit", "S"},
    {"Edit", "O"},
    {"Edit", "2"},
    {"Edit", "5"},
    {"Edit", "M"},
    {"Edit", "F"},
    {"Edit", "D"},
    {"Radio", "R"},
    {"Radio", "W"},
    {"Radio", "A"},
    {"Radio", "F"},
    {"Radio", "I"},
    {"Radio", "C"},
    {"Radio", "M"},
    {"Setup", "S"},
    {"Setup", "C"},
    {"Setup", "L"},
    {"Setup", "U"},
    {"Help", "H"},
    {"Help", "T"},
    {nullptr, "F1"},
    {nullptr, "F3"},
    {nullptr, "F4"},
    {nullptr, "F5"},
    {nullptr, "Enter"},
    {nullptr, "r", e2e::mod::ctrl},
    {nullptr, "w", e2e::mod::ctrl},
};
const char* const menu_titles[] = {"File", "Model", "Edit", "Radio", "Setup", "Help"};

class input_monkey {
  public:
    input_monkey(session& s, bool kitty) : s_(s), kitty_(kitty), random_(monkey_seed) {}

    int keys_sent() const { return keys_; }

    // One random input of the mix.
    void send_one() {
        e2e::pty_terminal& term = s_.term();
        const int roll = pick(1000);
        if (roll < 420) {
            const char* key = named_keys[pick(std::size(named_keys))];
            const int modifiers = random_modifiers();
            note(std::string(key) + (modifiers ? " mod " + std::to_string(modifiers) : ""));
            term.send_key(key, modifiers);
        } else if (roll < 700) {
            const std::string character(1, typed_characters[pick(sizeof typed_characters - 1)]);
            note("type " + character);
            term.type(character);
        } else if (roll < 760) {
            open_menu_bar();
        } else if (roll < 900) {
            send_bytes(stray_sequences[pick(std::size(stray_sequences))]);
        } else if (roll < 960) {
            send_bytes(random_bytes());
        } else if (roll < 975) {
            send_bytes("\x1b[" + std::string(200 + pick(400), '9') + "u"); // overlong parameter
        } else if (roll < 990) {
            resize();
        } else {
            signal_program();
        }
        ++keys_;
        term.pump_for(2);
    }

    // The last inputs, for the message of a failure.
    std::string trail() const {
        std::string text = "last inputs:";
        for (const std::string& input : recent_) text += "\n  " + input;
        return text;
    }

    void open_menu_bar() {
        note("menu bar");
        if (kitty_)
            s_.term().tap_modifier(pick(2) ? "LAlt" : "RAlt");
        else
            s_.term().send(std::string(1, '\0')); // Ctrl+Space
    }

    // The stop's screen from the main screen.
    void enter(const tour_stop& stop) {
        e2e::pty_terminal& term = s_.term();
        note(std::string("stop ") + (stop.menu ? stop.menu : "") + " " + stop.key);
        if (stop.menu == nullptr) {
            term.send_key(stop.key, stop.modifiers);
            return;
        }
        open_menu_bar();
        for (int i = 0; i < 8 && !menu_is_open(stop.menu); ++i) {
            if (i > 0) term.send_key("Right");
            term.wait_until([&] { return menu_is_open(stop.menu); }, 400);
        }
        term.type(stop.key);
    }

    void restore_size() {
        if (!resized_) return;
        s_.term().resize(80, 25);
        resized_ = false;
    }

  private:
    void note(std::string input) {
        recent_.push_back(std::move(input));
        if (recent_.size() > 40) recent_.pop_front();
    }

    void send_bytes(const std::string& bytes) {
        std::string hex = "bytes";
        char digits[4];
        for (unsigned char b : bytes.substr(0, 24)) {
            std::snprintf(digits, sizeof digits, " %02x", b);
            hex += digits;
        }
        note(hex);
        s_.term().send(bytes);
    }

    int pick(std::size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_);
    }

    int random_modifiers() {
        if (pick(5) != 0) return e2e::mod::none;
        return pick(7) + 1; // any of shift, alt, ctrl together
    }

    std::string random_bytes() {
        std::string bytes(static_cast<std::size_t>(1 + pick(8)), '\0');
        for (char& b : bytes) b = static_cast<char>(pick(256));
        return bytes;
    }

    void resize() {
        if (resized_) {
            restore_size();
            return;
        }
        const int columns = 20 + pick(100), rows = 8 + pick(30);
        note("resize " + std::to_string(columns) + "x" + std::to_string(rows));
        s_.term().resize(columns, rows);
        resized_ = true;
    }

    void signal_program() {
        const int pid = s_.program_pid();
        if (pid <= 0) return;
        const int which = pick(3);
        note("signal " + std::to_string(which));
        switch (which) {
            case 0:
                ::kill(pid, SIGWINCH);
                break;
            case 1:
                ::kill(pid, SIGCONT);
                break;
            default: // Ctrl+Z from outside, then fg
                ::kill(pid, SIGTSTP);
                s_.term().pump_for(30);
                ::kill(pid, SIGCONT);
                // The next keys once the program has the terminal again, as a
                // user types after fg.
                s_.term().wait_until([&] { return s_.term().pty_in_raw_mode(); }, 3000);
                break;
        }
    }

    bool menu_is_open(const char* title) const {
        const std::string bar = s_.term().row_text(0);
        const std::string boxed = std::string("│ ") + title;
        return bar.find(boxed) != std::string::npos ||
               (std::string(title) == "Help" && bar.find("Help │") != std::string::npos);
    }

    session& s_;
    bool kitty_;
    std::mt19937 random_;
    int keys_ = 0;
    bool resized_ = false;
    std::deque<std::string> recent_;
};

// The program ended during the run (its exit question or Exit item came up
// and was answered): normally, with the terminal as before. Then again.
void expect_normal_end_and_restart(session& s) {
    ASSERT_NO_FATAL_FAILURE(s.expect_terminal_as_before());
    // A Ctrl+C that reaches the terminal in the moment the program has given
    // it back (its command processor, its way out) interrupts it, as it would
    // any program: an end of its own, recorded, with the terminal restored.
    if (s.exit_status() == 128 + SIGINT)
        std::printf("[ monkey   ] interrupted by a Ctrl+C while the terminal was given back\n");
    else
        EXPECT_EQ(s.exit_status(), 0) << "the program ended abnormally\n" << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.start());
}

struct monkey_run {
    const char* label;
    bool kitty;
    int keys;
    int keys_per_stop; // random inputs after each stop of the tour
    int seconds;       // the run stops sending keys after this, however many were sent
};

void PrintTo(const monkey_run& run, std::ostream* out) {
    *out << run.label;
}

class monkey_at_the_keyboard : public ::testing::TestWithParam<monkey_run> {};

TEST_P(monkey_at_the_keyboard, never_breaks_the_program_or_the_terminal) {
    const monkey_run& run = GetParam();
    session s(run.kitty);
    ASSERT_NO_FATAL_FAILURE(s.start());
    input_monkey monkey(s, run.kitty);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(run.seconds);
    int stops = 0;
    while (monkey.keys_sent() < run.keys && std::chrono::steady_clock::now() < end) {
        monkey.restore_size();
        if (s.term().exited()) {
            ASSERT_NO_FATAL_FAILURE(expect_normal_end_and_restart(s));
        }
        ASSERT_TRUE(s.back_to_main_screen() || s.term().exited())
            << "the program no longer answers after " << monkey.keys_sent() << " keys\n"
            << s.term().screen_text() << monkey.trail();
        if (s.term().exited()) continue;
        monkey.enter(tour[static_cast<std::size_t>(stops++) % std::size(tour)]);
        for (int k = 0; k < run.keys_per_stop && !s.term().exited(); ++k) monkey.send_one();
    }
    monkey.restore_size();
    if (s.term().exited()) {
        ASSERT_NO_FATAL_FAILURE(expect_normal_end_and_restart(s));
    }
    ASSERT_TRUE(s.back_to_main_screen()) << s.term().screen_text() << monkey.trail();
    ASSERT_NO_FATAL_FAILURE(s.quit_after_monkey(monkey.trail()));
    EXPECT_GE(stops, static_cast<int>(std::size(tour))) << "the tour went through every stop";
    const auto reports = s.sanitizer_reports();
    EXPECT_TRUE(reports.empty()) << reports.front();
    std::printf("[ monkey   ] %s: %d inputs, %d tour stops, %d starts of the program\n", run.label,
                monkey.keys_sent(), stops, s.starts());
}

const monkey_run monkey_runs[] = {
    {"legacy_terminal", false, 3000, 60, 60},
    {"kitty_terminal", true, 1200, 30, 40},
};

INSTANTIATE_TEST_SUITE_P(runs, monkey_at_the_keyboard, ::testing::ValuesIn(monkey_runs),
                         [](const auto& info) { return std::string(info.param.label); });

// After a short monkey run, each way the program can end gives the terminal
// back exactly as it was; SIGTERM keeps the work in the state file.
enum class way_out { exit_question, sigterm, segmentation_fault, abort };

struct ending_case {
    const char* label;
    way_out way;
};

void PrintTo(const ending_case& c, std::ostream* out) {
    *out << c.label;
}

class monkey_then_the_end : public ::testing::TestWithParam<ending_case> {};

TEST_P(monkey_then_the_end, leaves_the_terminal_settings_as_before) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    input_monkey monkey(s, false);
    for (const tour_stop& stop : {tour[0], tour[13], tour[29]}) {
        ASSERT_TRUE(s.back_to_main_screen()) << s.term().screen_text();
        monkey.enter(stop);
        for (int k = 0; k < 60 && !s.term().exited(); ++k) monkey.send_one();
        monkey.restore_size();
        if (s.term().exited()) {
            ASSERT_NO_FATAL_FAILURE(expect_normal_end_and_restart(s));
        }
    }
    ASSERT_TRUE(s.back_to_main_screen()) << s.term().screen_text();
    fs::remove(s.home() / "VORTAN.TMP");

    const int pid = s.program_pid();
    ASSERT_GT(pid, 0);
    switch (GetParam().way) {
        case way_out::exit_question:
            ASSERT_NO_FATAL_FAILURE(s.quit_after_monkey(monkey.trail()));
            EXPECT_FALSE(fs::exists(s.home() / "VORTAN.TMP"));
            break;
        case way_out::sigterm:
            ::kill(pid, SIGTERM);
            ASSERT_NO_FATAL_FAILURE(s.expect_terminal_as_before());
            ASSERT_TRUE(fs::exists(s.home() / "VORTAN.TMP")) << "the work is kept";
            EXPECT_EQ(fs::file_size(s.home() / "VORTAN.TMP"), state_file_size);
            break;
        case way_out::segmentation_fault:
            ::kill(pid, SIGSEGV);
            ASSERT_NO_FATAL_FAILURE(s.expect_terminal_as_before());
            EXPECT_NE(s.exit_status(), 0);
            break;
        case way_out::abort:
            ::kill(pid, SIGABRT);
            ASSERT_NO_FATAL_FAILURE(s.expect_terminal_as_before());
            EXPECT_NE(s.exit_status(), 0);
            break;
    }
}

const ending_case ending_cases[] = {
    {"exit_question", way_out::exit_question},
    {"sigterm", way_out::sigterm},
    {"segmentation_fault", way_out::segmentation_fault},
    {"abort", way_out::abort},
};

INSTANTIATE_TEST_SUITE_P(endings, monkey_then_the_end, ::testing::ValuesIn(ending_cases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
