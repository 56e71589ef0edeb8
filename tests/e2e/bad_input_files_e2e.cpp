// Damaged and unusual data files opened through the file menu of the real
// program: each gets its box, the image in memory stays as it was (saved
// again, it is the same file), and the program goes on working and ends
// normally with the terminal given back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <random>
#include <string>

#include "bad_input_session.hpp"

namespace {

using namespace bad_input;

constexpr const char* invalid_file_text = "This is not a valid VORTAN data file.";

bytes truncated(const bytes& good) {
    return bytes(good.begin(), good.begin() + 20000);
}

bytes with_tag(bytes file, const char* tag) {
    std::memcpy(file.data(), tag, 6);
    return file;
}

bytes wrong_tag(const bytes& good) {
    return with_tag(good, "KORVAN");
}

bytes second_tag(const bytes& good) {
    return with_tag(good, "MERLOW");
}

bytes unknown_model(const bytes& good) {
    bytes file = good;
    std::fill_n(file.begin() + 15, 8, std::uint8_t{0x5A}); // model field
    return file;
}

bytes random_bytes(const bytes&) {
    std::mt19937 random(20261222);
    bytes file(data_file_size);
    for (auto& b : file) b = static_cast<std::uint8_t>(random());
    return file;
}

bytes same(const bytes& good) {
    return good;
}

bytes empty(const bytes&) {
    return {};
}

struct listed_file_case {
    const char* label;
    bytes (*make)(const bytes& good);
    const char* expected_text;
    mode_t mode = 0644;
    const char* answer = nullptr; // to a question the file raises
};

const listed_file_case listed_file_cases[] = {
    {"truncated", truncated, invalid_file_text},
    {"wrong_tag", wrong_tag, invalid_file_text},
    {"unknown_model", unknown_model, invalid_file_text},
    {"random_bytes", random_bytes, invalid_file_text},
    {"empty", empty, invalid_file_text},
    {"unreadable", same, "The file cannot be read.", 0000},
    {"second_tag_refused", second_tag, "This file was made by the MERLOW software.", 0644, "N"},
};

void PrintTo(const listed_file_case& c, std::ostream* out) {
    *out << c.label;
}

class listed_bad_file : public ::testing::TestWithParam<listed_file_case> {};

TEST_P(listed_bad_file, gets_its_box_and_leaves_the_image_as_it_was) {
    const listed_file_case& c = GetParam();
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const fs::path bad = s.data_directory() / "BAD.DAT";
    write_bytes(bad, c.make(read_bytes(s.saved_file())));
    ASSERT_EQ(::chown(bad.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(bad.c_str(), c.mode), 0);

    ASSERT_NO_FATAL_FAILURE(s.open_first_listed_file("BAD.DAT"));
    ASSERT_TRUE(s.term().wait_for_text(c.expected_text)) << s.term().screen_text();
    if (c.answer) {
        s.term().type(c.answer);
    } else {
        s.term().send_key("Enter"); // any key closes the error box
    }
    ASSERT_TRUE(s.term().wait_until([&] {
        return s.term().screen_contains("File List") && !s.term().screen_contains(c.expected_text);
    })) << "the list stays for another choice\n"
        << s.term().screen_text();
    ASSERT_NO_FATAL_FAILURE(s.back_to_main_screen());
    ASSERT_NO_FATAL_FAILURE(s.expect_image_unchanged(s.saved_file()));
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

INSTANTIATE_TEST_SUITE_P(files, listed_bad_file, ::testing::ValuesIn(listed_file_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// A file that a transfer tool padded to whole 128-byte records with 0x1A
// opens as the file it holds, and the next save writes it at its own size.
TEST(bad_input_files, a_padded_data_file_opens_and_saves_back_at_its_size) {
    session s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    const fs::path padded = s.data_directory() / "PADDED.DAT";
    bytes file = read_bytes(s.saved_file());
    file.resize(33280, 0x1A);
    write_bytes(padded, file);
    ASSERT_EQ(::chown(padded.c_str(), nobody, nobody), 0);

    ASSERT_NO_FATAL_FAILURE(s.open_first_listed_file("PADDED.DAT"));
    ASSERT_TRUE(s.term().wait_until([&] {
        return s.row_has(2, "File : PADDED.DAT") && s.term().screen_contains("146.52000") &&
               !s.term().screen_contains("[ Yes ]");
    })) << s.term().screen_text();
    EXPECT_FALSE(s.term().screen_contains(invalid_file_text));
    ASSERT_NO_FATAL_FAILURE(s.save_with_save_key(padded, "PADDED.DAT"));
    EXPECT_EQ(fs::file_size(padded), data_file_size);
    EXPECT_TRUE(without_save_time(read_bytes(padded)) == s.reference());
    ASSERT_NO_FATAL_FAILURE(s.quit());
}

} // namespace
