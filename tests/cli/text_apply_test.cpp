// dump, apply and diff as a user runs them: a few lines change only their
// fields, bad texts are refused line by line with the target untouched, and
// diff shows what differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/image_fields.hpp"
#include "cli/session.hpp"
#include "cli_fixture.hpp"
#include "text_form_fixture.hpp"

namespace {

using cli_fixture::cli_test;
using cli_fixture::read_bytes;
using cli_fixture::write_text;

// Drives dump, apply and diff on small files and compares the results both as text and byte by
// byte. base_file gives most tests their start: a golden image with one channel, made by applying
// a single line, since setting a receive frequency creates the channel. The tests then apply
// further texts and check which bytes changed, or that none did when a text is refused. All
// commands share one loaded image, so a test that asks for fields directly has to load the right
// bytes first.
class text_commands : public cli_test {
  protected:
    // A file of model row 2 with channel 3.5 made through apply.
    std::string base_file() {
        const std::string file = path("A.DAT");
        write_bytes(file, cli_fixture::golden_file(2));
        write_text(path("make.txt"), "channel 3.5 receive frequency = 146.52\n");
        EXPECT_EQ(run({"apply", path("make.txt"), file}).status, 0);
        return file;
    }
    static void write_bytes(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(text_commands,
       dump_applied_to_another_file_gives_the_file_back_and_diff_finds_no_difference) {
    const std::string a = base_file(), b = path("B.DAT");
    // The target starts as another model row, so the files can only become equal if the dump
    // carries the model's own settings as well as the channels.
    write_bytes(b, cli_fixture::golden_file(13));
    ASSERT_EQ(run({"dump", a, "-o", path("a.txt")}).status, 0);
    const auto applied = run({"apply", path("a.txt"), b});
    ASSERT_EQ(applied.status, 0) << applied.err;
    // Compares the whole files, so a byte that diff failed to report would still show up here.
    EXPECT_EQ(read_bytes(a), read_bytes(b));
    const auto same = run({"diff", a, b});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
}

// A file saved over keeps the version before beside it, as the program's own
// saves do; the name's extension becomes .BAK in the case it was written in.
TEST_F(text_commands, apply_keeps_the_version_it_saved_over) {
    const std::string file = base_file();
    // base_file has already saved over A.DAT once, so this also checks that an older backup gives
    // way to the version just before the last save.
    const auto before = read_bytes(file);
    write_text(path("name.txt"), "channel 3.5 channel name = \"HOME\"\n");
    ASSERT_EQ(run({"apply", path("name.txt"), file}).status, 0);
    EXPECT_EQ(read_bytes(path("A.BAK")), before);
    EXPECT_NE(read_bytes(file), before);

    // An all-lowercase extension gives .bak, a mixed one .BAK. A dot in a directory name or at the
    // start of the file name begins no extension, so .BAK is appended. A file that is itself a
    // .BAK gets an empty path, as the backup would have its own name.
    const struct {
        const char* path;
        const char* backup;
    } names[] = {{"plans/FLEET.DAT", "plans/FLEET.BAK"},
                 {"fleet.dat", "fleet.bak"},
                 {"Fleet.Dat", "Fleet.BAK"},
                 {"v2.0/FLEET", "v2.0/FLEET.BAK"},
                 {"/x/.hidden", "/x/.hidden.BAK"},
                 {"OLD.BAK", ""}};
    for (const auto& n : names) EXPECT_EQ(cli::backup_path_of(n.path), n.backup) << n.path;
}

TEST_F(text_commands, a_three_line_text_changes_those_three_fields_only) {
    const std::string file = base_file();
    const auto before = read_bytes(file);
    std::filesystem::copy_file(file, path("before.dat"));
    // Besides the three fields, the text tries out a comment, a heading, a name in other letter
    // case, a CRLF ending and escaped quotes.
    write_text(path("three.txt"), "# a comment\n"
                                  "[channels]\n"
                                  "channel 3.5 receive frequency = 146.55\n"
                                  "Channel 3.5 Channel Name = \"HOME\"\r\n"
                                  "text line 1 = \"FLEET, unit \\\"7\\\"\"\n");
    const auto applied = run({"apply", path("three.txt"), file});
    ASSERT_EQ(applied.status, 0) << applied.err;

    const auto after = read_bytes(file);
    // find_field and touched_bytes below work on the loaded image, so the bytes from before the
    // change are put back in it. An empty string means that loading succeeded.
    ASSERT_EQ(cli::load_data_file_image(before, "A.DAT"), "");
    std::vector<bool> touched(after.size(), false);
    for (const char* name :
         {"channel 3.5 receive frequency", "channel 3.5 channel name", "text line 1"})
        for (const cli::byte_span& s : cli::touched_bytes(*cli::find_field(name)))
            for (std::size_t i = 0; i < s.length; ++i) touched[50 + s.offset + i] = true;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!touched[i]) {
            // The casts make a failure print numbers instead of characters.
            EXPECT_EQ(int{after[i]}, int{before[i]}) << "file offset " << i;
        }

    const auto diff = run({"diff", path("before.dat"), file});
    // Status 1 means that the files differ, not that the command failed.
    EXPECT_EQ(diff.status, 1);
    // Frequencies come back with five decimals however they were typed, and the channel's old name
    // is the default it got on creation.
    EXPECT_EQ(diff.out, "- channel 3.5 receive frequency = 146.52000\n"
                        "+ channel 3.5 receive frequency = 146.55000\n"
                        "- channel 3.5 channel name = \" CH   5\"\n"
                        "+ channel 3.5 channel name = \"HOME\"\n"
                        "- text line 1 = \"\"\n"
                        "+ text line 1 = \"FLEET, unit \\\"7\\\"\"\n");
    const auto raw = run({"diff", "--bytes", path("before.dat"), file});
    EXPECT_EQ(raw.status, 1);
    EXPECT_NE(raw.out.find("image 0x0200: ff 46"), std::string::npos) << raw.out;
}

TEST_F(text_commands, choices_are_set_by_their_screen_texts_and_checked_like_stepping) {
    const std::string file = base_file();
    // "wide" is accepted in lower case but dumped as the screen spells it. The tone length checked
    // below is not in this text and must still read 100.
    write_text(path("c.txt"), "channel 3.5 bandwidth = wide\nkey front key b = Scan\n"
                              "five-tone tone standard = CCIR\n");
    ASSERT_EQ(run({"apply", path("c.txt"), file}).status, 0);
    const std::string text = run({"dump", file}).out;
    for (const char* line : {"channel 3.5 bandwidth = Wide\n", "key front key b = Scan\n",
                             "five-tone tone standard = CCIR\n", "five-tone tone length = 100\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

struct bad_text {
    const char* what;
    std::string text;
    const char* where; // "T.TXT:line:column: " and the start of the reason
};

TEST_F(text_commands, bad_texts_are_refused_line_by_line_and_leave_the_file_untouched) {
    const std::string file = base_file();
    const auto before = read_bytes(file);
    // Five MiB of comment characters on one line: harmless as text, so the size alone gets it
    // refused.
    std::string huge(5u << 20, '#');
    std::string binary("text line 1 = \"ok\"\n\x7f\x45\x4c\x46\x00\x01\xff\xfe\n", 28);
    // Errors in a value point at where the value starts: "channel 3.5 bandwidth = " has 24
    // characters, so Medium is at column 25. An unknown name, a broken line or a repeated field is
    // reported at column 1. In the image case the first byte still fits at 0x7fff and the second
    // does not.
    const bad_text cases[] = {
        {"unknown name", "channel 3.5 colour = red\n", ":1:1: no such field in this image"},
        {"group without channels", "group 9 flag = Yes\n", ":1:16: group 9 flag: the group has no"},
        {"choice not offered", "channel 3.5 bandwidth = Medium\n",
         ":1:25: channel 3.5 bandwidth: not one of: 'Narrow', 'Wide'"},
        {"number out of range", "five-tone tone length = 7\n",
         ":1:25: five-tone tone length: outside 20 to 255"},
        {"frequency out of band", "\n\nchannel 3.5 receive frequency = 50.00000\n",
         ":3:33: channel 3.5 receive frequency: outside the band"},
        {"field of a channel that has none", "channel 4.1 channel name = \"X\"\n",
         ":1:28: channel 4.1 channel name: Enter the receive frequency first."},
        {"tone", "channel 3.5 receive lv/mlv = D089N\n",
         ":1:30: channel 3.5 receive lv/mlv: neither a tone"},
        {"key function for another model", "key front key b = Option Board\n",
         ":1:19: key front key b: not offered"},
        {"broken line", "this is not a line\n", ":1:1: not a heading, a comment or a line"},
        {"open quote", "text line 1 = \"abc\n", ":1:15: the quoted value has no closing quote"},
        {"given twice", "text line 1 = \"a\"\ntext line 1 = \"b\"\n",
         ":2:1: given twice (first on line 1)"},
        {"bytes past the end", "image 0x7fff = ff ff\n",
         ":1:16: the bytes run past the end of the image"},
        {"bad bytes", "image 0x0010 = 1g\n", ":1:16: not a byte line"},
        {"huge file", huge, ":1:1: larger than"},
        {"binary garbage", binary, ":2:1: not text"},
    };
    for (const bad_text& c : cases) {
        write_text(path("T.TXT"), c.text);
        const auto r = run({"apply", path("T.TXT"), file});
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(path("T.TXT") + c.where), std::string::npos)
            << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << c.what;
        // Also guards the next round, which reuses the same file.
        EXPECT_EQ(read_bytes(file), before) << c.what;
    }
}

TEST_F(text_commands, every_refused_line_is_named_and_good_lines_around_them_are_not_written) {
    const std::string file = base_file();
    const auto before = read_bytes(file);
    write_text(path("T.TXT"), "text line 1 = \"fine\"\nchannel 3.5 bandwidth = Fat\n"
                              "five-tone tone length = 999\n");
    const auto r = run({"apply", path("T.TXT"), file});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(":2:25: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(":3:25: "), std::string::npos) << r.err;
    EXPECT_EQ(read_bytes(file), before);
}

TEST_F(text_commands, usage_errors_and_unreadable_files) {
    EXPECT_EQ(run({"dump"}).status, 2);
    EXPECT_EQ(run({"dump", "a", "b"}).status, 2);
    EXPECT_EQ(run({"apply", "only-one"}).status, 2);
    // X.DAT does not exist, but the wrong number of files is noticed first, hence 2.
    EXPECT_EQ(run({"diff", path("X.DAT")}).status, 2);
    EXPECT_EQ(run({"diff", "--words", path("X.DAT"), path("Y.DAT")}).status, 2);
    const auto missing = run({"dump", path("NONE.DAT")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("NONE.DAT"), std::string::npos);
    write_text(path("NOT.DAT"), "hello");
    EXPECT_EQ(run({"dump", path("NOT.DAT")}).status, 1);
    write_text(path("T.TXT"), "text line 1 = \"x\"\n");
    EXPECT_EQ(run({"apply", path("T.TXT"), path("NOT.DAT")}).status, 1);
    // diff answers 2 for files it cannot read, where dump and apply answer 1, because 1 already
    // means that the files differ.
    EXPECT_EQ(run({"diff", path("NOT.DAT"), path("NOT.DAT")}).status, 2);
}

} // namespace
