/*
 * Keeps the one pointer through which the platform reaches its host side, with a built-in null
 * backend standing in while that pointer is null. A suspended flag beside the pointer lets
 * hand_over_terminal and take_back_terminal act only on a real change of state, so repeated calls
 * do no harm.
 */
#include "platform/backend.hpp"

#include <time.h>

#include "platform/host_process.hpp"

namespace platform {
namespace {

std::uint64_t host_monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

// No screen and no keyboard: waits pass in real time, programs and the shell
// run directly on the host.
class null_backend final : public backend {
  public:
    void present(const video_frame&) override {}
    void wait(int timeout_ms, wait_reason) override {
        if (timeout_ms < 0) timeout_ms = 1000; // no input ever comes: sleep, do not spin
        if (timeout_ms == 0) return;
        // 1500 ms becomes 1 s and 500000000 ns, since tv_nsec must stay below a full second.
        timespec pause{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000};
        nanosleep(&pause, nullptr);
    }
    std::uint64_t monotonic_ms() override { return host_monotonic_ms(); }
    std::int64_t wall_clock_seconds() override {
        return static_cast<std::int64_t>(::time(nullptr));
    }
    void speaker(bool, int) override {}
    void suspend() override {}
    void resume() override {}
    int exec(const std::string& host_path, const std::vector<std::string>& argv) override {
        return host_exec(host_path, argv);
    }
    int shell(const std::string& shell_path) override { return host_run_shell(shell_path); }
};

struct backend_registry {
    backend* installed = nullptr;
    bool suspended = false;
};
backend_registry registry;
null_backend fallback;

} // namespace

// The pointer is borrowed and not deleted here, so the object must outlive its installation.
// Neither the old nor the new backend gets a suspend or resume call.
void set_backend(backend* b) {
    registry.installed = b;
    registry.suspended = false;
}

backend& current_backend() {
    return registry.installed ? *registry.installed : fallback;
}

bool terminal_is_ours() {
    return registry.installed != nullptr && !registry.suspended;
}

void hand_over_terminal() {
    if (!terminal_is_ours()) return;
    registry.installed->suspend();
    registry.suspended = true;
}

void take_back_terminal() {
    if (registry.installed == nullptr || !registry.suspended) return;
    // Cleared before the call, so terminal_is_ours is already true inside resume(), just as it is
    // still true inside suspend().
    registry.suspended = false;
    registry.installed->resume();
}

} // namespace platform
