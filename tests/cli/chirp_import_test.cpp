// CSV files written the way CHIRP writes them import to the bytes the radio
// keeps; files the radio cannot hold are named line by line and column by
// column and leave the data file as it was.
#include <cstring>
#include <string>
#include <vector>

#include "cli/channel_list.hpp"
#include "cli/session.hpp"
#include "cli_fixture.hpp"
#include "files/data_file_format.hpp"
#include "model/directory.hpp"
#include "model/radio.hpp"

namespace {

using cli_fixture::cli_test;

const cli::output_streams quiet{stdout, stderr};

// The full set of 21 columns, ended by CR LF. Several tests append rows that end in LF or stop
// after the Power column, so they also rely on the import accepting mixed line endings and short
// rows.
const std::string chirp_header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// "ddd.ddddd" as the four bytes of the record, least significant first.
std::vector<std::uint8_t> bcd(const char* mhz) {
    // An empty string stands for no frequency, which the record keeps as four FF bytes.
    if (!*mhz) return {0xFF, 0xFF, 0xFF, 0xFF};
    std::string d;
    for (const char* p = mhz; *p; ++p)
        if (*p != '.') d += *p;
    const auto pair = [&](int i) {
        return static_cast<std::uint8_t>((d[i] - '0') << 4 | (d[i + 1] - '0'));
    };
    // The last pair of digits comes first: 146.52000 becomes 14652000 and then the bytes 00 20 65
    // 14. The text must have exactly three digits before the point and five after it, because the
    // pairs read d[0] to d[7].
    return {pair(6), pair(4), pair(2), pair(0)};
}

struct expected_channel {
    const char* row; // the CSV line after the header
    const char* rx;
    const char* tx; // "" none
    // A tone is kept in tenths of a hertz, so 88.5 Hz is 885. A DTCS code is 0x2800 plus the code
    // read as octal, with 0x8000 added for reversed polarity: 754 is 0x1EC, giving 0x29EC, or
    // 0xA9EC reversed.
    std::uint16_t rx_word, tx_word;
    bool narrow, high, skipped;
    const char* name;
};

// The word expected for a direction that has neither tone nor code.
constexpr std::uint16_t none = 0xFFFF;

// Tone sends rToneFreq and leaves receive open, TSQL uses cToneFreq both ways, and DTCS uses
// DtcsCode both ways whatever RxDtcsCode says. Cross reads CrossMode as transmit->receive, with
// the receive side taken from cToneFreq or RxDtcsCode. The first letter of DtcsPolarity belongs to
// transmit, the second to receive: NR with code 411 on receive gives 0xA909.
const expected_channel chirp_rows[] = {
    {"1,SIMPLEX,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
     "146.52000", "146.52000", none, none, false, true, false, "SIMPLEX"},
    {"2,RPT UP,147.000000,+,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,Low,,,,,",
     "147.00000", "147.60000", none, 1000, true, false, true, "RPT UP"},
    {"3,TSQL,146.940000,-,0.600000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
     "146.94000", "146.34000", 1230, 1230, false, true, false, "TSQL"},
    {"4,DCS,146.025000,split,150.000000,DTCS,88.5,88.5,754,RN,023,Tone->Tone,FM,12.50,,High,,,,,",
     "146.02500", "150.00000", 0x29EC, 0xA9EC, false, true, false, "DCS"},
    {"5,RX ONLY,146.100000,off,0.000000,TSQL,88.5,67.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
     "146.10000", "", 670, none, false, true, false, "RX ONLY"},
    {"6,X1,146.200000,,0.000000,Cross,71.9,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
     "146.20000", "146.20000", 885, 719, false, true, false, "X1"},
    {"7,X2,146.215000,,0.000000,Cross,71.9,88.5,023,NR,411,Tone->DTCS,FM,5.00,,High,,,,,",
     "146.21500", "146.21500", 0xA909, 719, false, true, false, "X2"},
    {"8,X3,146.230000,,0.000000,Cross,88.5,250.3,023,RN,023,DTCS->Tone,FM,5.00,,High,,,,,",
     "146.23000", "146.23000", 2503, 0xA813, false, true, false, "X3"},
    {"9,X4,146.245000,,0.000000,Cross,88.5,88.5,026,NN,023,DTCS->,FM,5.00,,High,,,,,", "146.24500",
     "146.24500", none, 0x2816, false, true, false, "X4"},
    {"10,X5,146.260000,,0.000000,Cross,88.5,69.3,023,NN,023,->Tone,FM,5.00,,High,,,,,", "146.26000",
     "146.26000", 693, none, false, true, false, "X5"},
    {"11,X6,146.275000,,0.000000,Cross,88.5,88.5,023,NN,754,->DTCS,FM,5.00,,High,,,,,", "146.27500",
     "146.27500", 0x29EC, none, false, true, false, "X6"},
    {"12,X7,146.290000,,0.000000,Cross,88.5,88.5,025,RR,411,DTCS->DTCS,FM,5.00,,High,,,,,",
     "146.29000", "146.29000", 0xA909, 0xA815, false, true, false, "X7"},
    {"13,\"A-B/C\",146.305000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,"
     "\"group \"\"north\"\", east\",,,,",
     "146.30500", "146.30500", none, none, false, true, false, "A-B/C"},
};

class chirp_import : public cli_test {
  protected:
    void SetUp() override {
        cli_test::SetUp();
        ASSERT_EQ(run({"new", path("R.DAT"), "--model", "RM-500", "--signalling", "dtmf"}).status,
                  0);
        // The bytes of the new, empty data file, kept so that a refused import can be shown to
        // have changed nothing.
        original = cli_fixture::read_bytes(root / "R.DAT");
    }
    std::vector<std::uint8_t> original;

    // Reads R.DAT back into model::radio, so the checks that follow see what the import wrote to
    // disk. It has to be called again after each further import, or the image still shows the
    // earlier state.
    void load_result() {
        ASSERT_TRUE(cli::begin_session(quiet));
        ASSERT_TRUE(cli::load_data_file(path("R.DAT"), quiet));
    }
};

TEST_F(chirp_import, EveryToneModeSplitOffAndNarrowImportToTheExpectedBytes) {
    // The UTF-8 byte order mark comes before "Location" and must not stop the header line from
    // being recognised.
    std::string plan = "\xEF\xBB\xBF" + chirp_header;
    for (const auto& c : chirp_rows) plan += std::string(c.row) + "\r\n";
    cli_fixture::write_text(root / "PLAN.csv", plan);
    const auto r = run({"import", path("PLAN.csv"), path("R.DAT")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "13 channels imported into " + path("R.DAT") + "\n");

    load_result();
    const auto channels = cli::existing_channels();
    ASSERT_EQ(channels.size(), std::size(chirp_rows));
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const expected_channel& c = chirp_rows[i];
        SCOPED_TRACE(c.row);
        EXPECT_EQ(channels[i].group, 0);
        // Channels count from 0 in the order of the rows, so the row with Location 1 is channel 0.
        EXPECT_EQ(channels[i].channel, i);
        const std::uint16_t rec = model::get_channel_record_offset(0, static_cast<std::uint8_t>(i));
        const auto& img = model::radio.image;
        EXPECT_EQ(std::vector<std::uint8_t>(&img[rec + 12], &img[rec + 16]), bcd(c.rx));
        // The transmit frequency follows Duplex: + and - shift the receive frequency by Offset
        // (147.000 + 0.600 = 147.600), split takes Offset as the frequency itself, and off stores
        // none.
        EXPECT_EQ(std::vector<std::uint8_t>(&img[rec + 16], &img[rec + 20]), bcd(c.tx));
        EXPECT_EQ(model::read_word(img, rec + 22), c.rx_word);
        EXPECT_EQ(model::read_word(img, rec + 24), c.tx_word);
        // Bit 0 of this word is high power and bit 2 narrow FM. The skip mark is not in the record
        // but in a channel flag of its own.
        const std::uint16_t switches = model::read_word(img, rec + 32);
        EXPECT_EQ((switches >> 2) & 1, c.narrow ? 1 : 0);
        EXPECT_EQ(switches & 1, c.high ? 1 : 0);
        EXPECT_EQ(model::test_channel_flag(0, static_cast<std::uint8_t>(i)), c.skipped ? 1 : 0);
        // The record keeps eight name bytes with no terminator; the ninth byte here stays 0 and
        // ends the string.
        char name[9] = {};
        std::memcpy(name, &img[rec + 2], 8);
        EXPECT_EQ(cli::trimmed(name), c.name);
    }
}

TEST_F(chirp_import, ColumnsAreFoundByNameInAnyOrderAndMissingOnesKeepTheDefaults) {
    // Covers a lower-case column name, an unknown column, spaces before a value and a second row
    // that ends before its last columns.
    cli_fixture::write_text(root / "PLAN.csv", "Mode,Frequency,Extra,name\n"
                                               "NFM,  146.5,whatever,LOCAL\n"
                                               "FM,147.1\n");
    const auto r = run({"import", path("PLAN.csv"), path("R.DAT"), "--group", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    load_result();
    const auto channels = cli::existing_channels();
    ASSERT_EQ(channels.size(), 2u);
    // Groups count from 1 on the command line and from 0 in the model, so --group 3 is group 2
    // here.
    EXPECT_EQ(channels[0].group, 2);
    const std::uint16_t first = model::get_channel_record_offset(2, 0);
    EXPECT_EQ(model::read_word(model::radio.image, first + 32) & 4, 4); // narrow
    EXPECT_EQ(cli::channel_name_text(channels[0]), "LOCAL");
    // No Duplex column: the transmit frequency equals the receive frequency.
    EXPECT_EQ(
        std::vector<std::uint8_t>(&model::radio.image[first + 16], &model::radio.image[first + 20]),
        bcd("146.50000"));
}

TEST_F(chirp_import, RowsGoAfterTheGroupsChannelsOrReplaceThem) {
    cli_fixture::write_text(root / "PLAN.csv",
                            chirp_header + chirp_rows[0].row + "\n" + chirp_rows[1].row + "\n");
    ASSERT_EQ(run({"import", path("PLAN.csv"), path("R.DAT")}).status, 0);
    // Taken between the two imports, because the second one must leave exactly these bytes in
    // R.BAK.
    const auto first_import = cli_fixture::read_bytes(path("R.DAT"));
    ASSERT_EQ(run({"import", path("PLAN.csv"), path("R.DAT")}).status, 0);
    EXPECT_EQ(cli_fixture::read_bytes(path("R.BAK")), first_import) << "the version saved over";
    load_result();
    EXPECT_EQ(cli::existing_channels().size(), 4u);
    // The second import adds the same two rows as channels 2 and 3. Their Location values are 1
    // and 2 again, so Location does not choose the channel.
    EXPECT_EQ(cli::existing_channels().back().channel, 3);
    ASSERT_EQ(run({"import", path("PLAN.csv"), path("R.DAT"), "--replace"}).status, 0);
    load_result();
    EXPECT_EQ(cli::existing_channels().size(), 2u);
}

// Each case must fail with status 1, name its place as file:line:column at the very start of
// standard error and leave R.DAT byte for byte as it was.
TEST_F(chirp_import, BadFilesAreNamedWhereTheyGoWrongAndLeaveTheTargetUntouched) {
    struct bad_file {
        const char* name;
        // A std::string, not a char pointer, because the binary case contains NUL bytes and has to
        // be built with an explicit length of 10.
        std::string text;
        const char* said; // a part of the first line on standard error
    };
    std::string too_many = chirp_header;
    for (int i = 0; i < 129; ++i)
        too_many += std::to_string(i + 1) + ",," + std::to_string(150 + i / 8) + "." +
                    std::to_string(100 + i % 8 * 25) + "000,,0,,88.5,88.5,023,NN,023,,FM,5,,High\n";
    // Repeats one valid row past 20 MB, so the size is what must be reported, with no line or
    // column.
    std::string huge = chirp_header;
    while (huge.size() < 20u << 20) huge += chirp_rows[0].row + std::string("\n");
    // Lines and columns count from 1, and the column is the character where the field starts: in
    // "1,A,146.52,,0,Morse" the tone mode starts at 15. For a character refused inside a name it
    // is the field start plus the index in the unquoted name, so the first quote of say "hi" is 3
    // + 4 = 7.
    const bad_file cases[] = {
        {"no header", "146.520000,SIMPLEX\n", "PLAN.csv:1:1: no header line"},
        {"empty file", "", "PLAN.csv:1:1: no header line"},
        {"unknown tone mode",
         chirp_header + "1,A,146.52,,0,Morse,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:15: tone mode 'Morse' is none of"},
        {"reverse tone squelch",
         chirp_header + "1,A,146.52,,0,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:15: tone mode TSQL-R (reverse squelch)"},
        {"tone out of range",
         chirp_header + "1,A,146.52,,0,Tone,300.0,88.5,023,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:20: tone 300.0 is outside 67.0 to 250.3 Hz"},
        {"code with a digit 8",
         chirp_header + "1,A,146.52,,0,DTCS,88.5,88.5,028,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:30: 'D028N' is neither a tone"},
        {"out-of-band frequency",
         chirp_header + "1,A,446.000000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:5: 446.000000 MHz is outside the band"},
        // The limits named are the ones the check applies: 146.52 is taken on
        // this VHF model although its band list starts higher.
        {"beyond the limits the frequency check applies",
         chirp_header + "1,A,146.52,,0,,88.5,88.5,023,NN,023,,FM,5,,High\n" +
             "2,B,280.0125,,0,,88.5,88.5,023,NN,023,,FM,5,,High\n",
         "PLAN.csv:3:5: 280.0125 MHz is outside the band (100.00000-280.00000 MHz)\n"},
        {"on no channel step",
         chirp_header + "1,A,146.521000,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:5: 146.521000 MHz is on no channel step of the band (it would be stored as "
         "146.520000)"},
        {"a comma in the name",
         chirp_header + "1,\"A,B\",146.52,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High\n",
         "PLAN.csv:2:4: ',' cannot be typed into Channel name"},
        {"a quote in the name",
         chirp_header + "1,\"say \"\"hi\"\"\",146.52,,0,,88.5,88.5,023,NN,023,,FM,5,,High\n",
         "PLAN.csv:2:7: '\"' cannot be typed into Channel name"},
        {"a name too long",
         chirp_header + "1,NINECHARS,146.52,,0,,88.5,88.5,023,NN,023,,FM,5,,High\n",
         "PLAN.csv:2:3: Channel name takes at most 8 characters"},
        {"a mode the radio cannot hold",
         chirp_header + "1,A,146.52,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,5,,High\n",
         "PLAN.csv:2:48: mode 'AM' is one the radio cannot hold"},
        {"too many channels", too_many, "PLAN.csv:130:"},
        {"broken quoting", chirp_header + "1,\"A,146.52\n",
         "PLAN.csv:2:3: quoted field not closed"},
        {"a 20 MB file", huge, "PLAN.csv: larger than 4 MB"},
        {"binary garbage",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "PLAN.csv:1:8: a NUL byte"},
    };
    for (const bad_file& c : cases) {
        SCOPED_TRACE(c.name);
        cli_fixture::write_text(root / "PLAN.csv", c.text);
        const auto r = run({"import", path("PLAN.csv"), path("R.DAT")});
        EXPECT_EQ(r.status, 1);
        // rfind with position 0 can match only at the start, so this demands that standard error
        // begins with the expected text.
        EXPECT_EQ(r.err.rfind(path(c.said), 0), 0u) << r.err.substr(0, 400);
        EXPECT_NE(r.err.find("R.DAT left unchanged"), std::string::npos) << r.err.substr(0, 400);
        // Takes the first line with its newline and searches for it again from position 1, which
        // skips the line itself; a hit would mean the same problem was printed twice.
        EXPECT_EQ(r.err.find(r.err.substr(0, r.err.find('\n') + 1), 1), std::string::npos)
            << "the same problem twice";
        EXPECT_TRUE(cli_fixture::read_bytes(root / "R.DAT") == original);
    }
}

// Power in watts, as CHIRP writes it for many models: within one file the
// highest wattage is High and every lower one Low.
TEST_F(chirp_import, PowerInWattsIsHighAtTheFilesHighestWattageAndLowBelowIt) {
    struct power_case {
        const char* name;
        std::vector<const char*> powers; // one channel each
        std::vector<bool> high;
    };
    // Wattages compare as numbers, so 5.0W equals 5W and both are High. High and Low in words keep
    // their meaning beside watts: with "low", "HIGH", "10W" and "25W" the highest wattage is 25,
    // which makes 10W Low.
    const power_case cases[] = {
        {"two wattages", {"50W", "5W", "50W"}, {true, false, true}},
        {"one wattage is High", {"5.0W", "5W"}, {true, true}},
        {"decimals and case", {"1.0w", "2.5W", "0.5 W"}, {false, true, false}},
        {"words and watts together", {"low", "HIGH", "10W", "25W"}, {false, true, false, true}},
        {"an empty power keeps the default", {"", "1W"}, {true, true}},
    };
    for (const power_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string plan = "Frequency,Power\n";
        for (std::size_t i = 0; i < c.powers.size(); ++i)
            plan += "146." + std::to_string(100 + 25 * i) + "," + c.powers[i] + "\n";
        cli_fixture::write_text(root / "PLAN.csv", plan);
        // Without --replace the channels of the earlier cases would stay in front, and channel i
        // would no longer belong to powers[i].
        const auto r = run({"import", path("PLAN.csv"), path("R.DAT"), "--replace"});
        ASSERT_EQ(r.status, 0) << r.err;
        load_result();
        for (std::size_t i = 0; i < c.powers.size(); ++i) {
            const std::uint16_t rec =
                model::get_channel_record_offset(0, static_cast<std::uint8_t>(i));
            EXPECT_EQ(model::read_word(model::radio.image, rec + 32) & 1, c.high[i] ? 1 : 0)
                << c.powers[i];
        }
    }
    for (const char* bad : {"5", "W", "5WW", "5.W", "-5W", "medium", "5 watts"}) {
        SCOPED_TRACE(bad);
        cli_fixture::write_text(root / "PLAN.csv",
                                "Frequency,Power\n146.52,50W\n146.6," + std::string(bad) + "\n");
        const auto r = run({"import", path("PLAN.csv"), path("R.DAT")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(path("PLAN.csv:3:7: power '" + std::string(bad) +
                                   "' is neither High, Low nor watts such as 5W"),
                              0),
                  0u)
            << r.err;
    }
}

TEST_F(chirp_import, SkipInvalidWritesTheGoodRowsAndStillNamesTheOthers) {
    // The bad row stands between two good ones, to show that the import carries on after it.
    cli_fixture::write_text(root / "PLAN.csv",
                            chirp_header + chirp_rows[0].row + "\n" +
                                "2,BAD,446.0,,0,,88.5,88.5,023,NN,023,,FM,5,,High\n" +
                                chirp_rows[2].row + "\n");
    const auto r = run({"import", path("PLAN.csv"), path("R.DAT"), "--skip-invalid"});
    // The status is still 1 although two channels were written, so a script can tell that a row
    // was left out.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(path("PLAN.csv:3:7: 446.0 MHz is outside the band"), 0), 0u) << r.err;
    EXPECT_EQ(r.out, "2 channels imported into " + path("R.DAT") + "\n");
    load_result();
    const auto channels = cli::existing_channels();
    ASSERT_EQ(channels.size(), 2u);
    // The third row becomes channel 1: a skipped row leaves no gap.
    EXPECT_EQ(cli::channel_name_text(channels[1]), "TSQL");
}

} // namespace

namespace {

// An eight-channel model holds eight channels in its one group.
TEST_F(cli_test, AnEightChannelModelTakesEightChannelsInItsOneGroup) {
    ASSERT_EQ(run({"new", path("E.DAT"), "--model", "RM-510"}).status, 0);
    const auto original = cli_fixture::read_bytes(root / "E.DAT");
    std::string plan = chirp_header;
    // Nine rows with only a frequency, 146.100 to 146.300; Location and Name are empty and the
    // later columns absent.
    for (int i = 0; i < 9; ++i) plan += ",,146." + std::to_string(100 + i * 25) + "\n";
    cli_fixture::write_text(root / "PLAN.csv", plan);
    const auto nine = run({"import", path("PLAN.csv"), path("E.DAT")});
    EXPECT_EQ(nine.status, 1);
    EXPECT_EQ(
        nine.err.rfind(path("PLAN.csv:10:1: group 1 has no free channel (it holds up to 8)"), 0),
        0u)
        << nine.err;
    // The same plan aimed at a second group, which must be refused because this model has group 1
    // only.
    const auto group_2 = run({"import", path("PLAN.csv"), path("E.DAT"), "--group", "2"});
    EXPECT_NE(group_2.err.find("group 2 is not one of this model's groups (1-1)"),
              std::string::npos)
        << group_2.err;
    // One check after both runs: neither the overfull group nor the wrong group number may change
    // the file, not even by the eight rows that would fit.
    EXPECT_TRUE(cli_fixture::read_bytes(root / "E.DAT") == original);
}

} // namespace
