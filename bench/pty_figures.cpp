// vortan-bench-pty PROGRAM REFERENCE
//
// Figures of the real binary in a pseudo-terminal behind libvterm:
//  - idle CPU: on the main screen, 10 s without input, CPU time / wall time;
//  - idle wake-ups a second on the title screen, the main screen and a help
//    page: the times the program went to sleep again (voluntary context
//    switches) over some seconds without input;
//  - start to first frame: exec to the title screen on the emulated screen,
//    against a minimal ncurses program drawing one screen, started the same
//    way in the same run (medians of interleaved runs); with a terminal that
//    answers at once, one that answers 50 ms late and one that never does.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "harness/pty_terminal.hpp"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

constexpr int start_runs = 41; // odd, for the median; the figures are a few ms and vary
constexpr int idle_seconds = 10;
constexpr int wakeup_seconds = 5;

e2e::launch_options options_for(const std::string& program, const fs::path& home) {
    e2e::launch_options options;
    options.program = program;
    options.working_directory = home.string();
    options.environment = {{"TERM", "xterm-256color"},
                           {"HOME", home.string()},
                           {"XDG_DATA_HOME", (home / "data").string()}};
    return options;
}

double milliseconds_to_text(const e2e::launch_options& options, const char* text) {
    e2e::pty_terminal term;
    const auto start = clock_type::now();
    if (!term.start(options) || !term.wait_for_text(text)) {
        std::fprintf(stderr, "vortan-bench-pty: %s did not show \"%s\":\n%s\n",
                     options.program.c_str(), text, term.screen_text().c_str());
        return -1;
    }
    const auto end = clock_type::now();
    term.signal(SIGKILL);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CPU time of a process in nanoseconds, from the scheduler's account (finer
// than the clock ticks of /proc/PID/stat, which would show an idle program as
// exactly zero).
double cpu_seconds(int pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/schedstat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return -1;
    unsigned long long on_cpu_ns = 0;
    const bool ok = std::fscanf(file, "%llu", &on_cpu_ns) == 1;
    std::fclose(file);
    return ok ? static_cast<double>(on_cpu_ns) / 1e9 : -1;
}

// How often the program went to sleep, from the kernel's account.
long voluntary_switches(int pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return -1;
    char line[256];
    long switches = -1;
    while (std::fgets(line, sizeof line, file) != nullptr)
        if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &switches) == 1) break;
    std::fclose(file);
    return switches;
}

double wakeups_per_second(e2e::pty_terminal& term) {
    term.pump_for(1500); // the screen settles (the answer to the query, the first blink)
    const long before = voluntary_switches(term.pid());
    const auto start = clock_type::now();
    term.pump_for(wakeup_seconds * 1000);
    const double wall = std::chrono::duration<double>(clock_type::now() - start).count();
    const long after = voluntary_switches(term.pid());
    if (before < 0 || after < 0) return -1;
    return static_cast<double>(after - before) / wall;
}

struct wakeup_figures {
    double title = -1, main_screen = -1, help_page = -1;
};

wakeup_figures idle_wakeups(const e2e::launch_options& options) {
    wakeup_figures figures;
    e2e::pty_terminal term;
    if (!term.start(options) || !term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE"))
        return figures;
    figures.title = wakeups_per_second(term);
    term.send_key("Enter");
    if (!term.wait_for_text("FREQ (MHz)")) return figures;
    figures.main_screen = wakeups_per_second(term);
    term.send_key("F1");
    if (!term.wait_for_text("The frequency the channel receives on")) return figures;
    figures.help_page = wakeups_per_second(term);
    term.signal(SIGKILL);
    return figures;
}

double idle_cpu_percent(const e2e::launch_options& options) {
    e2e::pty_terminal term;
    if (!term.start(options) || !term.wait_for_text("VORTAN RADIO PROGRAMMING SOFTWARE")) return -1;
    term.send_key("Enter");
    if (!term.wait_for_text("FREQ (MHz)")) return -1;
    term.pump_for(500);
    const double before = cpu_seconds(term.pid());
    const auto start = clock_type::now();
    term.pump_for(idle_seconds * 1000);
    const double wall = std::chrono::duration<double>(clock_type::now() - start).count();
    const double after = cpu_seconds(term.pid());
    term.signal(SIGKILL);
    if (before < 0 || after < 0) return -1;
    const double cpu = after - before;
    return 100.0 * cpu / wall;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: vortan-bench-pty PROGRAM NCURSES_REFERENCE\n", stderr);
        return 2;
    }
    char pattern[] = "/tmp/vortan-bench-XXXXXX";
    const fs::path home = ::mkdtemp(pattern);
    const auto ours = options_for(argv[1], home);
    const auto reference = options_for(argv[2], home);

    // A first start fills the drive store; the timed runs are later starts.
    milliseconds_to_text(ours, "VORTAN RADIO PROGRAMMING SOFTWARE");
    // Ours and the reference run in turns, and the ratio is the median of the
    // ratios of each pair: the two runs of a pair meet the same machine, so a
    // busy moment changes both and not the figure.
    struct start_figures {
        double ours = -1, reference = -1, ratio = -1;
    };
    const auto start_times = [&](int reply_delay_ms) {
        auto our_options = ours, reference_options = reference;
        our_options.reply_delay_ms = reference_options.reply_delay_ms = reply_delay_ms;
        std::vector<double> our_times, reference_times, ratios;
        for (int i = 0; i < start_runs; ++i) {
            const double our_time =
                milliseconds_to_text(our_options, "VORTAN RADIO PROGRAMMING SOFTWARE");
            const double reference_time =
                milliseconds_to_text(reference_options, "VORTAN RADIO PROGRAMMING SOFTWARE");
            if (our_time < 0 || reference_time <= 0) return start_figures{};
            our_times.push_back(our_time);
            reference_times.push_back(reference_time);
            ratios.push_back(our_time / reference_time);
        }
        return start_figures{median(our_times), median(reference_times), median(ratios)};
    };
    const start_figures start = start_times(0);
    const start_figures late_start = start_times(50);
    const start_figures never_start = start_times(-1);
    const double idle = idle_cpu_percent(ours);
    const wakeup_figures wakeups = idle_wakeups(ours);

    std::printf("start_ms %.2f\nreference_start_ms %.2f\nstart_ratio %.3f\nidle_cpu_percent %.3f\n",
                start.ours, start.reference, start.ratio, idle);
    std::printf("start_late_ratio %.3f\nstart_never_ratio %.3f\n", late_start.ratio,
                never_start.ratio);
    std::printf("wakeups_title %.2f\nwakeups_main %.2f\nwakeups_help %.2f\n", wakeups.title,
                wakeups.main_screen, wakeups.help_page);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    const bool failed = start.ratio < 0 || late_start.ratio < 0 || never_start.ratio < 0 ||
                        idle < 0 || wakeups.help_page < 0;
    return failed ? 1 : 0;
}
