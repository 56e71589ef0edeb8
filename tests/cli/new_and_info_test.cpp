// vortan new, vortan info and the dispatcher around them.
#include <cstring>

#include "cli/subcommand_table.hpp"
#include "cli_fixture.hpp"
#include "files/data_file_format.hpp"
#include "model/image_layout.hpp"

namespace {

using cli_fixture::cli_test;

// Runs new, info and help through the fixture and checks the exit status, the captured text and
// the bytes left on disk. Tests that need a valid data file make it with new and then read it with
// info, so the two commands also check each other. Across these tests status 0 is success, 1 means
// a file could not be used or may not be overwritten, and 2 means the command line itself was
// wrong.
constexpr std::size_t identification_in_file = files::data_image_offset + 0x5820;

// The index is the model row and also picks the golden file, so the order matters. Rows 3 and 15
// are spelled loosely, without hyphen and brackets or with a space, and must still find their
// rows.
const char* const row_names[16] = {
    "RM-510E", "RM-510(N)E", "RM-500E", "rm500ne",     "RM-610E", "RM-610(N)E",
    "RM-600E", "RM-600(N)E", "RP-310E", "RP-310(N)E",  "RP-320E", "RP-320(N)E",
    "RP-410E", "RP-410(N)E", "RP-420E", "RP-420 (N)E",
};

TEST_F(cli_test, NewWritesTheDefaultImageOfEveryModelRow) {
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(row_names[row]);
        // Needs --force because the rows all write to the same N.DAT.
        const auto r = run({"new", path("N.DAT"), "--model", row_names[row], "--force"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::vector<std::uint8_t> saved = cli_fixture::read_bytes(root / "N.DAT");
        const std::vector<std::uint8_t> golden = cli_fixture::golden_file(row);
        // Fatal, because the lines below index deep into the saved bytes.
        ASSERT_EQ(saved.size(), files::data_file_size);
        EXPECT_EQ(std::memcmp(&saved[identification_in_file], "VORTAN10", 8), 0);
        // The golden images hold 0xFF in these 12 bytes where new writes its identification, so
        // they are blanked after the check above and before the whole files are compared.
        std::memset(&saved[identification_in_file], 0xFF, 12);
        EXPECT_TRUE(saved == golden);
    }
}

TEST_F(cli_test, NewTakesDestinationBandAndSignallingAsTheModelMenuOffersThem) {
    // The band is given as a menu number: 2 for this model comes back from info as band_code 5.
    // The destination is given apart from the model name and selects the (N)E row.
    ASSERT_EQ(run({"new", path("A.DAT"), "--model", "RP-310", "--destination", "(N)E", "--band",
                   "2", "--signalling", "dtmf"})
                  .status,
              0);
    const auto info = run({"info", path("A.DAT")});
    EXPECT_NE(info.out.find("model: RP-310(N)E,(N)T\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("band_code: 5\n"), std::string::npos);
    EXPECT_NE(info.out.find("signalling: DTMF and two-tone\n"), std::string::npos);
    EXPECT_NE(info.out.find("channel_layout: ID\n"), std::string::npos);
}

TEST_F(cli_test, NewLeavesAnExistingFileAloneWithoutForce) {
    cli_fixture::write_text(root / "KEEP.DAT", "mine");
    const auto r = run({"new", path("KEEP.DAT"), "--model", "RM-510"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("KEEP.DAT exists"), std::string::npos) << r.err;
    // Four bytes is the length of "mine", so the old content was not replaced.
    EXPECT_EQ(cli_fixture::read_bytes(root / "KEEP.DAT").size(), 4u);
}

TEST_F(cli_test, UsageErrorsExitWithTwoAndNameTheProblem) {
    struct usage_case {
        // The struct must stay an aggregate: its braces then keep the arrays behind these lists
        // alive as long as cases. A constructor taking the list would leave words dangling.
        std::initializer_list<std::string> words;
        const char* said;
    };
    const std::string file = path("U.DAT");
    // Both "--model X" and "--model=X" are accepted forms, but a switch that takes no value, such
    // as --json, is refused when given one. A band is checked against the chosen model, so a
    // well-formed one can still be an error.
    const usage_case cases[] = {
        {{"new", file}, "--model is required"},
        {{"new", file, "--model", "RM-999"}, "unknown model 'RM-999'"},
        {{"new", file, "--model", "RM-510", "--band", "3"}, "band '3'"},
        {{"new", file, "--model=RP-310", "--band", "450-490"}, "band '450-490'"},
        {{"new", file, "--model", "RM-510", "--signalling", "morse"}, "morse"},
        {{"new", file, "--model"}, "--model needs a value"},
        {{"new", "--model", "RM-510"}, "usage: vortan new"},
        {{"new", file, "--colour", "red"}, "unknown option '--colour'"},
        {{"info"}, "usage: vortan info"},
        {{"info", file, "--json=yes"}, "unknown option"},
        {{"help", "frobnicate"}, "unknown subcommand 'frobnicate'"},
    };
    for (const usage_case& c : cases) {
        const auto r = run(c.words);
        SCOPED_TRACE(*(c.words.begin()) + " " + c.said);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // U.DAT is never created beforehand, so its absence shows that the arguments were checked
        // before anything was written.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(cli_test, HelpListsEverySubcommandAndShowsEachOne) {
    const auto list = run({"help"});
    EXPECT_EQ(list.status, 0);
    // Walks the program's own table, so a subcommand added there is tested without a change here.
    for (const cli::subcommand& s : cli::subcommands()) {
        EXPECT_NE(list.out.find(std::string("vortan ") + s.name + " "), std::string::npos)
            << s.name;
        const auto one = run({"help", s.name});
        EXPECT_EQ(one.status, 0);
        // rfind with position 0 finds the text at the very start or not at all, so this is a
        // prefix test.
        EXPECT_EQ(one.out.rfind(core::program_text_of(s.usage), 0), 0u) << one.out;
        EXPECT_EQ(run({s.name, "--help"}).out, one.out);
    }
}

TEST_F(cli_test, InfoDescribesTheFileAsLinesAndAsJson) {
    ASSERT_EQ(run({"new", path("I.DAT"), "--model", "RM-500", "--signalling", "5tone"}).status, 0);
    const auto lines = run({"info", path("I.DAT")});
    ASSERT_EQ(lines.status, 0) << lines.err;
    for (const char* line :
         {"model: RM-500E\n", "destination: E\n", "band: VHF : 146 - 174MHz\n", "band_code: 4\n",
          "signalling: 5-tone\n", "channel_layout: option\n", "groups: 0\n", "channels: 0\n",
          "free_channel_memory: 6144\n", "identification: VORTAN10 "})
        EXPECT_NE(lines.out.find(line), std::string::npos) << line << " in\n" << lines.out;

    const auto json = run({"info", path("I.DAT"), "--json"});
    ASSERT_EQ(json.status, 0);
    // Matching from the opening brace also fixes the order of the first keys.
    EXPECT_EQ(json.out.rfind("{\"model\": \"RM-500E\", \"destination\": \"E\"", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"channels\": 0, \"free_channel_memory\": 6144"), std::string::npos);
    EXPECT_EQ(json.out.back(), '\n');
}

TEST_F(cli_test, InfoReadsAPaddedDataFileFromItsFirst33215Bytes) {
    ASSERT_EQ(run({"new", path("A.DAT"), "--model", "RP-310"}).status, 0);
    std::vector<std::uint8_t> padded = cli_fixture::read_bytes(root / "A.DAT");
    // Adds 65 bytes of 0x1A, from 33215 to 33280.
    padded.resize(33280, 0x1A);
    cli_fixture::write_text(root / "P.DAT", std::string(padded.begin(), padded.end()));
    const auto plain = run({"info", path("A.DAT")});
    const auto info = run({"info", path("P.DAT")});
    EXPECT_EQ(info.status, 0) << info.err;
    // Equal output also means that info does not print the file's name.
    EXPECT_EQ(info.out, plain.out);
}

TEST_F(cli_test, InfoOfAFileThatIsNoDataFileSaysSoAndExitsWithOne) {
    // The size is right and the content wrong, so the refusal comes from the model and tag check
    // and not from the length.
    cli_fixture::write_text(root / "BAD.DAT", std::string(files::data_file_size, 'x'));
    const auto bad = run({"info", path("BAD.DAT")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, path("BAD.DAT") + ": not a data file of this program (33215 bytes, a known "
                                         "model and file tag)\n");
    const auto missing = run({"info", path("NONE.DAT")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read " + path("NONE.DAT")), std::string::npos);
}

} // namespace
