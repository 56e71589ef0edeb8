// The store procedure of the frequency table, in table and in channel mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "key_assign_fixture.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "signalling/frequency_table.hpp"
#include "state/edit_state.hpp"

namespace {

using signalling::frequency_mode::channel;
using signalling::frequency_mode::table;

// Returns a copy, so bytes taken before a store can be compared with the entry after it.
std::vector<std::uint8_t> entry_bytes(int entry) {
    const std::size_t at = model::frequency_table + 10 * static_cast<std::size_t>(entry);
    return {model::radio.image.begin() + static_cast<long>(at),
            model::radio.image.begin() + static_cast<long>(at + 10)};
}

const std::vector<std::uint8_t> empty_entry(10, 0xFF);

// Calls the store procedure directly, without the editor. The text buffer is a member because the
// procedure may rewrite it, and a test can then read what came back.
class FrequencyTableStore : public feature_test::feature_screen {
  protected:
    // Stores a typed text into an entry of the table; the text buffer as the
    // field editor leaves it (10 bytes).
    int store(int entry, int column, const char* typed, int input_result) {
        // Zeroing the whole buffer removes the rest of a longer earlier text and leaves byte 9 as
        // the terminator, since strncpy copies at most nine characters.
        std::memset(text, 0, sizeof text);
        std::strncpy(text, typed, 9);
        // The result is 0 when a frequency was stored and 1 when the input cleared something or
        // was refused; the entry's bytes tell those two apart.
        return signalling::store_frequency(text, {table, entry, 0, 0}, column, input_result);
    }
    std::string cell(int entry, int column) {
        char out[10];
        signalling::format_frequency_cell({table, entry, 0, 0}, column, out);
        return out;
    }
    char text[10] = {};
};

struct store_case {
    const char* name;
    int entry, column;
    const char* typed;
    int input_result;
    int result;
    std::vector<std::uint8_t> bytes; // the entry afterwards
    int beeps;
};

TEST_F(FrequencyTableStore, StoresClearsAndClamps) {
    // Band 4 mobile (RM-500 E); entry 0 holds 160.05000 / 160.10000.
    const std::vector<std::uint8_t> default_first = entry_bytes(0);
    // Each side is four bytes of packed decimal digits, lowest pair first: 146.52000 becomes 00 20
    // 65 14. Receive takes bytes 0 to 3, transmit 4 to 7, and their step characters bytes 8 and 9.
    // The step must divide the frequency: 146520 kHz / 15 = 9768 gives '6', while 148000 kHz is no
    // multiple of 15 but is 11840 * 12.5, which gives '5'.
    const store_case cases[] = {
        {"receive on an empty entry, 15 kHz step",
         7,
         0,
         "146.52",
         6,
         0,
         {0x00, 0x20, 0x65, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, '6', 0xFF},
         0},
        {"transmit searches from 7.5 kHz",
         0,
         1,
         "150.0075",
         8,
         0,
         {0x00, 0x50, 0x00, 0x16, 0x50, 0x07, 0x00, 0x15, '6', '3'},
         0},
        {"below the band is raised with a beep, 12.5 kHz step",
         7,
         0,
         "50",
         2,
         0,
         {0x00, 0x00, 0x80, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, '5', 0xFF},
         1},
        {"emptied receive clears the whole entry", 0, 0, "", 0, 1, empty_entry, 0},
        {"nine spaces clear the receive frequency", 0, 0, "         ", 9, 1, empty_entry, 0},
        {"nine spaces clear only the transmit side",
         0,
         1,
         "         ",
         9,
         1,
         {0x00, 0x50, 0x00, 0x16, 0xFF, 0xFF, 0xFF, 0xFF, '6', 0xFF},
         0},
        {"a blank inside the text is refused", 0, 0, "160 05", 6, 1, default_first, 0},
        {"a lone space is refused", 0, 0, " ", 1, 1, default_first, 0},
    };
    for (const store_case& t : cases) {
        // Earlier cases change entries 0 and 7, so each one starts again from the default table.
        model::load_default_frequency_table();
        // Queued before the call because a refusal waits for a key inside it. Cases without a
        // refusal leave the key unread, and clear_script() drops it before the next case.
        screen.type("Enter"); // the key that closes a refusal
        beeps = 0;
        EXPECT_EQ(store(t.entry, t.column, t.typed, t.input_result), t.result) << t.name;
        EXPECT_EQ(entry_bytes(t.entry), t.bytes) << t.name;
        EXPECT_EQ(beeps, t.beeps) << t.name;
        screen.clear_script();
    }
}

TEST_F(FrequencyTableStore, ClampedTextIsWrittenBack) {
    store(7, 0, "300", 3);
    // The buffer receives the band edge in full form, so the caller's text agrees with the stored
    // value.
    EXPECT_STREQ(text, "174.00000");
    EXPECT_EQ(cell(7, 0), "174.00000");
    EXPECT_EQ(cell(7, 1), "");
}

TEST_F(FrequencyTableStore, TransmitBeforeReceiveIsRefused) {
    screen.type("Enter");
    // 160.1 would be accepted on an entry with a receive frequency; entry 9 is empty, so nothing
    // may be written.
    EXPECT_EQ(store(9, 1, "160.1", 5), 1);
    EXPECT_EQ(entry_bytes(9), empty_entry);
    EXPECT_TRUE(screen.screen_contains("Enter the receive frequency first."));
}

TEST_F(FrequencyTableStore, BlankInTheTextShowsTheIncompleteEntryBox) {
    screen.type("Enter");
    // A trailing blank counts as a blank in the text. Only a cell of nine spaces means clearing.
    EXPECT_EQ(store(0, 0, "16 ", 3), 1);
    EXPECT_TRUE(screen.screen_contains("Entry is incomplete or has a blank."));
}

TEST_F(FrequencyTableStore, PresenceNeedsAllFourReceiveBytes) {
    EXPECT_TRUE(signalling::frequency_entry_present(0));
    EXPECT_FALSE(signalling::frequency_entry_present(6));
    // Byte 3 holds the leading digit pair, 16 of 160.05. The other three bytes keep their digits,
    // yet the entry no longer counts as present.
    model::radio.image[model::frequency_table + 3] = 0xFF;
    EXPECT_FALSE(signalling::frequency_entry_present(0));
}

TEST_F(FrequencyTableStore, ChannelModeWritesTheRecordAndItsTransmitTone) {
    ASSERT_NE(model::create_channel(0, 0), 0);
    const std::uint16_t record = model::get_channel_record_offset(0, 0);
    const signalling::frequency_target target{channel, 0, 0, 0};
    std::strcpy(text, "160");
    EXPECT_EQ(signalling::store_frequency(text, target, 0, 8), 0);
    std::strcpy(text, "150.0025");
    EXPECT_EQ(signalling::store_frequency(text, target, 1, 8), 0);
    char shown[10];
    signalling::format_frequency_cell(target, 1, shown);
    EXPECT_STREQ(shown, "150.00250");
    EXPECT_EQ(model::radio.image[record + model::transmit_step_byte], '0'); // 2.5 kHz
    // Gives the tone word a value other than 0xFFFF, so that the check after clearing can show it
    // was erased together with the transmit frequency.
    model::write_word(model::radio.image, record + model::transmit_tone_word, 0x0670);

    std::strcpy(text, "         ");
    EXPECT_EQ(signalling::store_frequency(text, target, 1, 9), 1);
    EXPECT_EQ(model::read_word(model::radio.image, record + model::transmit_tone_word), 0xFFFF);
    EXPECT_FALSE(model::has_transmit_frequency(record));
    EXPECT_TRUE(model::has_receive_frequency(record));

    // A channel that does not exist shows no frequency and stores nothing.
    const signalling::frequency_target absent{channel, 0, 0, 5};
    // The buffer still holds 150.00250 from above, so the empty string shows that the formatter
    // writes its output even for an absent channel.
    signalling::format_frequency_cell(absent, 0, shown);
    EXPECT_STREQ(shown, "");
    std::strcpy(text, "160");
    EXPECT_EQ(signalling::store_frequency(text, absent, 0, 3), 1);
}

} // namespace
