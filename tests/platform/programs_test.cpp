/*
 * Covers what the program does beyond its own process: handing over to another program, running a
 * shell, reporting equipment and printing. The Programs tests add a headless backend to the
 * scratch drive, so that handovers and shells are recorded instead of carried out, while the
 * HostShell and Printer tests start real processes. A print job is fed by print_char to the
 * destination set beforehand and ended by printer_close, and serve_printer collects commands that
 * have stopped. Those commands run at their own pace, so their effects are polled for.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>

#include "dos_fixture.hpp"
#include "platform/equipment.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/host_process.hpp"
#include "platform/printer.hpp"

namespace platform {
namespace {

class Programs : public testing::dos_fixture {
  protected:
    // As a member it is installed before SetUp runs and stays in place until after TearDown.
    headless_backend screen;
};

TEST_F(Programs, ExecHandsOverWithTheShellPathExported) {
    make_file("Kelda.exe", "#!/bin/sh\n");
    ::unsetenv("VORTAN_SHELL");
    // A successful exec never comes back, so the backend throws program_replaced with a record of
    // the call; a plain return is a failure.
    try {
        exec_overlay("A:\\KELDA.EXE", {"5"});
        FAIL() << "exec returned";
    } catch (const program_replaced& replaced) {
        EXPECT_EQ(replaced.record.host_path, host("Kelda.exe"));
        EXPECT_EQ(replaced.record.argv, (std::vector<std::string>{host("Kelda.exe"), "5"}));
        // The variable was unset before the call, so the record shows what the new program would
        // have been given.
        EXPECT_EQ(replaced.record.vortan_shell, own_executable_path());
    }
    // The terminal is handed over and taken back once each, even though the call left through an
    // exception.
    EXPECT_EQ(screen.suspend_count(), 1);
    EXPECT_EQ(screen.resume_count(), 1);
    EXPECT_TRUE(terminal_is_ours());
    EXPECT_EQ(std::getenv("VORTAN_SHELL"), nullptr); // put back as it was
}

TEST_F(Programs, FailedExecReturnsTheDosErrorWithTheTerminalBack) {
    make_file("MOSSEL.EXE");
    screen.set_exec_result(dos_error::access_denied);
    EXPECT_EQ(exec_overlay("A:\\MOSSEL.EXE", {}), dos_error::access_denied);
    EXPECT_EQ(last_error(), dos_error::access_denied);
    EXPECT_TRUE(terminal_is_ours());
    EXPECT_EQ(exec_overlay("A:\\MISSING.EXE", {}), dos_error::file_not_found);
    // A missing file is refused before the backend is asked, so only the first attempt is on
    // record.
    EXPECT_EQ(screen.exec_calls().size(), 1u); // the missing one never started
}

TEST_F(Programs, CommandProcessorRunsInTheCurrentDirectory) {
    make_dir("work");
    ASSERT_TRUE(change_directory("A:\\WORK"));
    ::setenv("SHELL", "/bin/bash", 1);
    std::string cwd_in_shell;
    // The callback runs in place of the shell and catches the directory and the terminal state at
    // that very moment.
    screen.on_shell([&] {
        char buffer[4096];
        cwd_in_shell = ::getcwd(buffer, sizeof buffer);
        EXPECT_FALSE(terminal_is_ours());
    });
    screen.set_shell_status(3);
    EXPECT_EQ(run_command_processor(), 3);
    EXPECT_EQ(screen.shell_calls(), std::vector<std::string>{"/bin/bash"});
    EXPECT_EQ(cwd_in_shell, host("work"));
    EXPECT_TRUE(terminal_is_ours());
    ::unsetenv("SHELL");
    // Without SHELL the call falls back to /bin/sh.
    EXPECT_EQ(run_command_processor(), 3);
    EXPECT_EQ(screen.shell_calls().back(), "/bin/sh");
    // Leaves the scratch directory, in case the process still stands in it, before TearDown
    // removes it.
    ASSERT_EQ(::chdir("/"), 0);
}

// The shell's own exit status, and a distinct answer when it never started,
// so that the program can tell the user (a shell's "127" is a real status).
TEST(HostShell, ReportsTheExitStatusOrThatTheShellNeverStarted) {
    struct shell_case {
        const char* path;
        int status;
    };
    const shell_case cases[] = {
        {"/bin/true", 0},
        {"/bin/false", 1},
        {"/nonexistent", command_processor_not_started},
        {"/etc/passwd", command_processor_not_started}, // not executable
    };
    for (const shell_case& c : cases) EXPECT_EQ(host_run_shell(c.path), c.status) << c.path;
}

TEST_F(Programs, EquipmentWordFollowsTheConfiguration) {
    set_serial_port_count(2);
    set_monochrome_adapter(false);
    // Taken apart, 0x4421 is 0x4000 for one printer, 0x0400 for two serial ports counted from bit
    // 9, 0x20 for colour with 80 columns and 1 for having a diskette drive.
    EXPECT_EQ(equipment_word(), 0x4421); // one diskette, colour 80x25, two ports, a printer
    map_drive('B', root);
    set_serial_port_count(0);
    set_monochrome_adapter(true);
    // Here 0x40 stands for the second diskette drive and 0x30 for monochrome.
    EXPECT_EQ(equipment_word(), 0x4071); // two diskettes, monochrome, no ports
    EXPECT_EQ(equipment_word() & 0x30, 0x30);

    ::setenv("NO_COLOR", "1", 1);
    ::setenv("VORTAN_SERIAL_PORTS", "4", 1);
    configure_equipment_from_environment();
    EXPECT_TRUE(monochrome_adapter());
    EXPECT_EQ((equipment_word() >> 9) & 7, 4);
    ::setenv("NO_COLOR", "", 1); // empty means not set
    ::setenv("VORTAN_SERIAL_PORTS", "many", 1);
    configure_equipment_from_environment();
    EXPECT_FALSE(monochrome_adapter());
    // Text that is not a number gives two ports, although four were set a moment ago.
    EXPECT_EQ((equipment_word() >> 9) & 7, 2);
    ::setenv("VORTAN_MONOCHROME", "yes", 1);
    configure_equipment_from_environment();
    EXPECT_TRUE(monochrome_adapter());
    ::unsetenv("NO_COLOR");
    ::unsetenv("VORTAN_SERIAL_PORTS");
    ::unsetenv("VORTAN_MONOCHROME");
    // The adapter setting outlives the test, so it is put back for the next one.
    set_monochrome_adapter(false);
}

TEST_F(Programs, HeadlessPrinterCapturesTheByteStream) {
    const std::string job = "Line 1\r\n\x0C";
    for (char ch : job) {
        EXPECT_TRUE(printer_ready());
        print_char(static_cast<std::uint8_t>(ch));
    }
    EXPECT_EQ(screen.printer_bytes(), job);
    // One more byte is accepted: x still prints, then the printer is not ready and y is answered
    // with a timeout and not captured.
    screen.fail_printer_after(1);
    EXPECT_TRUE(printer_ready());
    print_char('x');
    EXPECT_FALSE(printer_ready());
    EXPECT_TRUE(print_char('y') & printer_bit::timeout);
    EXPECT_EQ(screen.printer_bytes(), job + "x");
}

class Printer : public testing::dos_fixture {
  protected:
    void TearDown() override {
        // The destination may be a file or command working in the scratch directory, so it is
        // dropped before the base class removes that.
        set_printer_destination("");
        dos_fixture::TearDown();
    }
    void print(const std::string& text) {
        for (char ch : text) print_char(static_cast<std::uint8_t>(ch));
    }
    // Commands run on their own: what they do is awaited for a few seconds.
    static bool eventually(const std::function<bool()>& condition) {
        // 500 tries of 10 ms make about five seconds, and a last check follows the final sleep.
        for (int tries = 0; tries < 500; ++tries) {
            if (condition()) return true;
            ::usleep(10000);
        }
        return condition();
    }
    // The process id a command wrote into a file of the drive.
    pid_t pid_written_to(const std::string& name) {
        pid_t pid = 0;
        eventually([&] {
            // The file may exist before the number is in it. Empty text leaves pid at 0 and the
            // poll goes on; if no number ever comes, 0 is returned, so callers check for a
            // positive id.
            std::istringstream(read_host(name)) >> pid;
            return pid > 0;
        });
        return pid;
    }
};

TEST_F(Printer, FileDestinationGetsTheBytesUnchangedAndAppends) {
    set_printer_destination("file:" + host("printer.out"));
    EXPECT_TRUE(printer_ready());
    std::string bytes = "Topic\r\n\x0C";
    // Added on its own because a NUL inside the literal would end the text there.
    bytes += '\0';
    bytes += "\xB3\xFF";
    print(bytes);
    printer_close();
    EXPECT_EQ(read_host("printer.out"), bytes);
    // Printing after a close starts a new job on the same file, behind the bytes already there.
    print("more");
    printer_close();
    EXPECT_EQ(read_host("printer.out"), bytes + "more");
}

TEST_F(Printer, NotReadyWithoutAUsableDestination) {
    // No destination, a missing directory, an unknown command, an empty command and a name without
    // a prefix.
    for (const std::string& destination :
         {std::string(""), "file:" + host("missing/dir/out"), std::string("|no-such-command-x"),
          std::string("|"), std::string("lp")}) {
        set_printer_destination(destination);
        EXPECT_FALSE(printer_ready()) << destination;
        EXPECT_TRUE(print_char('x') & printer_bit::timeout);
    }
}

TEST_F(Printer, PipeDestinationFeedsTheCommand) {
    // The text after the bar is a shell command line, hence the quotes around the path and the
    // second command.
    set_printer_destination("|cat > '" + host("piped.out") + "'; echo noise");
    EXPECT_TRUE(printer_ready());
    print("page one\x0C");
    printer_close(); // the command finishes in its own time
    EXPECT_TRUE(eventually([&] { return read_host("piped.out") == "page one\x0C"; }));

    // A reader that quits early costs the job, not the program.
    set_printer_destination("|true");
    // The command exits without reading. Writing to its closed pipe raises SIGPIPE, which ends a
    // process by default, so merely getting past these calls is the test.
    print(std::string(100000, 'x'));
    printer_close();
    SUCCEED();
}

// A printer that does not take the data never holds the program: the job
// stays pending, giving it up stops the command, and the next job prints.
TEST_F(Printer, AJobThePrinterDoesNotTakeCanBeGivenUp) {
    // The shell writes its own process id, then sleeps without reading its input, so the pipe
    // fills and the rest of the job has to wait.
    set_printer_destination("|echo $$ > '" + host("pid") + "'; sleep 60");
    print(std::string(300000, 'x')); // more than a pipe holds
    EXPECT_TRUE(printer_busy());
    const pid_t command = pid_written_to("pid");
    ASSERT_GT(command, 0);
    give_up_print_job();
    EXPECT_FALSE(printer_busy());
    EXPECT_TRUE(eventually([&] {
        // Signal 0 only asks whether the process exists, and an ended child still counts until it
        // is collected, so serving has to be part of the polling.
        serve_printer(); // collects the stopped command
        return ::kill(command, 0) != 0;
    }));

    set_printer_destination("|cat > '" + host("next.out") + "'");
    print("next job");
    EXPECT_FALSE(printer_busy());
    printer_close();
    EXPECT_TRUE(eventually([&] { return read_host("next.out") == "next job"; }));
}

// Ending a job never waits for the command to exit.
TEST_F(Printer, ClosingAJobDoesNotWaitForItsCommand) {
    // cat reads until the job is closed, and the sleep then keeps the command alive well past
    // that.
    set_printer_destination("|echo $$ > '" + host("pid") + "'; cat > /dev/null; sleep 60");
    print("page");
    printer_close();
    const pid_t command = pid_written_to("pid");
    ASSERT_GT(command, 0);
    // Signal 0 must find the process. The negative id in the kill below reaches the whole process
    // group, so the sleep ends along with the shell.
    EXPECT_EQ(::kill(command, 0), 0) << "still running after the job ended";
    ::kill(-command, SIGKILL);
    EXPECT_TRUE(eventually([&] {
        serve_printer();
        return ::kill(command, 0) != 0;
    }));
}

TEST_F(Printer, DefaultIsLpWhenItExists) {
    make_dir("bin");
    const char* saved = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer be valid after PATH is
    // changed.
    const std::string old_path = saved ? saved : "";
    ::unsetenv("VORTAN_PRINTER");
    ::setenv("PATH", host("bin").c_str(), 1);
    // PATH now names only the empty scratch folder, so an lp installed on the host cannot be
    // found.
    configure_printer_from_environment();
    EXPECT_FALSE(printer_ready());
    make_file("bin/lp", "#!/bin/sh\ncat > /dev/null\n");
    ASSERT_EQ(::chmod(host("bin/lp").c_str(), 0755), 0);
    // Configured again so that the new lp is looked up; it needed its execute bit first.
    configure_printer_from_environment();
    EXPECT_TRUE(printer_ready());
    ::setenv("PATH", old_path.c_str(), 1);
}

} // namespace
} // namespace platform
