// vortan-bench-session SCRIPT [--frames FILE] [--keys-only N]
//
// Runs the whole program on the headless backend with the key script of a
// recorded session, presenting every frame into a null terminal through the
// real renderer (as the terminal backend would, minus the write). With
// --frames it also records each presented frame for the byte benchmark.
// Prints the number of keys, frames and the peak resident set size; fails when
// the script does not end the program through the exit question.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "core/start_up.hpp"
#include "frame_file.hpp"
#include "platform/configuration.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/terminal/renderer.hpp"

namespace {

// The headless backend, with every present also rendered (and recorded).
class presenting_backend final : public platform::backend {
  public:
    explicit presenting_backend(platform::headless_backend& inner, bool record)
        : inner_(inner), record_(record) {}

    void present(const platform::video_frame& frame) override {
        inner_.present(frame);
        rendered_bytes_ += platform::terminal::render_frame(renderer_, frame).size();
        if (record_) frames_.push_back(bench::recorded_frame::from(frame));
    }
    void wait(int timeout_ms, platform::wait_reason reason) override {
        inner_.wait(timeout_ms, reason);
    }
    std::uint64_t monotonic_ms() override { return inner_.monotonic_ms(); }
    std::int64_t wall_clock_seconds() override { return inner_.wall_clock_seconds(); }
    void speaker(bool on, int frequency_hz) override { inner_.speaker(on, frequency_hz); }
    void suspend() override { inner_.suspend(); }
    void resume() override { inner_.resume(); }
    int exec(const std::string& path, const std::vector<std::string>& argv) override {
        return inner_.exec(path, argv);
    }
    int shell(const std::string& shell_path) override { return inner_.shell(shell_path); }
    std::optional<std::uint8_t> captured_printer_status() override {
        return inner_.captured_printer_status();
    }
    bool capture_printer_byte(std::uint8_t b) override { return inner_.capture_printer_byte(b); }

    const std::vector<bench::recorded_frame>& frames() const { return frames_; }
    std::size_t rendered_bytes() const { return rendered_bytes_; }

  private:
    platform::headless_backend& inner_;
    bool record_;
    platform::terminal::renderer_state renderer_;
    std::vector<bench::recorded_frame> frames_;
    std::size_t rendered_bytes_ = 0;
};

// The script without comments (# to the end of a line); keys are its tokens
// other than wait:N.
std::string read_script(const std::string& path, int& keys) {
    std::ifstream in(path);
    std::string line, script;
    keys = 0;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string token;
        while (words >> token) {
            script += token + ' ';
            if (token.rfind("wait:", 0) == 0) continue;
            int repeat = 1;
            if (const auto star = token.rfind('*');
                star != std::string::npos && star + 1 < token.size())
                repeat = std::atoi(token.c_str() + star + 1);
            keys += repeat;
        }
    }
    return script;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: vortan-bench-session SCRIPT [--frames FILE]\n", stderr);
        return 2;
    }
    std::string frames_path;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frames") frames_path = argv[i + 1];

    int keys = 0;
    const std::string script = read_script(argv[1], keys);
    platform::configure_from_environment();
    platform::headless_backend headless(false);
    presenting_backend backend(headless, !frames_path.empty());
    platform::set_backend(&backend);
    headless.type(script);

    const char* program_argv[] = {"vortan"};
    int status = 0;
    try {
        status = core::run_program(1, program_argv).status;
    } catch (const platform::script_exhausted&) {
        std::fputs("vortan-bench-session: the script ended before the program did\n", stderr);
        status = 3;
    }
    platform::set_backend(nullptr);
    // A session that stands for real use ends as a user ends it: the exit
    // question answered, with no keys left over.
    if (status == 0 && headless.pending_events() != 0) {
        std::fprintf(stderr, "vortan-bench-session: the program ended with %zu keys unread\n",
                     headless.pending_events());
        status = 3;
    }
    if (status == 0 && !headless.screen_contains("Exit the program?")) {
        std::fputs("vortan-bench-session: the session did not end at the exit question\n", stderr);
        status = 3;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("keys %d\nframes %zu\nrendered_bytes %zu\npeak_rss_kib %ld\n", keys,
                headless.present_count(), backend.rendered_bytes(), usage.ru_maxrss);
    if (!frames_path.empty() && !bench::write_frames(frames_path, backend.frames())) {
        std::fprintf(stderr, "vortan-bench-session: cannot write %s\n", frames_path.c_str());
        return 1;
    }
    return status;
}
