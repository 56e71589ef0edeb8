// Storing typed text: frequencies with their step search, tones, names,
// channel IDs, option numbers and DTMF codes.
#include "catalogue_fixture.hpp"
#include "model/channel_codes.hpp"
#include "model/frequency_digits.hpp"

namespace {

using catalogue_fixture::catalogue_test;
using catalogue_fixture::record;
using bytes = std::vector<std::uint8_t>;

// Copies bytes out of the image so they can be compared as a list. The two pointers select the
// range constructor of the vector, not a list of two elements.
bytes image_bytes(std::size_t offset, std::size_t n) {
    return {&model::radio.image[offset], &model::radio.image[offset] + n};
}

// A typed frequency with the text shown after storing, the step code written to the record and the
// beeps raised.
struct frequency_case {
    const char* what;
    std::uint8_t band;
    int kind; // 0 receive, 1 transmit
    const char* typed;
    const char* stored; // as the field shows it afterwards
    char step_code;
    int beeps;
};

TEST_F(catalogue_test, FrequenciesAreClampedAndGetTheLargestDividingStep) {
    // The step search goes down from a starting step until one divides. 450.00750 is a multiple of
    // 7500, but UHF skips that step; 6250 does not divide it, so it is rounded down to 450.00625.
    // The starting step matters as well: 450.01250 is a multiple of 12500, yet as a UHF transmit
    // frequency it gets the code for 6250. Clamping to the band comes before the search, so 50
    // becomes 148.00000, which 15000 does not divide but 12500 does.
    const frequency_case cases[] = {
        {"15000 Hz divides", 4, 0, "146.52000", "146.52000", '6', 0},
        {"7500 Hz skipped on UHF, down to 6250", 6, 0, "450.00750", "450.00625", '2', 0},
        {"transmit starts at 6250 on UHF", 6, 1, "450.01250", "450.01250", '2', 0},
        {"transmit starts at 7500 on VHF", 4, 1, "150.00750", "150.00750", '3', 0},
        {"receive finds 12500", 4, 0, "150.01250", "150.01250", '5', 0},
        {"no step on VHF: 5000 grid", 4, 0, "150.00120", "150.00000", '1', 0},
        {"clamped to the band edge", 4, 0, "50", "148.00000", '5', 1},
        {"typed without decimals", 6, 0, "460", "460.00000", '5', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        use_model(2, c.band);
        record = {};
        const std::uint16_t rec = make_channel(0, 0, "150.00000");
        // Making the channel with 150.00000 may itself beep when the band does not contain it, and
        // that beep is not part of the case.
        record.beeps = 0;
        EXPECT_EQ(store(id, c.kind, c.typed), 0);
        EXPECT_EQ(shown(id, c.kind), c.stored);
        // The receive and transmit sides each keep their own step code, in bytes 20 and 21.
        EXPECT_EQ(byte(rec + (c.kind == 0 ? 20 : 21)), c.step_code);
        EXPECT_EQ(record.beeps, c.beeps);
    }
}

TEST_F(catalogue_test, ReceiveFrequencyIsPackedAsBcd) {
    const std::uint16_t rec = make_channel(0, 0, "146.52000");
    // The eight digits 14652000 are taken in pairs and stored with the lowest pair first.
    EXPECT_EQ(image_bytes(rec + 12, 4), (bytes{0x00, 0x20, 0x65, 0x14}));
}

TEST_F(catalogue_test, FrequencyTextWithASpaceIsRefusedAndCreatesNothing) {
    // A space is refused in any position, including the front, and the refusal comes before a
    // channel is created.
    for (const char* typed : {"146 52000", "1465200 0", " 46.52000"}) {
        SCOPED_TRACE(typed);
        record = {};
        EXPECT_EQ(store(id, 0, typed, 0, 3), 1);
        EXPECT_EQ(record.boxes, std::vector<int>{540});
        EXPECT_FALSE(model::channel_exists(0, 3, true));
    }
}

TEST_F(catalogue_test, EmptyFrequenciesDeleteTheChannelOrClearTheTransmitSide) {
    const std::uint16_t rec = make_channel(0, 0);
    // The transmit frequency and its tone are filled in first, so that the clearing below has
    // something to remove.
    ASSERT_EQ(store(id, 1, "146.00000"), 0);
    ASSERT_EQ(store(id, 3, "88.5"), 0);
    char empty[10] = "";
    EXPECT_EQ(edit::store_typed_field(id, 1, empty, 0, 0, 0), 0);
    // Clearing the transmit frequency also clears its step and its tone, while the receive side
    // keeps its values.
    EXPECT_EQ(image_bytes(rec + 16, 4), (bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(byte(rec + 21), 0xFF);
    EXPECT_EQ(byte(rec + 20), '6'); // the receive step stays
    EXPECT_EQ(image_bytes(rec + 24, 2), (bytes{0xFF, 0xFF}));
    EXPECT_EQ(shown(id, 1), "         ");

    // Nine spaces count as empty just as a length of zero does. For the receive frequency this
    // deletes the whole channel, and with no channel left the count byte reads 0xFF.
    char spaces[10] = "         ";
    EXPECT_EQ(edit::store_typed_field(id, 0, spaces, 0, 0, 9), 0);
    EXPECT_FALSE(model::channel_exists(0, 0, true));
    EXPECT_EQ(byte(model::channel_count_byte), 0xFF);
}

TEST_F(catalogue_test, FieldsOfAChannelWithoutReceiveFrequencyAreRefused) {
    // Starts at 1 because the receive frequency, kind 0, is the field that creates a channel.
    for (int kind = 1; kind < edit::id_layout_kind_count; ++kind) {
        record = {};
        EXPECT_EQ(store(id, kind, "123"), 1) << kind;
        EXPECT_EQ(record.boxes, std::vector<int>{609}) << kind;
    }
}

// The input result is the length that the text input reported. The word is what the record should
// hold afterwards, whether newly stored or left alone.
struct tone_case {
    int kind;
    const char* typed;
    int input_result;
    std::uint16_t word;
    std::vector<int> boxes;
};

TEST_F(catalogue_test, TonesAreParsedOrLeftAlone) {
    const std::uint16_t rec = make_channel(0, 0);
    model::write_word(model::radio.image, rec + 22, 670);
    // The cases build on each other: the malformed d023n is expected to keep the 0x2813 stored by
    // the case before it. That word is 0x2800 plus octal 023, which is 0x13. Blank text clears the
    // tone to 0xFFFF. The call returns 0 even when nothing is stored, so only the word and the box
    // tell the outcomes apart.
    const tone_case cases[] = {
        {2, "D023", 4, 0x2813, {}},  {2, "d023n", 5, 0x2813, {}}, // malformed: unchanged
        {2, "100.5", 5, 1005, {}},   {2, "", 0, 0xFFFF, {}},         {2, "88.5", 4, 885, {}},
        {2, "     ", 5, 0xFFFF, {}}, {3, "D754I", 5, 0xFFFF, {610}}, // no transmit frequency:
                                                                     // nothing stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        record = {};
        char text[8] = {};
        std::strcpy(text, c.typed);
        EXPECT_EQ(edit::store_typed_field(id, c.kind, text, 0, 0, c.input_result), 0);
        EXPECT_EQ(model::read_word(model::radio.image, rec + (c.kind == 2 ? 22 : 24)), c.word);
        EXPECT_EQ(record.boxes, c.boxes);
    }
    char code[8] = "D023";
    ASSERT_EQ(edit::store_typed_field(id, 2, code, 0, 0, 4), 0);
    // The polarity letter is added in the caller's buffer, which therefore needs room for one more
    // character than was typed.
    EXPECT_STREQ(code, "D023N");
    EXPECT_EQ(shown(id, 2), "D023N");
}

TEST_F(catalogue_test, NameGoesToTheRecordAndTheNameTable) {
    const std::uint16_t rec = make_channel(0, 0);
    struct name_case {
        std::vector<std::uint8_t> buffer; // the 8-byte pre-filled buffer with the input
        int input_result;
        bytes stored;
    };
    // All eight bytes count, not just the typed length: the X behind the terminator is kept and
    // zeros become spaces. An input result of 0 discards the buffer even if it holds letters, and
    // a name made only of spaces, zeros or 0xFF is stored as 0xFF throughout.
    const name_case cases[] = {
        {{'P', 'U', 'M', 'P', 0, 'X', 0, 0}, 4, {'P', 'U', 'M', 'P', ' ', 'X', ' ', ' '}},
        {{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 8, bytes(8, 0xFF)},
        {{'A', 'B', 0, 0, 0, 0, 0, 0}, 0, bytes(8, 0xFF)},
        {{' ', 0xFF, 0, ' ', 0, 0, 0, 0}, 1, bytes(8, 0xFF)},
    };
    for (const auto& c : cases) {
        char text[9] = {};
        std::memcpy(text, c.buffer.data(), 8);
        EXPECT_EQ(edit::store_typed_field(id, 4, text, 0, 0, c.input_result), 0);
        EXPECT_EQ(image_bytes(rec + 2, 8), c.stored);
        // The name table is ordered by directory position, 8 bytes per name, so the position is
        // looked up before comparing. Both copies of the name must agree.
        const std::size_t position = model::find_directory_position(0, 0);
        EXPECT_EQ(bytes(&model::radio.channel_names[position * 8],
                        &model::radio.channel_names[position * 8] + 8),
                  c.stored);
    }
}

TEST_F(catalogue_test, ChannelIdNeedsThreeDigitsWithoutSpaces) {
    make_channel(0, 0);
    const std::size_t entry = model::id_entry_offset(model::channel_block_of(0, 0));
    EXPECT_EQ(store(id, 6, "12345"), 0);
    // Two digits share a byte with the earlier one in the low half: 1 and 2 give 0x21, and the
    // lone 5 is filled up to 0xF5.
    EXPECT_EQ(image_bytes(entry, 5), (bytes{0x21, 0x43, 0xF5, 0xFF, 0xFF}));
    // Too short, containing a space, and empty. Empty text does not clear the ID as it clears
    // other fields; the previous digits stay.
    for (const char* typed : {"12", "1 3", ""}) {
        record = {};
        EXPECT_EQ(store(id, 6, typed), 1) << typed;
        EXPECT_EQ(record.boxes, std::vector<int>{540});
        EXPECT_EQ(image_bytes(entry, 5), (bytes{0x21, 0x43, 0xF5, 0xFF, 0xFF}));
    }
}

TEST_F(catalogue_test, OptionNumberIsCappedAndZeroMeansNone) {
    const std::uint16_t rec = make_channel(0, 0);
    struct option_case {
        const char* typed;
        int input_result;
        std::uint8_t stored;
        int beeps;
    };
    // Values above 16 are cut to 16 with a beep. Zero, empty text and spaces all store 0xFF
    // silently, and a leading space is skipped.
    const option_case cases[] = {
        {"7", 1, 7, 0},    {"16", 2, 16, 0}, {"20", 2, 16, 1},    {"999", 3, 16, 1},
        {"0", 1, 0xFF, 0}, {"", 0, 0xFF, 0}, {"   ", 3, 0xFF, 0}, {" 5", 2, 5, 0},
    };
    for (const auto& c : cases) {
        record = {};
        char text[8] = {};
        std::strcpy(text, c.typed);
        EXPECT_EQ(edit::store_typed_field(id, 15, text, 0, 0, c.input_result), 0);
        EXPECT_EQ(byte(rec + 30), c.stored) << c.typed;
        EXPECT_EQ(record.beeps, c.beeps) << c.typed;
    }
}

TEST_F(catalogue_test, DtmfCodesKeepTheirSymbolCount) {
    make_channel(0, 0);
    const std::uint8_t block = model::channel_block_of(0, 0);
    const std::size_t a = model::dtmf_entry_offset(model::dtmf_code::a, block);
    EXPECT_EQ(store(id, 17, "1*#"), 0);
    EXPECT_EQ(byte(a), 0xE1);
    // The symbol # is stored as F, the same as the fill, so this byte looks unused. Only the count
    // in byte 15 shows that the code has a third symbol.
    EXPECT_EQ(byte(a + 1), 0xFF);
    EXPECT_EQ(byte(a + 15), 3);
    EXPECT_EQ(shown(id, 17), "1*#             ");
    char empty[4] = "";
    EXPECT_EQ(edit::store_typed_field(id, 17, empty, 0, 0, 0), 0);
    EXPECT_EQ(byte(a), 0xFF);
    // Emptying the code sets the count to 0xFF and not to zero.
    EXPECT_EQ(byte(a + 15), 0xFF);
}

} // namespace
