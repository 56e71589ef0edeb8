// The pseudo-terminal harness.
#include "harness/pty_terminal.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include "platform/terminal/code_page_437.hpp"

namespace e2e {

namespace {
// Serves as both user and group id when start drops root.
constexpr uid_t nobody_id = 65534;
}

// Functions libvterm calls back, with the pty_terminal given in start as user. That pointer is
// kept for the emulator's life, so the terminal must stay at its address once started.
struct vterm_callbacks {
    // Keys and terminal replies for the program. They are queued and written
    // as far as the pty takes them, so a program that is busy writing never
    // deadlocks the harness.
    static void output(const char* bytes, std::size_t size, void* user) {
        auto* self = static_cast<pty_terminal*>(user);
        // feed sets feeding_ while the emulator digests program output, so bytes made then are
        // replies and obey the reply delay. Everything else is a key press and goes straight to
        // the queue.
        if (self->feeding_) {
            self->hold_reply(std::string_view(bytes, size));
            return;
        }
        self->unsent_input_.append(bytes, size);
        self->flush_input();
    }
    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<pty_terminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean;
        if (prop == VTERM_PROP_ALTSCREEN) self->alternate_screen_ = value->boolean;
        // Nonzero accepts the change; libvterm does not store a property its callback refuses.
        return 1;
    }
    static int bell(void* user) {
        ++static_cast<pty_terminal*>(user)->bells_;
        return 1;
    }
};

namespace {

// Value initialisation leaves the other callbacks null, which libvterm skips.
VTermScreenCallbacks screen_callbacks() {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = vterm_callbacks::settermprop;
    callbacks.bell = vterm_callbacks::bell;
    return callbacks;
}
// libvterm keeps a pointer to this table rather than a copy, so it needs static lifetime.
const VTermScreenCallbacks the_callbacks = screen_callbacks();

using clock = std::chrono::steady_clock;

// Monotonic milliseconds, comparable just with other results of this function; the due times of
// held replies use them.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock::now().time_since_epoch())
        .count();
}

int remaining(clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Gives -1 for a default colour and for a direct RGB one. The default test comes first because
// libvterm marks a default with a flag beside an ordinary colour value.
int colour_index(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return -1;
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

// The counterpart of colour_index: a value as 0xRRGGBB for direct colours, nothing for default or
// indexed ones. Red 255, green 85, blue 0 gives 0xFF5500.
std::optional<std::uint32_t> colour_rgb(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return std::nullopt;
    if (!VTERM_COLOR_IS_RGB(&colour)) return std::nullopt;
    return (static_cast<std::uint32_t>(colour.rgb.red) << 16) |
           (static_cast<std::uint32_t>(colour.rgb.green) << 8) | colour.rgb.blue;
}

} // namespace

pty_terminal::pty_terminal() = default;

pty_terminal::~pty_terminal() {
    // A child already reaped by check_child is left alone, because its process id may belong to
    // another process by now. Otherwise the blocking waitpid after SIGKILL keeps a zombie from
    // staying behind.
    if (child_ > 0 && !exited_) {
        ::kill(child_, SIGKILL);
        int status;
        ::waitpid(child_, &status, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (vt_ != nullptr) vterm_free(vt_);
}

// Builds the emulator, then forks the program onto a new pty of the same size. False means that
// the fork failed; a program that cannot be executed still gives true and shows up later as an
// exit status. Call it once per object, as it overwrites the emulator, the descriptor and the
// child id.
bool pty_terminal::start(const launch_options& options) {
    kitty_ = options.kitty;
    reply_delay_ms_ = options.reply_delay_ms;
    translate_output_ = options.translate_output;
    vt_ = vterm_new(options.rows, options.columns);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, vterm_callbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &the_callbacks, this);
    // Without this libvterm refuses the switch to the alternate screen, and alternate_screen_
    // would never become true.
    vterm_screen_enable_altscreen(screen_, 1);
    // The reset follows the callbacks so that the initial properties, such as a visible cursor,
    // are reported to settermprop.
    vterm_screen_reset(screen_, 1);

    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    const pid_t pid = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid < 0) return false;
    // The child leaves this block by execv or _exit, so it never returns into the test runner. The
    // statuses tell the failures apart: 125 for dropping root, 126 for the working directory, 127
    // for the program itself.
    if (pid == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        // A UTF-8 terminal, as libvterm is one, unless a test says otherwise.
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_CTYPE");
        ::unsetenv("COLORTERM");
        ::unsetenv("XTERM_VERSION"); // a test run from an xterm gets its colour depth else
        ::unsetenv("NO_COLOR");
        // The test's changes follow the defaults above and can override them, TERM and LANG
        // included. A name in both lists ends up set, because removal comes first.
        for (const std::string& name : options.unset_environment) ::unsetenv(name.c_str());
        for (const auto& [name, value] : options.environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        if (!options.working_directory.empty() && ::chdir(options.working_directory.c_str()) != 0)
            ::_exit(126);
        // Groups go before the user id: after setuid the process would no longer have the right to
        // change them. The directory was entered earlier, with the original rights.
        if (options.drop_root && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody_id) != 0 || ::setuid(nobody_id) != 0))
            ::_exit(125);
        // The pointers borrow from options, which is enough because execv copies the strings.
        // execv searches no PATH, so program must be a usable path.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(options.program.c_str()));
        for (const std::string& a : options.arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(options.program.c_str(), argv.data());
        ::_exit(127);
    }
    // Close-on-exec on the master keeps programs started later from inheriting it, as their copy
    // would hold this pty open after hang_up. Non-blocking mode lets flush_input stop when the pty
    // is full instead of hanging.
    child_ = pid;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void pty_terminal::flush_input() {
    while (!unsent_input_.empty() && master_ >= 0) {
        const ssize_t n = ::write(master_, unsent_input_.data(), unsent_input_.size());
        if (n > 0) {
            // A write may take part of the queue; the rest stays in order, and pump tries again
            // when the pty has room.
            unsent_input_.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return; // full for now (EAGAIN), or gone
        }
    }
}

void pty_terminal::send(std::string_view bytes) {
    // Going through the callback applies the feeding_ test here too, so a kitty reply sent from
    // within feed is delayed or dropped like one from libvterm.
    vterm_callbacks::output(bytes.data(), bytes.size(), this);
}

void pty_terminal::hold_reply(std::string_view bytes) {
    // A negative delay stands for a terminal that never answers: the reply is dropped.
    if (reply_delay_ms_ < 0) return;
    if (reply_delay_ms_ == 0) {
        unsent_input_.append(bytes);
        flush_input();
        return;
    }
    // The delay is the same for every reply, so the list stays sorted by due time, which
    // release_due_replies relies on. Keys sent meanwhile are not held and overtake these replies.
    held_replies_.emplace_back(now_ms() + reply_delay_ms_, std::string(bytes));
}

void pty_terminal::release_due_replies() {
    const std::int64_t now = now_ms();
    std::size_t due = 0;
    // Stops at the first reply not yet due. With a delay of 50, replies made at 1000 and 1020 are
    // due at 1050 and 1070, so a call at 1060 releases just the first.
    while (due < held_replies_.size() && held_replies_[due].first <= now) {
        unsent_input_ += held_replies_[due].second;
        ++due;
    }
    if (due == 0) return;
    held_replies_.erase(held_replies_.begin(), held_replies_.begin() + static_cast<long>(due));
    flush_input();
}

// The program must have switched the protocol on: an empty stack or flags of 0 on top mean legacy
// keys, even in a kitty terminal.
bool pty_terminal::kitty_keys() const {
    return kitty_ && !kitty_stack_.empty() && kitty_stack_.back() != 0;
}

void pty_terminal::await_kitty_keys() {
    // A key sent before the program's first push would go out in the legacy encoding. The wait is
    // skipped when replies are delayed or dropped, and its result is ignored, so without a push by
    // the deadline the key is sent in legacy form.
    if (kitty_ && !kitty_pushed_once_ && reply_delay_ms_ == 0)
        wait_until([&] { return kitty_pushed_once_; });
}

void pty_terminal::send_kitty_event(std::string_view name, int modifiers, key_event event) {
    await_kitty_keys();
    // Encodes for kitty without asking whether the protocol is on; an unknown name sends nothing.
    if (const auto key = find_key(name)) send(kitty_sequence(*key, modifiers, event));
}

void pty_terminal::send_key(std::string_view name, int modifiers) {
    const auto key = find_key(name);
    if (!key) return;
    await_kitty_keys();
    if (!kitty_keys()) {
        if (key->is_modifier) return;
        // Uses the live emulator, unlike legacy_sequence, so keyboard modes set by the program,
        // such as application cursor keys, change the bytes. They reach the program through the
        // output callback.
        const auto vmod = static_cast<VTermModifier>(modifiers);
        if (key->character != 0)
            vterm_keyboard_unichar(vt_, key->character, vmod);
        else
            vterm_keyboard_key(vt_, static_cast<VTermKey>(key->vterm_key), vmod);
        return;
    }
    // A kitty terminal reports the modifier keys going down, the key, and the
    // modifiers coming up again, each with the modifier state of the moment.
    static constexpr std::pair<int, std::string_view> order[] = {
        {mod::ctrl, "LCtrl"}, {mod::alt, "LAlt"}, {mod::shift, "LShift"}};
    // Modifiers held at the moment. Ctrl+Shift sends LCtrl down with 4, LShift down with 5, the
    // key with 5, LCtrl up with 1 and LShift up with 0: a press includes its own bit, a release no
    // longer does.
    int held = 0;
    for (const auto& [bit, modifier] : order) {
        if (!(modifiers & bit)) continue;
        held |= bit;
        send_kitty_event(modifier, held, key_event::press);
    }
    send(kitty_sequence(*key, held, key_event::press));
    send(kitty_sequence(*key, held, key_event::release));
    for (const auto& [bit, modifier] : order) {
        if (!(modifiers & bit)) continue;
        held &= ~bit;
        send_kitty_event(modifier, held, key_event::release);
    }
}

void pty_terminal::type(std::string_view text) {
    await_kitty_keys();
    // Legacy text goes out as raw bytes in one piece; under kitty each character becomes its own
    // key events.
    if (!kitty_keys()) {
        send(text);
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        // The lead byte gives the character's length, so a multibyte character is sent as one key.
        // substr stops at the end of the text if the last character is incomplete.
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                                           : 4;
        const std::string_view one = text.substr(i, length);
        const bool upper = length == 1 && std::isupper(lead);
        // A capital is wrapped in shift events, as on a real keyboard. The letter's own shift bit
        // is added by kitty_sequence.
        if (upper) send_kitty_event("LShift", mod::shift, key_event::press);
        send_key(one);
        if (upper) send_kitty_event("LShift", mod::none, key_event::release);
        i += length;
    }
}

bool pty_terminal::tap_modifier(std::string_view name) {
    const auto key = find_key(name);
    await_kitty_keys();
    // False means nothing was sent: legacy keys cannot report a modifier alone, and the name must
    // be that of a modifier.
    if (!kitty_keys() || !key || !key->is_modifier) return false;
    send(kitty_sequence(*key, key->modifier_bit, key_event::press));
    send(kitty_sequence(*key, mod::none, key_event::release));
    return true;
}

// The kitty query CSI ? u is answered here, before libvterm sees the DA1 that
// follows it, so the program gets the replies in a kitty terminal's order. The
// flag stack follows push (CSI > f u), pop (CSI < n u) and set (CSI = f ; m u).
void pty_terminal::answer_kitty_queries(std::string_view data) {
    // A sequence may be split between two reads, such as ESC [ ? in one and u in the next, so the
    // unfinished end of the last read goes in front.
    std::string text = query_tail_ + std::string(data);
    query_tail_.clear();
    std::size_t at = 0;
    while ((at = text.find("\x1b[", at)) != std::string::npos) {
        std::size_t end = at + 2;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     std::strchr("?<>=;:", text[end]) != nullptr))
            ++end;
        if (end >= text.size()) {
            // The bytes ran out before a final byte. A short rest is kept for the next call; the
            // bound of 32 keeps the tail from growing on endless parameters.
            if (text.size() - at < 32) query_tail_ = text.substr(at);
            break;
        }
        // Sequences with other finals are passed over, and a bare CSI u has no kind and changes
        // nothing here. libvterm still gets all of them from feed.
        if (text[end] == 'u') {
            const std::string body = text.substr(at + 2, end - at - 2);
            const char kind = body.empty() ? 0 : body[0];
            // atoi stops at the first character that is not a digit, so "=5;1" gives 5. A missing
            // number gives 0.
            const int value = body.size() > 1 ? std::atoi(body.c_str() + 1) : 0;
            if (kind == '?') {
                const int flags = kitty_stack_.empty() ? 0 : kitty_stack_.back();
                const std::string reply = "\x1b[?" + std::to_string(flags) + "u";
                send(reply);
            } else if (kind == '>') {
                kitty_stack_.push_back(value);
                kitty_pushed_once_ = true;
            } else if (kind == '<') {
                // Without a number one entry is popped. A count above the stack's depth just
                // empties it.
                for (int n = body.size() > 1 ? value : 1; n > 0 && !kitty_stack_.empty(); --n)
                    kitty_stack_.pop_back();
            } else if (kind == '=') {
                // Setting flags before any push needs an entry to write to.
                if (kitty_stack_.empty()) kitty_stack_.push_back(0);
                kitty_stack_.back() = value;
            }
        }
        at = end;
    }
}

void pty_terminal::feed(const char* data, std::size_t size) {
    // Keeps the program's bytes as they came; translation below affects just what the emulator
    // shows, and the kitty queries are also read untranslated.
    output_.append(data, size);
    feeding_ = true; // what the terminal sends back now is its reply
    if (kitty_) answer_kitty_queries(std::string_view(data, size));
    if (translate_output_) {
        const std::string shown = translate_output_(std::string_view(data, size));
        vterm_input_write(vt_, shown.data(), shown.size());
    } else {
        vterm_input_write(vt_, data, size);
    }
    feeding_ = false;
}

void pty_terminal::check_child() {
    // A child can be reaped once, so later calls return here and exit_status_ keeps its value.
    if (exited_ || child_ <= 0) return;
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == child_) {
        exited_ = true;
        // Death by a signal is reported as a shell does it: SIGKILL, 9, gives 137.
        exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

// Reads what the program wrote within the time; false when nothing came.
bool pty_terminal::pump(int timeout_ms) {
    // After hang_up there is nothing to read. The short sleep, at most 10 ms, keeps waiting loops
    // from spinning while the child ends.
    if (master_ < 0) {
        check_child();
        if (!exited_) ::poll(nullptr, 0, std::min(timeout_ms, 10));
        return false;
    }
    release_due_replies();
    // Wake in time for the next held reply: with a timeout of 50 and a reply due in 20 ms, poll
    // waits 20.
    if (!held_replies_.empty())
        timeout_ms = std::min<int>(timeout_ms, static_cast<int>(std::max<std::int64_t>(
                                                   0, held_replies_.front().first - now_ms())));
    // Room for writing is asked about just when input is queued; an idle pty is nearly always
    // writable, and poll would return at once.
    const short wanted = static_cast<short>(POLLIN | (unsent_input_.empty() ? 0 : POLLOUT));
    pollfd p{master_, wanted, 0};
    const int ready = ::poll(&p, 1, timeout_ms);
    if (ready > 0 && (p.revents & POLLOUT)) flush_input();
    if (ready > 0 && (p.revents & POLLIN)) {
        char buffer[8192];
        // One read takes at most a buffer's worth, so callers that want everything repeat pump(0)
        // until it returns false.
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            feed(buffer, static_cast<std::size_t>(n));
            return true;
        }
    }
    // Reached when no bytes came, including the read error Linux gives once the program's side is
    // closed. Output still waiting is therefore read before this call notices the exit.
    check_child();
    return false;
}

bool pty_terminal::wait_until(const std::function<bool()>& condition, int deadline_ms) {
    const auto deadline = clock::now() + std::chrono::milliseconds(deadline_ms);
    for (;;) {
        // Drain first, so the condition sees the newest screen. It is tested before the deadline,
        // so even a deadline of 0 gives it one try.
        while (pump(0)) {
        }
        if (condition()) return true;
        if (remaining(deadline) == 0) return false;
        // After the program ended there is nothing more to wait for.
        check_child();
        // The last output may arrive between the drain and the exit. If this pump finds some, the
        // loop goes round again; otherwise the condition gets its final test.
        if (exited_ && !pump(0)) return condition();
        // Waits are cut to 50 ms because a condition may depend on things that cause no output,
        // such as a file disappearing.
        pump(std::min(remaining(deadline), 50));
    }
}

bool pty_terminal::wait_for_text(std::string_view text, int row, int deadline_ms) {
    return wait_until(
        [&] {
            // Rows count from 0, and a negative row searches the whole screen. Text that runs over
            // a line end is not found, since each row is searched by itself.
            if (row >= 0) return row_text(row).find(text) != std::string::npos;
            return screen_contains(text);
        },
        deadline_ms);
}

bool pty_terminal::wait_for_exit(int deadline_ms) {
    // Going through wait_until keeps the output drained, so a program blocked on a full pty can
    // finish and exit.
    return wait_until(
        [&] {
            check_child();
            return exited_;
        },
        deadline_ms);
}

void pty_terminal::pump_for(int milliseconds) {
    // Runs for the whole time, whether or not output comes, and returns no result.
    const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
    while (remaining(deadline) > 0) pump(remaining(deadline));
}

std::string pty_terminal::row_text(int row) const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    std::string line;
    for (int column = 0; column < columns; ++column) {
        // Zeroed first, because libvterm fills nothing for a position outside the screen. Such
        // cells have width 0 and are skipped, so a row out of range gives an empty string.
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
        if (c.width == 0) continue;
        // An unwritten cell holds no character; a space keeps the later text in place. Offsets in
        // the result are bytes, not columns: "═" takes three. Trailing blanks are cut below, so a
        // search text should not depend on them.
        if (c.chars[0] == 0) line += ' ';
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i)
            platform::terminal::append_utf8(line, c.chars[i]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string pty_terminal::screen_text() const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    std::string text;
    for (int row = 0; row < rows; ++row) text += row_text(row) + "\n";
    return text;
}

bool pty_terminal::screen_contains(std::string_view text) const {
    return find_row(text) >= 0;
}

int pty_terminal::find_row(std::string_view text) const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    // The topmost match wins. Every call reads the rows anew from the emulator.
    for (int row = 0; row < rows; ++row)
        if (row_text(row).find(text) != std::string::npos) return row;
    return -1;
}

screen_cell pty_terminal::cell(int column, int row) const {
    VTermScreenCell c{};
    // Callers give the column first, while VTermPos takes the row first.
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    screen_cell out;
    out.text.clear();
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i)
        platform::terminal::append_utf8(out.text, c.chars[i]);
    // An empty cell reads as a space, as in row_text.
    if (out.text.empty()) out.text = " ";
    // Index and RGB exclude each other, and a default colour sets neither. Colours are given as
    // stored: reverse is a separate flag and does not swap them.
    out.foreground = colour_index(c.fg, true);
    out.background = colour_index(c.bg, false);
    out.foreground_rgb = colour_rgb(c.fg, true);
    out.background_rgb = colour_rgb(c.bg, false);
    out.bold = c.attrs.bold;
    // libvterm numbers the underline styles; any of them counts as underlined.
    out.underline = c.attrs.underline != 0;
    out.blink = c.attrs.blink;
    out.reverse = c.attrs.reverse;
    return out;
}

int pty_terminal::cursor_column() const {
    VTermPos pos{};
    // Returns the emulator's existing state, not a new one. Positions count from 0.
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

int pty_terminal::cursor_row() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

termios pty_terminal::pty_modes() const {
    // Asking the master gives the modes of the program's side on Linux. They belong to the pty, so
    // they can still be read after the program ended, until hang_up closes the master.
    termios modes{};
    ::tcgetattr(master_, &modes);
    return modes;
}

bool pty_terminal::pty_in_raw_mode() const {
    const termios modes = pty_modes();
    // Raw here means neither line editing nor echo; other flags are not looked at.
    return !(modes.c_lflag & ICANON) && !(modes.c_lflag & ECHO);
}

void pty_terminal::resize(int columns, int rows) {
    // The emulator changes first: setting the pty's size makes the kernel send SIGWINCH, and the
    // redraw that follows must meet a screen of the new size.
    vterm_set_size(vt_, rows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

int count_rows(const pty_terminal& term, std::string_view text) {
    int count = 0;
    // Looks at the first 25 rows whatever the screen's height. A row with several matches counts
    // once.
    for (int row = 0; row < 25; ++row)
        if (term.row_text(row).find(text) != std::string::npos) ++count;
    return count;
}

void pty_terminal::hang_up() {
    // Closing the master is how a terminal disappears: the kernel sends SIGHUP to the session that
    // forkpty made the program lead. The -1 turns pump into waiting for the child and stops the
    // destructor from closing again. The emulator's screen stays readable.
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

long pty_terminal::cpu_ticks() const {
    const std::string path = "/proc/" + std::to_string(child_) + "/stat";
    FILE* file = std::fopen(path.c_str(), "r");
    // User plus system time in clock ticks, or -1 when it cannot be read, as when the child is
    // already reaped and its /proc entry gone.
    if (file == nullptr) return -1;
    // Zeroed and filled to one byte less than its size, so the string functions find an end.
    char buffer[1024] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    // Fields after the command name in parentheses: state is field 3, utime 14, stime 15.
    const char* p = std::strrchr(buffer, ')');
    // The last parenthesis is the one to use, because the command name may itself contain
    // parentheses or spaces.
    if (p == nullptr || n == 0) return -1;
    long utime = 0, stime = 0;
    // p + 2 steps over ") " to the state. The format skips it and the ten fields 4 to 13, and
    // sscanf counts just the two stored values.
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) !=
        2)
        return -1;
    return utime + stime;
}

void pty_terminal::signal(int sig) {
    // Signals the child process alone, not its group, and not once it is reaped, when the id could
    // belong to another process.
    if (child_ > 0 && !exited_) ::kill(child_, sig);
}

} // namespace e2e
