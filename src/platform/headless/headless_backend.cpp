/*
 * Plays the part of user, clock, screen and devices for a program run without a terminal. Script
 * calls turn tokens and characters into a queue of events, and key waits take events from its
 * front and change the BIOS key buffer, the shift flags or the virtual clock. That clock also
 * dates the beeps and supplies the wall time. Output travels the other way: presented frames
 * replace a stored page that the reading methods look at, while speaker, printer, exec and shell
 * calls are stored as records. Events queued before a key wait are what keep that wait from
 * throwing.
 */
#include "platform/headless/headless_backend.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/printer.hpp"
#include "platform/speaker.hpp"
#include "platform/timer.hpp"

namespace platform {
namespace {

std::string to_string(std::string_view s) {
    return std::string(s);
}

// Accepts only a complete run of decimal digits: a sign, a trailing character or a number too
// large for 64 bits fails, and the caller decides what the token means then.
bool parse_count(std::string_view digits, std::uint64_t& value) {
    if (digits.empty()) return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size();
}

pc_key modifier_key(std::string_view name) {
    const pc_key k = key_from_name(name);
    return modifier_bit(k) != 0 ? k : pc_key::none;
}

pc_key required_modifier(std::string_view name) {
    const pc_key k = modifier_key(name);
    if (k == pc_key::none) throw std::invalid_argument("not a modifier key: " + to_string(name));
    return k;
}

// Cells are two bytes, character then attribute, stored row by row. With 80 columns, column 3 of
// row 7 starts at 7 * 160 + 6 = 1126 and its attribute is at 1127. The range check also guards the
// callers that read the page.
std::size_t cell_offset(int column, int row) {
    if (column < 0 || column >= screen_columns || row < 0 || row >= screen_rows)
        throw std::out_of_range("cell outside the screen");
    return static_cast<std::size_t>(row * screen_columns * 2 + column * 2);
}

} // namespace

headless_backend::headless_backend(bool install_now) {
    if (install_now) install();
}

headless_backend::~headless_backend() {
    // Another backend may have been installed since, or this one never was; only the current one
    // may be removed.
    if (&current_backend() == this) set_backend(nullptr);
}

// Script, records and virtual clock stay as they are, so events may be queued before installing.
// The timer is resynchronised last, once this backend is the current one.
void headless_backend::install() {
    reset_video();
    clear_keyboard();
    reset_speaker();
    set_backend(this);
    resynchronise_timer();
}

// --- Script ---------------------------------------------------------------

headless_backend& headless_backend::type(std::string_view script) {
    std::size_t pos = 0;
    while (pos < script.size()) {
        if (script[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = script.find(' ', pos);
        if (end == std::string_view::npos) end = script.size();
        add_token(script.substr(pos, end - pos));
        pos = end;
    }
    return *this;
}

void headless_backend::add_token(std::string_view token) {
    const std::size_t star = token.rfind('*');
    std::uint64_t repeat = 0;
    // The last star counts and the rest is expanded again, so "Down*2*3" gives six presses and
    // "Down*0" none. A star in first place is no repeat, which lets "*" be typed as a character.
    if (star != std::string_view::npos && star > 0 && parse_count(token.substr(star + 1), repeat)) {
        for (std::uint64_t i = 0; i < repeat; ++i) add_token(token.substr(0, star));
        return;
    }
    if (token.substr(0, 5) == "wait:") {
        std::uint64_t ms = 0;
        if (!parse_count(token.substr(5), ms))
            throw std::invalid_argument("bad wait token: " + to_string(token));
        idle(ms);
        return;
    }
    // The length check leaves a lone "+" or "-" to be typed as a character. If no modifier name
    // follows the sign, the token goes on to add_chord.
    if (token.size() > 1 && (token[0] == '+' || token[0] == '-')) {
        if (modifier_key(token.substr(1)) != pc_key::none) {
            if (token[0] == '+')
                press(token.substr(1));
            else
                release(token.substr(1));
            return;
        }
    }
    add_chord(token);
}

void headless_backend::add_chord(std::string_view chord) {
    std::vector<pc_key> held;
    for (;;) {
        const std::size_t plus = chord.find('+');
        // A plus sign in first or last place is no separator. "Shift++" therefore splits into
        // Shift and "+", the second plus being the key itself.
        if (plus == std::string_view::npos || plus == 0 || plus + 1 >= chord.size()) break;
        const pc_key m = modifier_key(chord.substr(0, plus));
        if (m == pc_key::none) break;
        held.push_back(m);
        chord.remove_prefix(plus + 1);
    }
    pc_key k = key_from_name(chord);
    if (k == pc_key::none && chord.size() == 1) {
        // Without modifiers the character goes through text(), which applies the Shift it needs.
        // With modifiers only its key is taken, and the held ones decide the code.
        if (held.empty()) {
            text(chord);
            return;
        }
        if (auto typed = key_for_character(chord[0])) k = typed->key;
    }
    // Nothing has been queued for this chord yet, so a failure leaves no modifier stuck down.
    if (k == pc_key::none) throw std::invalid_argument("unknown key: " + to_string(chord));

    for (pc_key m : held) events_.push_back({event_kind::hold, m});
    if (modifier_bit(k) != 0 && held.empty()) {
        // A modifier alone: pressed and released with nothing in between.
        events_.push_back({event_kind::hold, k});
        // Two events make two waits: the program sees the flag set after the first and cleared
        // after the second.
        events_.push_back({event_kind::let_go, k});
    } else if (k == pc_key::caps_lock || k == pc_key::num_lock || k == pc_key::scroll_lock) {
        events_.push_back({event_kind::toggle, k});
    } else {
        events_.push_back({event_kind::key, k});
    }
    // Released in reverse order: Ctrl+Shift+Left queues Ctrl down, Shift down, Left, Shift up,
    // Ctrl up.
    for (auto m = held.rbegin(); m != held.rend(); ++m) events_.push_back({event_kind::let_go, *m});
}

headless_backend& headless_backend::text(std::string_view characters) {
    for (char ch : characters) {
        const auto typed = key_for_character(ch);
        if (!typed) {
            // No key on a US keyboard (control or code-page characters): the
            // character alone, as the BIOS delivers Alt+keypad codes.
            raw_key({0, static_cast<std::uint8_t>(ch)});
            continue;
        }
        // The code is fixed here, when the script is written, from the character's own Shift
        // alone; modifiers held or locks set at delivery do not alter it.
        const std::uint8_t flags = typed->shift ? shift_bit::left_shift : 0;
        if (auto code = enhanced_bios_key(typed->key, flags)) raw_key(*code);
    }
    return *this;
}

headless_backend& headless_backend::key(pc_key k) {
    events_.push_back({event_kind::key, k});
    return *this;
}

headless_backend& headless_backend::press(std::string_view modifier_name) {
    events_.push_back({event_kind::hold, required_modifier(modifier_name)});
    return *this;
}

headless_backend& headless_backend::release(std::string_view modifier_name) {
    events_.push_back({event_kind::let_go, required_modifier(modifier_name)});
    return *this;
}

headless_backend& headless_backend::raw_key(bios_key k) {
    event e{event_kind::raw_key};
    e.raw = k;
    events_.push_back(e);
    return *this;
}

headless_backend& headless_backend::idle(std::uint64_t ms) {
    event e{event_kind::idle};
    e.ms = ms;
    // A zero pause is dropped, since it would use up one key wait and deliver nothing.
    if (ms > 0) events_.push_back(e);
    return *this;
}

// Key events are translated only now, with the flags left by the events before them. This is how a
// "+Shift" token affects the keys in later tokens.
void headless_backend::deliver(event& e) {
    std::uint8_t flags = shift_flags();
    switch (e.kind) {
        case event_kind::key:
            if (auto code = enhanced_bios_key(e.key, flags)) push_key(*code);
            // The key is pushed with the flags as they were before it; a toggle it causes applies
            // from the next event on.
            set_shift_flags(static_cast<std::uint8_t>(flags ^ toggle_bit(e.key, flags)));
            break;
        case event_kind::raw_key:
            push_key(e.raw);
            break;
        case event_kind::hold:
            set_shift_flags(static_cast<std::uint8_t>(flags | modifier_bit(e.key)));
            break;
        case event_kind::let_go:
            set_shift_flags(static_cast<std::uint8_t>(flags & ~modifier_bit(e.key)));
            break;
        case event_kind::toggle:
            set_shift_flags(static_cast<std::uint8_t>(flags ^ toggle_bit(e.key, flags)));
            break;
        case event_kind::idle:
            break;
    }
}

// --- Clock ----------------------------------------------------------------

void headless_backend::set_wall_clock(std::int64_t epoch_seconds) {
    // Stores the wall time that belongs to monotonic 0. Setting T at 2500 ms stores T - 2, so the
    // clock reads T at once and goes on with the virtual time.
    wall_start_ = epoch_seconds - static_cast<std::int64_t>(monotonic_ms_ / 1000);
    resynchronise_timer();
}

std::int64_t headless_backend::wall_clock_seconds() {
    return wall_start_ + static_cast<std::int64_t>(monotonic_ms_ / 1000);
}

std::int64_t headless_backend::wall_clock_ms() {
    // Both parts come from the same monotonic count, so seconds and milliseconds roll over
    // together.
    return wall_clock_seconds() * 1000 + static_cast<std::int64_t>(monotonic_ms_ % 1000);
}

void headless_backend::wait(int timeout_ms, wait_reason reason) {
    const bool unlimited = timeout_ms < 0;
    const std::uint64_t timeout = timeout_ms > 0 ? static_cast<std::uint64_t>(timeout_ms) : 0;
    // Timer waits leave the queue alone and work with an empty script; a negative timeout moves
    // the clock by nothing.
    if (reason == wait_reason::timer) {
        monotonic_ms_ += timeout;
        return;
    }
    if (events_.empty()) throw script_exhausted();
    event& next = events_.front();
    if (next.kind == event_kind::idle) {
        // A pause is used up in steps: "wait:500" under timeouts of 200 ms takes 200, 200 and 100.
        // A timeout of 0 still counts as 1 ms, or a polling loop would never reach the end of the
        // pause. An unlimited wait takes all that is left.
        const std::uint64_t step =
            unlimited ? next.ms : std::min(std::max<std::uint64_t>(timeout, 1), next.ms);
        monotonic_ms_ += step;
        next.ms -= step;
        if (next.ms == 0) events_.pop_front();
        return;
    }
    // Copied before the pop, because the reference to the front of the queue is invalid
    // afterwards.
    event e = next;
    events_.pop_front();
    deliver(e);
}

// --- Screen ---------------------------------------------------------------

void headless_backend::present(const video_frame& frame) {
    // A frame without a page keeps the previous picture but still updates the cursor and the
    // count. A page given must hold at least video_page_bytes.
    if (frame.page != nullptr) std::memcpy(page_.data(), frame.page, page_.size());
    cursor_column_ = frame.cursor_column;
    cursor_row_ = frame.cursor_row;
    cursor_start_ = frame.cursor_start;
    cursor_end_ = frame.cursor_end;
    monochrome_ = frame.monochrome;
    ++present_count_;
}

std::string headless_backend::row_text(int row) const {
    std::string line(screen_columns, ' ');
    for (int x = 0; x < screen_columns; ++x) {
        const std::uint8_t ch = page_[cell_offset(x, row)];
        line[static_cast<std::size_t>(x)] = ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return line;
}

std::string headless_backend::screen_text() const {
    std::string all;
    for (int y = 0; y < screen_rows; ++y) {
        if (y > 0) all += '\n';
        all += row_text(y);
    }
    return all;
}

// Searches within single rows, so text that continues on the next row is not found.
bool headless_backend::screen_contains(std::string_view text) const {
    for (int y = 0; y < screen_rows; ++y)
        if (row_text(y).find(text) != std::string::npos) return true;
    return false;
}

std::uint8_t headless_backend::character(int column, int row) const {
    return page_[cell_offset(column, row)];
}

std::uint8_t headless_backend::attribute(int column, int row) const {
    return page_[cell_offset(column, row) + 1];
}

// --- Records --------------------------------------------------------------

void headless_backend::speaker(bool on, int frequency_hz) {
    // A tone is recorded when it ends, by switching off or by the next tone. On at 1000 ms and off
    // at 1200 gives one record of 200 ms; until then beeps() does not show it.
    if (sounding_) {
        sounding_->duration_ms = monotonic_ms_ - sounding_->start_ms;
        beeps_.push_back(*sounding_);
        sounding_.reset();
    }
    if (on) sounding_ = beep_record{frequency_hz, monotonic_ms_, 0};
}

int headless_backend::exec(const std::string& host_path, const std::vector<std::string>& argv) {
    // Read during the call, because exec_overlay puts the old value back when it is left, also by
    // the exception below.
    const char* shell = std::getenv("VORTAN_SHELL");
    exec_record call{host_path, argv, shell ? shell : ""};
    exec_calls_.push_back(call);
    // The call is already recorded, so exec_calls() has it after the throw too. Unlike a real
    // replacement, the exception runs the destructors on its way out.
    if (exec_result_ == 0) throw program_replaced(std::move(call));
    return exec_result_;
}

int headless_backend::shell(const std::string& shell_path) {
    shell_calls_.push_back(shell_path);
    // Runs while the caller still has the terminal handed over, so it can change files or state as
    // a user in the shell would.
    if (shell_action_) shell_action_();
    return shell_status_;
}

std::optional<std::uint8_t> headless_backend::captured_printer_status() {
    if (host_printer_) return std::nullopt;
    // Without a limit only the ready setting counts. After fail_printer_after(3) the status stays
    // ready until three bytes are captured, then reports out of paper.
    const bool ready = printer_ready_ && (!printer_bytes_left_ || *printer_bytes_left_ > 0);
    if (ready) return static_cast<std::uint8_t>(printer_bit::selected | printer_bit::not_busy);
    return static_cast<std::uint8_t>(printer_bit::io_error | printer_bit::out_of_paper);
}

bool headless_backend::capture_printer_byte(std::uint8_t byte) {
    if (host_printer_) return false;
    printer_bytes_ += static_cast<char>(byte);
    // The byte is recorded whatever the status says. The count stops at 0, as an unsigned value
    // would wrap to a huge one and make the printer ready again.
    if (printer_bytes_left_ && *printer_bytes_left_ > 0) --*printer_bytes_left_;
    return true;
}

// Script, clock, last screen and printer settings survive. A tone still sounding is forgotten, so
// switching it off later records nothing.
void headless_backend::clear_records() {
    beeps_.clear();
    sounding_.reset();
    printer_bytes_.clear();
    exec_calls_.clear();
    shell_calls_.clear();
    suspend_count_ = resume_count_ = 0;
    present_count_ = 0;
}

} // namespace platform
