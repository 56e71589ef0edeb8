// The host side of the emulated PC. The platform services above talk to exactly
// one backend: the terminal (the product) or the headless one (tests, scripts).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What is on the screen: the video page plus the BIOS cursor and adapter state.
struct video_frame {
    const std::uint8_t* page = nullptr; // 4096 bytes; cells in the first 4000
    int cursor_column = 0, cursor_row = 0;
    std::uint8_t cursor_start = 6, cursor_end = 7; // start bit 5 set = hidden
    bool monochrome = false;
    bool blink = true; // attribute bit 7 blinks (else: bright background)
};

enum class wait_reason {
    key,   // the program polls for a key (key_waiting found none)
    timer, // the program waits for a timer tick (beep, delay)
};

class backend {
  public:
    virtual ~backend() = default;

    // Shows the frame (the backend keeps what it needs to diff the next one).
    virtual void present(const video_frame& frame) = 0;
    // Blocks for at most timeout_ms (a negative timeout: no limit), or until
    // input arrives, which the backend decodes and hands to push_key /
    // set_shift_flags. The headless backend advances its virtual clock
    // instead, and throws when a key is awaited after its script has run out.
    virtual void wait(int timeout_ms, wait_reason reason) = 0;
    // Milliseconds of a monotonic clock (virtual in the headless backend).
    virtual std::uint64_t monotonic_ms() = 0;
    // Seconds since the epoch for the DOS date and time (virtual when headless).
    virtual std::int64_t wall_clock_seconds() = 0;
    // The same in milliseconds, for waking exactly when the second changes.
    virtual std::int64_t wall_clock_ms() { return wall_clock_seconds() * 1000; }

    // Whether the keyboard reports Alt pressed and released alone (a legacy
    // terminal reports Alt only with a key; the user taps Ctrl+Space then).
    // May change while the program waits, when the terminal's answer comes.
    virtual bool reports_lone_alt() { return true; }

    // Speaker gate switched on or off at the given tone.
    virtual void speaker(bool on, int frequency_hz) = 0;

    // Gives the terminal back to the host (DOS shell, program start) and takes it
    // again afterwards; the next present redraws everything.
    virtual void suspend() = 0;
    virtual void resume() = 0;

    // Program start by overlay and the command processor. The terminal backend
    // restores the terminal and calls execv / runs the shell; the headless one
    // records the call. exec returns only on failure (DOS error code); shell
    // returns the shell's exit status or command_processor_not_started (dos.hpp).
    virtual int exec(const std::string& host_path, const std::vector<std::string>& argv) = 0;
    virtual int shell(const std::string& shell_path) = 0;

    // The printer port, when a backend wants to capture it (headless): a status
    // byte (printer_bit::...) replaces the configured destination's, and
    // capture_printer_byte returning true takes the byte instead of it.
    virtual std::optional<std::uint8_t> captured_printer_status() { return std::nullopt; }
    virtual bool capture_printer_byte(std::uint8_t) { return false; }
};

// The backend in use; none installed (or nullptr) means a null backend that
// shows nothing, never delivers a key, waits in real time and runs programs
// and the shell directly on the host.
void set_backend(backend* b);
backend& current_backend();

// The terminal belongs to the program while a backend is installed and has
// not been suspended; console output then lands in the video page. The DOS
// shell and program start hand it over and take it back through these.
bool terminal_is_ours();
void hand_over_terminal(); // backend suspend()
void take_back_terminal(); // backend resume()

} // namespace platform
