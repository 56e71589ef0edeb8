// The headless backend: a scripted keyboard, a virtual clock, and records of
// everything the program sends out (screen, beeps, printer bytes, program
// starts, shell calls). Screen tests and scripted runs use it.
//
//     platform::headless_backend screen;   // installs itself, resets video,
//                                           // keyboard and speaker
//     screen.type("F1 Shift+F3 Alt Down*3 KPEnter");
//     screen.text("Channel 1");
//     try { run_the_screen(); } catch (const platform::script_exhausted&) {}
//     EXPECT_EQ(screen.row_text(0).substr(0, 6), "Status");
//     EXPECT_EQ(screen.attribute(3, 7), 0x1F);
//
// Key script (type): tokens separated by spaces, names as in bios_keys.hpp,
// matched without regard to case.
//   F1 Enter KP8 Ins   a key press with the modifiers held at that moment
//   Shift+F3 Ctrl+W    modifier down, key, modifier up (three events); more
//   Ctrl+Shift+Left    than one modifier may be given
//   Alt  Shift  Ctrl   a modifier key pressed and released alone (the lone Alt)
//   NumLock CapsLock   toggles the lock (NumLock starts on, as after boot)
//   +Shift  -Shift     a modifier key pressed / released (held across tokens)
//   Down*5             the token five times
//   wait:500           the user does nothing for 500 ms of virtual time
//   x  :               a single character that is no key name is typed as text
// An unknown token throws std::invalid_argument when the script is written.
//
// text("Abc!") types characters the way a user types them, without Shift
// transitions in between (as if CapsLock or the right Shift were not visible);
// each character is the key BIOS service 10h would return for it.
//
// Delivery: each wait of the program for a key delivers the next event (one
// key into the BIOS buffer, or one change of the shift flags), so the program
// sees every modifier transition as the PC would. Waits for a timer tick
// deliver nothing. When the program waits for a key and the script is empty,
// the wait throws script_exhausted, so a test never hangs.
//
// Virtual clock: starts at monotonic 0 and wall clock 2026-01-01 09:00:00 UTC
// (set_wall_clock to change it); it moves only by the time the program asks to
// wait for (timer waits in full, key waits only during a "wait:" token).
//
// Screen: what the program presented last (the page as it was at its last
// wait), read back by row, cell, attribute and cursor.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.hpp"
#include "platform/bios_keys.hpp"
#include "platform/keyboard.hpp"
#include "platform/video.hpp"

namespace platform {

// Thrown by a key wait after the script has run out.
class script_exhausted : public std::runtime_error {
  public:
    script_exhausted() : std::runtime_error("headless key script exhausted") {}
};

struct exec_record {
    std::string host_path;
    std::vector<std::string> argv;
    std::string vortan_shell; // VORTAN_SHELL as exported at the call
};

// Thrown by a successful exec: the program is replaced, nothing after it runs.
class program_replaced : public std::runtime_error {
  public:
    explicit program_replaced(exec_record call)
        : std::runtime_error("program replaced by " + call.host_path), record(std::move(call)) {}
    exec_record record;
};

struct beep_record {
    int frequency_hz = 0;
    std::uint64_t start_ms = 0;    // virtual monotonic time the speaker went on
    std::uint64_t duration_ms = 0; // until it went off
};

class headless_backend final : public backend {
  public:
    // Installs itself as the current backend (unless told not to) and resets
    // video, keyboard and speaker; the destructor uninstalls it.
    explicit headless_backend(bool install_now = true);
    ~headless_backend() override;
    headless_backend(const headless_backend&) = delete;
    headless_backend& operator=(const headless_backend&) = delete;
    void install();

    // --- Script ---------------------------------------------------------
    headless_backend& type(std::string_view script);
    headless_backend& text(std::string_view characters);
    headless_backend& key(pc_key k); // one press with the modifiers then held
    headless_backend& press(std::string_view modifier_name);   // modifier down
    headless_backend& release(std::string_view modifier_name); // modifier up
    headless_backend& raw_key(bios_key k);                     // exact buffer entry
    headless_backend& idle(std::uint64_t ms);
    std::size_t pending_events() const { return events_.size(); }
    void clear_script() { events_.clear(); }

    // --- Clock ----------------------------------------------------------
    void set_wall_clock(std::int64_t epoch_seconds);
    std::uint64_t now_ms() const { return monotonic_ms_; }

    // --- Screen as last presented ---------------------------------------
    std::string row_text(int row) const; // 80 characters, 00h shown as space
    std::string screen_text() const;     // 25 rows joined with '\n'
    bool screen_contains(std::string_view text) const;
    std::uint8_t character(int column, int row) const;
    std::uint8_t attribute(int column, int row) const;
    const std::array<std::uint8_t, video_page_bytes>& page() const { return page_; }
    int cursor_column() const { return cursor_column_; }
    int cursor_row() const { return cursor_row_; }
    bool cursor_visible() const { return !(cursor_start_ & 0x20) && cursor_start_ <= cursor_end_; }
    std::uint8_t cursor_start() const { return cursor_start_; }
    std::uint8_t cursor_end() const { return cursor_end_; }
    bool presented_monochrome() const { return monochrome_; }
    std::size_t present_count() const { return present_count_; }

    // --- Records --------------------------------------------------------
    const std::vector<beep_record>& beeps() const { return beeps_; }
    const std::string& printer_bytes() const { return printer_bytes_; }
    const std::vector<exec_record>& exec_calls() const { return exec_calls_; }
    const std::vector<std::string>& shell_calls() const { return shell_calls_; }
    int suspend_count() const { return suspend_count_; }
    int resume_count() const { return resume_count_; }
    void clear_records();

    // --- Behaviour of the outside world ---------------------------------
    void set_printer_ready(bool ready) { printer_ready_ = ready; }
    // The printer stops being ready after this many more bytes (paper out).
    void fail_printer_after(std::size_t bytes) { printer_bytes_left_ = bytes; }
    // The configured printer destination (a file or a command) gets the bytes
    // instead of the record.
    void use_host_printer(bool on) { host_printer_ = on; }
    // 0: exec succeeds and throws program_replaced; else the DOS error returned.
    void set_exec_result(int dos_error_code) { exec_result_ = dos_error_code; }
    // What the user does in the shell (runs inside shell()), and its exit status.
    void on_shell(std::function<void()> action) { shell_action_ = std::move(action); }
    void set_shell_status(int status) { shell_status_ = status; }

    // --- backend --------------------------------------------------------
    void present(const video_frame& frame) override;
    void wait(int timeout_ms, wait_reason reason) override;
    std::uint64_t monotonic_ms() override { return monotonic_ms_; }
    std::int64_t wall_clock_seconds() override;
    std::int64_t wall_clock_ms() override;
    bool reports_lone_alt() override { return reports_lone_alt_; }
    // Plays a terminal that reports Alt only together with a key.
    void set_reports_lone_alt(bool reported) { reports_lone_alt_ = reported; }
    void speaker(bool on, int frequency_hz) override;
    void suspend() override { ++suspend_count_; }
    void resume() override { ++resume_count_; }
    int exec(const std::string& host_path, const std::vector<std::string>& argv) override;
    int shell(const std::string& shell_path) override;
    std::optional<std::uint8_t> captured_printer_status() override;
    bool capture_printer_byte(std::uint8_t byte) override;

  private:
    enum class event_kind { key, raw_key, hold, let_go, toggle, idle };
    struct event {
        event_kind kind;
        pc_key key = pc_key::none;
        bios_key raw{};
        std::uint64_t ms = 0;
    };
    void add_token(std::string_view token);
    void add_chord(std::string_view chord);
    void deliver(event& e);

    std::deque<event> events_;

    std::uint64_t monotonic_ms_ = 0;
    bool reports_lone_alt_ = true;
    std::int64_t wall_start_ = 1767258000; // 2026-01-01 09:00:00 UTC

    std::array<std::uint8_t, video_page_bytes> page_{};
    int cursor_column_ = 0, cursor_row_ = 0;
    std::uint8_t cursor_start_ = 6, cursor_end_ = 7;
    bool monochrome_ = false;
    std::size_t present_count_ = 0;

    std::vector<beep_record> beeps_;
    std::optional<beep_record> sounding_;
    std::string printer_bytes_;
    bool printer_ready_ = true;
    std::optional<std::size_t> printer_bytes_left_;
    bool host_printer_ = false;
    std::vector<exec_record> exec_calls_;
    std::vector<std::string> shell_calls_;
    int exec_result_ = 0;
    std::function<void()> shell_action_;
    int shell_status_ = 0;
    int suspend_count_ = 0, resume_count_ = 0;
};

} // namespace platform
