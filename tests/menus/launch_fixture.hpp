// The launcher, the exit question and the model dialogs on the headless
// screen, with drive A: a temporary directory that is also the current one.
#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "files/file_list_fixture.hpp"
#include "files/state_file_format.hpp"
#include "menus/launcher.hpp"
#include "support/unprivileged_user.hpp"

namespace launch_test {

class launch : public file_screen::file_screen_test {
  protected:
    void SetUp() override {
        file_screen_test::SetUp();
        unsetenv(menus::failed_start_variable);
        menus::handover = menus::handover_hooks{};
        std::strcpy(core::program.sibling_dir.data(), "A:\\");
    }
    void TearDown() override {
        unsetenv(menus::failed_start_variable);
        unsetenv("VORTAN_FREE_BYTES");
        file_screen_test::TearDown();
    }

    void install(const std::string& name) { std::ofstream(root / name) << "#!/bin/sh\n"; }

    // Runs the launcher; the exec record when the program was replaced.
    std::optional<platform::exec_record> launch_function(int code) {
        try {
            menus::launch_subprogram(code);
        } catch (const platform::program_replaced& replaced) {
            return replaced.record;
        }
        return std::nullopt;
    }

    std::vector<std::uint8_t> state_file() const {
        std::ifstream in(root / files::state_file_name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

using support::as_unprivileged_user;

} // namespace launch_test
