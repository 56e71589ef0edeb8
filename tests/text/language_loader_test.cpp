/*
 * Feeds generated language files to the message loader, first as bytes in memory and then as files
 * on a temporary drive, and reads the results back by message number. The loader works on global
 * state, so the fixture resets it and allocates the message buffer before each test and releases
 * it afterwards. A load succeeds with exactly the expected number of messages; a refused one
 * leaves the earlier texts in place. The last test checks separately how a menu text yields its
 * hotkey.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/text/hotkey.hpp"
#include "core/text/messages.hpp"
#include "state/program_state.hpp"
#include "text/language_fixture.hpp"
#include "text/temp_drive.hpp"

namespace {

class language_loader : public ::testing::Test {
  protected:
    // The globals are reset before the buffer is allocated, so that no test sees the texts, flags
    // or directory of the one before.
    void SetUp() override {
        core::program.reset();
        core::message_table.reset();
        ASSERT_EQ(core::allocate_messages(), 0);
    }
    void TearDown() override { core::release_messages(); }

    int load(const std::vector<std::uint8_t>& bytes) {
        return core::load_messages_from_bytes(bytes.data(), bytes.size());
    }
    // Copies at most one byte less than the array holds, which leaves the last byte for the
    // terminator.
    static void set_program_dir(const char* dir) {
        std::strncpy(core::program.program_dir.data(), dir, core::program.program_dir.size() - 1);
    }
};

TEST(message_widths, total_matches_the_buffer_capacity) {
    std::size_t total = 0;
    for (std::uint8_t w : core::message_widths) total += w;
    // The capacity exceeds the sum of the widths by 839 bytes, enough for a terminator after each
    // of the 829 messages.
    EXPECT_EQ(total, 20428u);
    EXPECT_EQ(core::message_buffer_capacity, 21267u);
    EXPECT_EQ(core::message_width(0), 78);
    EXPECT_EQ(core::message_width(13), 1);
    EXPECT_EQ(core::message_width(291), 70);
    EXPECT_EQ(core::message_width(828), 11);
    // Numbers on either side of the range 0 to 828 have width 0.
    EXPECT_EQ(core::message_width(829), 0);
    EXPECT_EQ(core::message_width(-1), 0);
}

TEST_F(language_loader, loads_a_complete_file_and_numbers_the_messages) {
    ASSERT_EQ(load(fixture::language_file().bytes()), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(0), "M0");
    EXPECT_STREQ(core::message_text(13), "M"); // width 1
    EXPECT_STREQ(core::message_text(828), "M828");
    // After a complete load the number table maps each message to itself.
    for (int n = 0; n < core::message_count; ++n)
        EXPECT_EQ(core::message_table.numbers[static_cast<std::size_t>(n)], n);
}

TEST_F(language_loader, plain_line_feeds_load_as_well) {
    EXPECT_EQ(load(fixture::language_file().bytes("\n")), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(400), "M400");
}

TEST_F(language_loader, cuts_a_text_at_its_width_and_reads_on) {
    fixture::language_file file;
    file.texts[12] = std::string(30, 'x') + "TAIL"; // width 30: one too many and more
    file.texts[13] = "";                            // an empty message
    file.texts[31] = std::string(20, 'y');          // exactly its width
    ASSERT_EQ(load(file.bytes()), core::load_result::loaded);
    EXPECT_EQ(std::string(core::message_text(12)), std::string(30, 'x'));
    EXPECT_STREQ(core::message_text(13), "");
    EXPECT_EQ(std::string(core::message_text(31)), std::string(20, 'y'));
    // The neighbours show that the dropped "TAIL" was skipped up to its line end and not counted
    // as a message of its own.
    EXPECT_STREQ(core::message_text(14), "M");
    EXPECT_STREQ(core::message_text(32), "M32");
}

// A carriage return without its line feed is text; at the width it ends the
// message as any other character would.
TEST_F(language_loader, a_lone_carriage_return_is_text) {
    fixture::language_file file;
    file.texts[40] = "a\rb";
    // The first carriage return is the 30th character and is kept; the second lies beyond the
    // width and is dropped.
    file.texts[12] = std::string(29, 'x') + "\r\r"; // width 30
    ASSERT_EQ(load(file.bytes()), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(40), "a\rb");
    EXPECT_EQ(std::string(core::message_text(12)), std::string(29, 'x') + "\r");
    EXPECT_STREQ(core::message_text(13), "M");
}

TEST_F(language_loader, ignores_bytes_outside_messages) {
    fixture::language_file file;
    // No NUL has come yet, so even the line feed in this heading ends no message and the count
    // stays at 0.
    std::vector<std::uint8_t> bytes = {'#', ' ', 'h', 'e', 'a', 'd', '\n'};
    const auto body = file.bytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    ASSERT_EQ(load(bytes), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(0), "M0");
}

TEST_F(language_loader, a_nul_inside_a_message_starts_it_again) {
    fixture::language_file file;
    // Joined from parts because a single literal would end at the NUL. The loader drops "lost" and
    // keeps the message number, so message 6 is not shifted.
    file.texts[5] = std::string("lost") + '\0' + "kept";
    ASSERT_EQ(load(file.bytes()), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(5), "kept");
    EXPECT_STREQ(core::message_text(6), "M6");
}

TEST_F(language_loader, ctrl_z_ends_the_file) {
    auto bytes = fixture::language_file().bytes();
    bytes.push_back(0x1A);
    // Without the Ctrl-Z this extra message would make the file fail on its count.
    bytes.insert(bytes.end(), {0, 'x', '\n'}); // would be an 830th message
    EXPECT_EQ(load(bytes), core::load_result::loaded);
}

TEST_F(language_loader, rejects_wrong_counts_and_keeps_the_texts_in_use) {
    ASSERT_EQ(load(fixture::language_file().bytes()), core::load_result::loaded);

    fixture::language_file short_file;
    short_file.texts.pop_back();
    // Every text differs from the loaded ones, so a loader that wrote into the live texts before
    // checking the count would show at message 0.
    for (std::string& t : short_file.texts) t = "Z";
    EXPECT_EQ(load(short_file.bytes()), core::load_result::bad_file);

    fixture::language_file long_file;
    long_file.texts.push_back("extra");
    EXPECT_EQ(load(long_file.bytes()), core::load_result::bad_file);

    auto unterminated = fixture::language_file().bytes();
    // Two bytes go, since each message ends in CR LF; the last one is then never completed and the
    // count falls one short.
    unterminated.resize(unterminated.size() - 2); // the last line feed is missing
    EXPECT_EQ(load(unterminated), core::load_result::bad_file);

    EXPECT_EQ(load({}), core::load_result::bad_file);
    EXPECT_STREQ(core::message_text(0), "M0"); // the earlier load still stands
}

TEST_F(language_loader, rejects_restarts_that_would_overflow_the_buffer) {
    // Message 0 restarted over and over: its abandoned texts pile up.
    std::vector<std::uint8_t> bytes;
    // 400 texts of 77 characters make 30800 bytes, more than the buffer's 21267. Each stays below
    // message 0's width of 78, so none is cut. The complete file that follows would give the right
    // count, which leaves the overflow as the reason for the refusal.
    for (int i = 0; i < 400; ++i) {
        bytes.push_back(0);
        bytes.insert(bytes.end(), 77, 'r');
    }
    const auto rest = fixture::language_file().bytes();
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    EXPECT_EQ(load(bytes), core::load_result::bad_file);
    EXPECT_STREQ(core::message_text(0), ""); // nothing loaded yet
}

TEST_F(language_loader, without_a_buffer_every_load_returns_1) {
    // TearDown releases once more, so release_messages has to accept that there is nothing left to
    // free.
    core::release_messages();
    core::message_table.allocation_failed = true;
    EXPECT_EQ(load(fixture::language_file().bytes()), core::load_result::no_buffer);
    EXPECT_EQ(core::load_messages(1), core::load_result::no_buffer);
    EXPECT_STREQ(core::message_text(3), "");
}

TEST_F(language_loader, message_text_of_unknown_numbers_is_empty) {
    ASSERT_EQ(load(fixture::language_file().bytes()), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(-1), "");
    EXPECT_STREQ(core::message_text(829), "");
}

TEST_F(language_loader, finds_the_file_in_the_program_directory_then_the_current_one) {
    fixture::temp_drive drive;
    set_program_dir("A:\\PROG");
    EXPECT_EQ(core::load_messages(1), core::load_result::bad_file); // in neither place

    fixture::language_file work;
    work.texts[0] = "from work";
    // The current directory on this drive is WORK, and the program directory has no such file yet,
    // so this one is found second.
    drive.write("WORK/VORTAN.LNG", work.bytes());
    ASSERT_EQ(core::load_messages(1), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(0), "from work");

    fixture::language_file prog;
    prog.texts[0] = "from prog";
    // Both places now hold a file and the program directory wins. The lower-case name is found
    // too, as DOS names ignore case.
    drive.write("PROG/vortan.lng", prog.bytes());
    ASSERT_EQ(core::load_messages(0), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(0), "from prog");
}

TEST_F(language_loader, a_drive_root_gets_no_second_backslash) {
    fixture::temp_drive drive;
    // The directory already ends in a backslash, so the file name must follow directly to give
    // A:\VORTAN.LNG.
    set_program_dir("A:\\");
    fixture::language_file root;
    root.texts[1] = "root";
    drive.write("VORTAN.LNG", root.bytes());
    ASSERT_EQ(core::load_messages(1), core::load_result::loaded);
    EXPECT_STREQ(core::message_text(1), "root");
}

TEST_F(language_loader, a_critical_error_on_opening_is_reported_outside_start_up) {
    fixture::temp_drive drive;
    set_program_dir("B:\\VORTAN"); // unmapped: drive not ready
    // Static, because the callback is a plain function pointer and its lambda can capture nothing.
    static int reported = -1;
    core::message_reporting.critical_error_box = [](int code) { reported = code; };
    core::program.critical_error = 0;
    // The handler stands in for the real one and records code 2; the loader must pass that same
    // code on to the box.
    const auto previous =
        platform::set_critical_error_handler([](int) { core::program.critical_error = 2; });
    EXPECT_EQ(core::load_messages(0), core::load_result::critical_error);
    EXPECT_EQ(reported, 2);
    reported = -1;
    EXPECT_EQ(core::load_messages(1), core::load_result::bad_file); // start-up form: silent
    EXPECT_EQ(reported, -1);
    // Both hooks outlive the test and SetUp does not reset them, so they are put back here.
    platform::set_critical_error_handler(previous);
    core::message_reporting.critical_error_box = nullptr;
}

TEST(hotkey_letter, finds_the_first_capital_or_takes_the_first_character) {
    struct case_row {
        const char* text;
        int position;
        char letter;
    };
    // With no capital the first character is taken and raised, "abc" giving 'A'; a digit stays as
    // it is. In "save As" the capital at position 5 wins over the first letter.
    const case_row rows[] = {
        {"xYz", 1, 'Y'},  {"abc", 0, 'A'},     {"123", 0, '1'},
        {"Open", 0, 'O'}, {"save As", 5, 'A'}, {"", 0, '\0'},
    };
    for (const case_row& row : rows) {
        // The preset '?' shows that the letter is written even for an empty text, which gives NUL.
        char letter = '?';
        EXPECT_EQ(core::hotkey_letter(row.text, letter), row.position) << row.text;
        EXPECT_EQ(letter, row.letter) << row.text;
    }
}

} // namespace
