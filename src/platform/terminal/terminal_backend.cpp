// The terminal backend: presents frames, waits for input without spinning,
// turns it into BIOS keys and shift flags, and hands the terminal over to
// other programs and back.
#include "platform/terminal/terminal_backend.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#if defined(__linux__)
#include <linux/tiocl.h>
#endif

#include "platform/backend.hpp"
#include "platform/dos.hpp"
#include "platform/host_process.hpp"
#include "platform/keyboard.hpp"
#include "platform/speaker.hpp"
#include "platform/terminal/console_keyboards.hpp"
#include "platform/terminal/input_decoder.hpp"
#include "platform/terminal/key_translation.hpp"
#include "platform/terminal/renderer.hpp"
#include "platform/terminal/terminal_queries.hpp"
#include "platform/terminal/terminal_session.hpp"
#include "platform/terminal/terminal_signals.hpp"
#include "platform/terminal/terminfo.hpp"
#include "platform/video.hpp"

namespace platform::terminal {
namespace {

constexpr int drain_deadline_ms = 200;
// How long an unanswered start-up query keeps the screens from telling of
// Ctrl+Space: a kitty terminal answers well within it, so its screens never
// show the hint, not even for a moment.
constexpr std::int64_t answer_grace_ms = 300;
// How often the console's shift state is read where its keyboards cannot be
// watched: often enough to see a quick tap of Alt; while another console is
// on the screen, only often enough to notice coming back.
constexpr int console_poll_ms = 20;
constexpr int console_behind_poll_ms = 250;

void default_hangup() {
    const int sig = session.hangup_signal != 0 ? session.hangup_signal : SIGHUP;
    end_at_once_from_now(); // nothing to keep
    close_terminal();
    std::exit(128 + sig);
}

// What the backend keeps between calls.
struct backend_state {
    renderer_state renderer;
    input_decoder decoder;
    key_translator translator;
    std::deque<keyboard_action> actions;
    std::chrono::steady_clock::time_point escape_deadline{};
    // The last frame, to redraw it on a size change while the program waits.
    std::array<std::uint8_t, video_page_bytes> page{};
    video_frame frame{};
    bool have_frame = false;
    int columns = 80, rows = 25;
    bool showing_notice = false;
    bool dropped_keys = false; // keys came while only the notice showed
    bool speaker_sounding = false;
    hangup_handler on_hangup = default_hangup;
    bool serving_hangup = false;    // the handler runs (and may wait for a key)
    std::int64_t query_sent_ms = 0; // monotonic, when the capability query went out
    bool query_held = false;        // the query waits to go out with the first frame
    bool terminfo_pending = false;  // its entry is still to be read for REP
    console_keyboards keyboards;    // on the Linux console, when they can be read
    int console_number = 0;         // the virtual console's (tty1 is 1), 0 when unknown
    std::vector<pollfd> polls;      // kept between waits to spare the allocation

    // Member by member: assigning a whole fresh value made GCC's optimiser
    // warn about the decoder's string as if it were uninitialised.
    void reset() {
        renderer.reset();
        decoder.reset();
        translator.reset();
        actions.clear();
        escape_deadline = {};
        page.fill(0);
        frame = video_frame{};
        have_frame = false;
        columns = 80;
        rows = 25;
        showing_notice = false;
        dropped_keys = false;
        speaker_sounding = false;
        on_hangup = default_hangup;
        serving_hangup = false;
        query_sent_ms = 0;
        query_held = false;
        terminfo_pending = false;
        close_console_keyboards(keyboards);
        console_number = 0;
        polls.clear();
    }
};
backend_state state;

std::int64_t clock_ms(clockid_t clock) {
    timespec ts{};
    ::clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void write_all_output(const char* bytes, std::size_t size) {
    if (!write_all(session.output_fd, bytes, size) && errno == EIO) note_terminal_gone();
}

// The first output after open_terminal carries the enter sequence and the
// capability query before it: one write, so the title comes as soon as it can.
// (A stop and continue before it has sent the enter sequence already.)
void write_first_output(const std::string& bytes) {
    std::string first;
    if (session.enter_held) first.assign(session.enter.bytes, session.enter.length);
    if (state.query_held) first += capability_query;
    first += bytes;
    session.enter_held = 0;
    write_all_output(first.data(), first.size());
    if (state.query_held) state.query_sent_ms = clock_ms(CLOCK_MONOTONIC);
    state.query_held = false;
}

void write_output(const std::string& bytes) {
    if (bytes.empty() || session.hung_up || !session.taken) return;
    if (session.enter_held || state.query_held)
        write_first_output(bytes);
    else
        write_all_output(bytes.data(), bytes.size());
}

// The program's screen does not fit: only the size notice is on the terminal.
bool only_the_notice_shows() {
    return state.have_frame && (state.columns < 80 || state.rows < 25);
}

void draw_current() {
    if (!state.have_frame) return;
    if (only_the_notice_shows()) {
        if (!state.showing_notice)
            write_output(render_size_notice(state.renderer, state.columns, state.rows));
        state.showing_notice = true;
        return;
    }
    state.showing_notice = false;
    state.frame.page = state.page.data();
    write_output(render_frame(state.renderer, state.frame));
}

void refresh_size() {
    int columns = 0, rows = 0;
    terminal_size(columns, rows);
    if (columns == 0 || rows == 0) columns = 80, rows = 25; // unknown: assume it fits
    if (columns != state.columns || rows != state.rows) state.showing_notice = false;
    state.columns = columns;
    state.rows = rows;
}

void redraw_everything() {
    refresh_size();
    invalidate(state.renderer);
    state.showing_notice = false;
    draw_current();
}

// The terminal speaks the kitty protocol: push its flags and take the
// modifier keys' own reports from now on. Keys already decoded in the legacy
// form stay as they were; those after the push come in the kitty form.
void switch_to_kitty_protocol() {
    session.kitty = true;
    prepare_sequences();
    if (session.taken && !session.hung_up) {
        const std::string push = "\x1b[>" + std::to_string(kitty_flags_pushed) + "u";
        write_all(session.output_fd, push.data(), push.size());
    }
    state.translator.exact_modifiers = true;
    state.translator.held_keys = 0;
}

void take_query_answer(const terminal_event& e) {
    if (!session.query_pending) return; // an answer to nobody's question
    if (e.what == terminal_event::kind::kitty_flags) {
        session.kitty_answered = true;
        return;
    }
    session.query_pending = false;
    if (session.kitty_answered) switch_to_kitty_protocol();
}

void translate_all(const std::vector<terminal_event>& events) {
    for (const terminal_event& e : events) {
        if (e.what == terminal_event::kind::kitty_flags ||
            e.what == terminal_event::kind::device_attrs)
            take_query_answer(e);
        else
            translate_event(state.translator, e, state.actions);
    }
}

// Asks what the terminal can do; the title is drawn meanwhile in the legacy
// keyboard mode, and the answers switch the mode when they come.
void ask_capabilities() {
    session.kitty_answered = false;
    if (session.enter_held) {
        session.query_pending = state.query_held = true; // goes out with the first frame
        return;
    }
    session.query_pending = send_capability_query();
    state.query_sent_ms = clock_ms(CLOCK_MONOTONIC);
}

// Milliseconds left of the grace for the query's answer; 0 when it is over
// or the answer came. A query not out yet has it all.
std::int64_t answer_grace_left() {
    if (!session.query_pending) return 0;
    if (state.query_held) return answer_grace_ms;
    const std::int64_t left = state.query_sent_ms + answer_grace_ms - clock_ms(CLOCK_MONOTONIC);
    return left > 0 ? left : 0;
}

// The keyboard's shift state is the same for every console: while another
// one is on the screen, its keys are not the program's (Alt tapped there
// would open the menu bar here).
void read_console_modifiers() {
#if defined(__linux__)
    if (!session.linux_console || !console_in_front(session.input_fd, state.console_number)) return;
    char arg = TIOCL_GETSHIFTSTATE;
    if (::ioctl(session.input_fd, TIOCLINUX, &arg) != 0) return;
    std::uint8_t flags = 0;
    if (arg & 0x01) flags |= shift_bit::left_shift;
    if (arg & 0x04) flags |= shift_bit::ctrl;
    if (arg & 0x08) flags |= shift_bit::alt;
    set_console_modifiers(state.translator, flags, state.actions);
#endif
}

bool probe_linux_console() {
#if defined(__linux__)
    char arg = TIOCL_GETSHIFTSTATE;
    return ::ioctl(session.input_fd, TIOCLINUX, &arg) == 0;
#else
    return false;
#endif
}

void read_input() {
    std::uint8_t buffer[4096];
    const ssize_t n = ::read(session.input_fd, buffer, sizeof buffer);
    if (n > 0) {
        std::vector<terminal_event> events;
        decode_bytes(state.decoder, buffer, static_cast<std::size_t>(n), events);
        translate_all(events);
        if (decoder_pending(state.decoder))
            state.escape_deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(escape_timeout_ms);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        note_terminal_gone(); // end of input or EIO: the terminal is gone
    }
}

void drain_wake_pipe() {
    char buffer[64];
    while (::read(session.wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

void serve_signals() {
    if (session.resized || session.continued) {
        session.resized = 0;
        session.continued = 0;
        redraw_everything();
    }
    // A handler that returns is asked again at the next wait.
    if (session.hangup_signal != 0 && !state.serving_hangup) {
        state.serving_hangup = true;
        state.on_hangup();
        state.serving_hangup = false;
    }
}

// The poll's timeout: the caller's (negative: none), shortened to the end of
// a pending lone Esc and, on the Linux console whose keyboards cannot be
// watched, to its next shift-state read.
int poll_timeout(int timeout_ms) {
    int timeout = timeout_ms;
    const auto shorten = [&timeout](int limit) {
        timeout = timeout < 0 ? limit : std::min(timeout, limit);
    };
    if (decoder_pending(state.decoder)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              state.escape_deadline - std::chrono::steady_clock::now())
                              .count();
        shorten(left > 0 ? static_cast<int>(left) : 0);
    }
    if (session.linux_console && !watching_keyboards(state.keyboards))
        shorten(console_in_front(session.input_fd, state.console_number) ? console_poll_ms
                                                                         : console_behind_poll_ms);
    // The end of the grace changes what the screens say of the lone Alt.
    if (const std::int64_t grace = answer_grace_left(); grace > 0) shorten(static_cast<int>(grace));
    return timeout;
}

void wait_for_input(int timeout_ms) {
    std::vector<pollfd>& fds = state.polls;
    fds.assign(
        {{session.hung_up ? -1 : session.input_fd, POLLIN, 0}, {session.wake_pipe[0], POLLIN, 0}});
    add_keyboard_polls(state.keyboards, fds);
    const int ready = ::poll(fds.data(), fds.size(), poll_timeout(timeout_ms));
    if (ready > 0) serve_keyboard_polls(state.keyboards, fds.data() + 2, fds.size() - 2);
    // The console's own shift state first: a modifier still held then needs
    // no playing around the key that came with it.
    read_console_modifiers();
    if (ready > 0) {
        if (fds[1].revents & POLLIN) drain_wake_pipe();
        if (fds[0].revents & POLLIN) {
            read_input();
        } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            note_terminal_gone();
        }
    }
    if (decoder_pending(state.decoder) &&
        std::chrono::steady_clock::now() >= state.escape_deadline) {
        std::vector<terminal_event> events;
        decode_timeout(state.decoder, events);
        translate_all(events);
    }
}

// While only the size notice shows, keys would act on a screen nobody sees
// (Shift+F10 deleting a channel): they are dropped with a bell, which says at
// once that nothing happened, and the modifier changes with them. Queued keys
// would act later all the same, on whatever screen they happen to meet.
void drop_unseen_keys() {
    if (state.actions.empty()) return;
    const bool any_key =
        std::any_of(state.actions.begin(), state.actions.end(), [](const keyboard_action& a) {
            return a.what == keyboard_action::kind::push_key;
        });
    state.actions.clear();
    state.dropped_keys = true;
    if (any_key && platform::speaker_audible()) write_output("\a");
}

// Modifier keys that went down or up unseen: the program starts again from
// none held; the lock states stay.
void forget_held_modifiers() {
    const std::uint8_t locks =
        state.translator.flags &
        (shift_bit::num_lock | shift_bit::caps_lock | shift_bit::scroll_lock | shift_bit::insert);
    const bool exact = state.translator.exact_modifiers;
    state.translator.reset();
    state.translator.flags = locks;
    state.translator.exact_modifiers = exact;
    platform::set_shift_flags(locks);
}

void hold_keys_while_unseen() {
    if (only_the_notice_shows()) {
        drop_unseen_keys();
    } else if (state.dropped_keys) {
        state.dropped_keys = false; // the screen fits again
        forget_held_modifiers();
    }
}

// Gives the terminal back for another program (or for good).
void leave_terminal() {
    if (!session.taken) return;
    if (session.enter_held) { // never entered: nothing to undo but the modes
        give_back_terminal();
        state.query_held = false;
        return;
    }
    if (!session.hung_up) {
        write_all(session.output_fd, session.leave.bytes, session.leave.length);
        session.taken = false;
        // Still in raw mode, so that the replies can be read and dropped.
        drain_terminal_replies(drain_deadline_ms);
        ::tcsetattr(session.input_fd, TCSANOW, &session.saved);
    }
    session.taken = false;
    session.modes_raw = false;
}

void enter_terminal() {
    take_terminal();
    // An answer still out when the terminal was given back went to the drain.
    if (session.query_pending) ask_capabilities();
    state.decoder.reset();
    state.actions.clear();
    forget_held_modifiers();
    redraw_everything();
}

std::string terminal_name() {
    const char* term = std::getenv("TERM");
    return term != nullptr ? term : "";
}

// The colours from the environment, or from the terminfo entry where the
// environment does not tell. An entry read only for its REP waits until the
// first frame is out (that frame goes without REP).
void choose_rendering() {
    const char* colorterm = std::getenv("COLORTERM");
    const char* xterm_version = std::getenv("XTERM_VERSION");
    const std::string term = terminal_name();
    state.renderer.depth = choose_colour_depth(colorterm, term.c_str(), -1, xterm_version);
    state.renderer.repeat_char = false;
    state.terminfo_pending = state.renderer.depth != colour_depth::ansi16;
    if (state.terminfo_pending) return;
    const auto terminfo = read_terminfo(term);
    if (!terminfo) return;
    state.renderer.depth =
        choose_colour_depth(colorterm, term.c_str(), terminfo->colours, xterm_version);
    state.renderer.repeat_char = terminfo->repeat_char;
}

void read_terminfo_for_repeat() {
    if (!state.terminfo_pending) return;
    state.terminfo_pending = false;
    const auto terminfo = read_terminfo(terminal_name());
    state.renderer.repeat_char = terminfo && terminfo->repeat_char;
}

class terminal_backend final : public backend {
  public:
    void present(const video_frame& frame) override {
        if (frame.page == nullptr) return;
        std::copy(frame.page, frame.page + video_page_bytes, state.page.begin());
        state.frame = frame;
        state.frame.page = state.page.data();
        state.have_frame = true;
        draw_current();
        read_terminfo_for_repeat();
    }

    void wait(int timeout_ms, wait_reason reason) override {
        serve_signals();
        hold_keys_while_unseen();
        // Keys already decoded come first, one round per wait, so that the
        // program sees every shift-flag change on its own.
        if (reason == wait_reason::key && apply_next_round(state.actions)) return;
        wait_for_input(timeout_ms);
        serve_signals();
        hold_keys_while_unseen();
        if (reason == wait_reason::key) apply_next_round(state.actions);
    }

    std::uint64_t monotonic_ms() override {
        return static_cast<std::uint64_t>(clock_ms(CLOCK_MONOTONIC));
    }
    // Seconds from the same clock as the milliseconds (time() may lag behind
    // by a tick), so that a wake at the change of second sees it changed.
    std::int64_t wall_clock_seconds() override { return clock_ms(CLOCK_REALTIME) / 1000; }
    std::int64_t wall_clock_ms() override { return clock_ms(CLOCK_REALTIME); }

    bool reports_lone_alt() override {
        return session.kitty || session.linux_console || answer_grace_left() > 0;
    }

    void speaker(bool on, int) override {
        if (on && !state.speaker_sounding) write_output("\a");
        state.speaker_sounding = on;
    }

    void suspend() override { leave_terminal(); }
    void resume() override { enter_terminal(); }

    int exec(const std::string& host_path, const std::vector<std::string>& argv) override {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        if (args.empty()) args.push_back(const_cast<char*>(host_path.c_str()));
        args.push_back(nullptr);
        leave_terminal();
        remove_signal_handlers();
        ::execv(host_path.c_str(), args.data());
        const int error = errno;
        install_signal_handlers();
        enter_terminal();
        return error == ENOENT   ? dos_error::file_not_found
               : error == EACCES ? dos_error::access_denied
                                 : dos_error::general_failure;
    }

    int shell(const std::string& shell_path) override {
        leave_terminal();
        // The program's last frame (the notice over the shell) stays on the
        // screen the shell gets, with the shell starting at the cursor.
        if (state.have_frame && !session.hung_up) {
            refresh_size();
            const std::string text =
                render_handover_text(state.frame, state.rows, state.renderer.glyphs);
            write_all(session.output_fd, text.data(), text.size());
        }
        const int status = host_run_shell(shell_path);
        enter_terminal();
        return status;
    }
};
terminal_backend the_backend;

// The user's locale (LC_ALL, LC_CTYPE, LANG) decides how characters reach the
// terminal, as for every program; the program's own character handling stays
// in the locale it had. (setlocale rather than newlocale: glibc's newlocale
// leaks its search path when LOCPATH is set.)
bool locale_is_utf8() {
    const char* current = ::setlocale(LC_CTYPE, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    bool utf8 = false;
    if (::setlocale(LC_CTYPE, "") != nullptr) {
        const std::string codeset = ::nl_langinfo(CODESET);
        utf8 = codeset == "UTF-8" || codeset == "utf8";
    }
    ::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

bool make_wake_pipe() {
    return ::pipe2(session.wake_pipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

termios raw_mode(const termios& cooked) {
    termios raw = cooked;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

} // namespace

bool open_terminal() {
    if (session.open) return true;
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    const hangup_handler handler = state.on_hangup; // may be set before opening
    session.reset();
    state.reset();
    state.on_hangup = handler;
    session.input_fd = STDIN_FILENO;
    session.output_fd = STDOUT_FILENO;
    if (::tcgetattr(session.input_fd, &session.saved) != 0 || !make_wake_pipe()) return false;
    session.raw = raw_mode(session.saved);
    session.open = true;

    state.renderer.glyphs = locale_is_utf8() ? glyph_set::utf8 : glyph_set::ascii_graphics;
    session.line_graphics = state.renderer.glyphs == glyph_set::ascii_graphics;
    choose_rendering();

    prepare_sequences();
    install_signal_handlers();
    session.enter_held = 1;
    take_terminal();
    ask_capabilities();
    session.linux_console = probe_linux_console();
    if (session.linux_console) {
        state.console_number = virtual_console_number(session.input_fd);
        open_console_keyboards(state.keyboards, "/dev/input");
    }
    state.translator.exact_modifiers = session.kitty;
    platform::set_shift_flags(state.translator.flags);
    refresh_size();
    platform::set_backend(&the_backend);
    return true;
}

void close_terminal() {
    if (!session.open) return;
    platform::set_backend(nullptr);
    leave_terminal();
    remove_signal_handlers();
    close_console_keyboards(state.keyboards);
    for (int& fd : session.wake_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    session.open = false;
}

void set_hangup_handler(hangup_handler handler) {
    state.on_hangup = handler != nullptr ? handler : default_hangup;
}

int hangup_signal() {
    return session.hangup_signal;
}
bool kitty_protocol_active() {
    return session.open && session.kitty;
}
bool linux_console() {
    return session.open && session.linux_console;
}

} // namespace platform::terminal
