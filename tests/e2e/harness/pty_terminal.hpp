// A program in a pseudo-terminal behind libvterm, a real terminal emulator:
// start it, send it bytes and keys (legacy or kitty encoding), wait for screen
// content with a deadline, read cells, the cursor, the pty modes and the exit
// status. Every wait pumps the program's output into the emulator and gives up
// at its deadline, so a test never hangs and never sleeps.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <termios.h>
#include <utility>
#include <vector>

#include "harness/key_encoding.hpp"

struct VTerm;
struct VTermScreen;

namespace e2e {

// Generous: the tests run in parallel on loaded machines.
constexpr int default_deadline_ms = 15000;

struct launch_options {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment; // set in the child
    std::vector<std::string> unset_environment;
    std::string working_directory; // empty: the test's own
    // Run as the unprivileged user nobody when the test runs as root, so that
    // file permissions apply to the program as they would to a technician.
    bool drop_root = false;
    int columns = 80, rows = 25;
    // Play a terminal that speaks the kitty keyboard protocol: answer CSI ? u
    // with the flags currently pushed, keep the flag stack, and encode keys
    // the kitty way.
    bool kitty = false;
    // The terminal's own replies (to DA1, CSI 6n, CSI ? u) arrive this many
    // milliseconds late, as over a slow link; -1: they never arrive.
    int reply_delay_ms = 0;
    // Plays a terminal whose reading of the bytes differs from libvterm's:
    // what the program writes passes through this before libvterm sees it
    // (empty: as written). output() keeps the bytes as the program wrote them.
    std::function<std::string(std::string_view)> translate_output;
};

struct screen_cell {
    std::string text;    // UTF-8; " " for an empty cell
    int foreground = -1; // palette index 0-255, -1 default or RGB
    int background = -1;
    std::optional<std::uint32_t> foreground_rgb, background_rgb; // 24-bit colours
    bool bold = false, underline = false, blink = false, reverse = false;
};

class pty_terminal {
  public:
    pty_terminal();
    ~pty_terminal(); // kills a program still running
    pty_terminal(const pty_terminal&) = delete;
    pty_terminal& operator=(const pty_terminal&) = delete;

    bool start(const launch_options& options);
    int pid() const { return child_; }

    // --- Input ---------------------------------------------------------------
    void send(std::string_view bytes);
    // A key by name (see key_encoding.hpp) with mod::... bits: legacy via
    // libvterm; kitty as press and release, with the modifier keys' own events
    // around it, as a kitty terminal reports a real key stroke.
    void send_key(std::string_view name, int modifiers = mod::none);
    // Text as typed (each character a key in kitty mode).
    void type(std::string_view utf8_text);
    // kitty only: one event of one key, for scripted modifier sequences.
    void send_kitty_event(std::string_view name, int modifiers, key_event event);
    // A modifier pressed and released alone (kitty: its own events; legacy:
    // nothing can be sent, so this returns false).
    bool tap_modifier(std::string_view name);

    // --- Waiting (true when satisfied before the deadline) ------------------
    bool wait_for_text(std::string_view text, int row = -1, int deadline_ms = default_deadline_ms);
    bool wait_until(const std::function<bool()>& condition, int deadline_ms = default_deadline_ms);
    bool wait_for_exit(int deadline_ms = default_deadline_ms);
    // Takes in whatever output arrives within the time (for "nothing happens").
    void pump_for(int milliseconds);

    // --- Reading ---------------------------------------------------------------
    std::string row_text(int row) const; // UTF-8, trailing blanks removed
    std::string screen_text() const;     // all rows, one per line
    bool screen_contains(std::string_view text) const;
    int find_row(std::string_view text) const; // -1 if not on screen
    screen_cell cell(int column, int row) const;
    int cursor_column() const;
    int cursor_row() const;
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return alternate_screen_; }
    int bell_count() const { return bells_; }
    const std::string& output() const { return output_; } // every byte the program wrote
    std::vector<int> kitty_flag_stack() const { return kitty_stack_; }
    // Replies of the terminal held back (launch_options::reply_delay_ms).
    bool replies_held() const { return !held_replies_.empty(); }

    // The pty's modes as the program left them (shared by both ends).
    termios pty_modes() const;
    bool pty_in_raw_mode() const; // no ICANON, no ECHO

    void resize(int columns, int rows);
    // The terminal goes away (the master side closes), as when a window or an
    // ssh connection is closed: the program sees a hang-up and end of input.
    void hang_up();
    // CPU time the program used so far, in clock ticks (user + system).
    long cpu_ticks() const;
    void signal(int sig);
    bool exited() const { return exited_; }
    // Exit code (WEXITSTATUS) or 128 + signal; -1 while running.
    int exit_status() const { return exit_status_; }

  private:
    bool pump(int timeout_ms);
    void feed(const char* data, std::size_t size);
    void answer_kitty_queries(std::string_view data);
    void check_child();
    void flush_input();
    void hold_reply(std::string_view bytes);
    void release_due_replies();
    // kitty: keys go in the kitty form only while the program has flags
    // pushed, as in a real kitty; until its first push the keys wait for it
    // (unless the replies are held back, when a test types before it).
    bool kitty_keys() const;
    void await_kitty_keys();

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int master_ = -1;
    int child_ = -1;
    bool kitty_ = false;
    bool exited_ = false;
    int exit_status_ = -1;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
    int bells_ = 0;
    std::string output_;
    std::string unsent_input_; // what the pty did not take yet (its queue was full)
    std::string query_tail_;   // an unfinished CSI at the end of the last read
    std::vector<int> kitty_stack_;
    bool kitty_pushed_once_ = false;
    int reply_delay_ms_ = 0;
    bool feeding_ = false; // libvterm's output now is a reply, not a key
    std::function<std::string(std::string_view)> translate_output_;
    std::vector<std::pair<std::int64_t, std::string>> held_replies_; // due (ms), bytes

    friend struct vterm_callbacks;
};

// Rows of the screen that contain the text.
int count_rows(const pty_terminal& term, std::string_view text);

} // namespace e2e
