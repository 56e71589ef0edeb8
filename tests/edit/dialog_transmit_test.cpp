// Screen tests of the transmit frequency and transmit LV/MLV dialogs.
#include "edit/form_fixture.hpp"
#include "edit/transmit_dialogs.hpp"

namespace {

using form_test::boxes;

// The two transmit dialogs are driven for the selected channel, and the fields of its record are
// compared with the expected bytes or words. Most tests use run, which demands that the dialog
// closes normally and uses up all the keys. Text for a field is queued before run adds the closing
// key, so it has to come first.
class transmit_dialog_test : public form_test::form_screen_test {
  protected:
    std::vector<std::uint8_t> bytes(std::size_t offset, std::size_t n) const {
        return {model::radio.image.begin() + static_cast<long>(offset),
                model::radio.image.begin() + static_cast<long>(offset + n)};
    }
    std::uint16_t word(std::size_t offset) const {
        return model::read_word(model::radio.image, offset);
    }
};

TEST_F(transmit_dialog_test, enter_without_typing_copies_the_receive_frequency) {
    const std::uint16_t record = make_channel(0, 0, "146.52000");
    select(0, 0);
    run("Enter", edit::run_transmit_frequency_dialog);
    EXPECT_EQ(bytes(record + model::transmit_frequency_field, 4),
              bytes(record + model::receive_frequency_field, 4));
    // Storing the frequency must fill the step byte as well, not just the four frequency bytes.
    EXPECT_NE(byte(record + model::transmit_step_byte), 0xFF);
    EXPECT_EQ(live_cells(23, 7, 9), "146.52000"); // drawn in its table cell
}

TEST_F(transmit_dialog_test, typed_transmit_frequency_is_stored_and_escape_stores_nothing) {
    const std::uint16_t record = make_channel(0, 0, "146.52000");
    select(0, 0);
    screen.text("147");
    run("Esc", edit::run_transmit_frequency_dialog);
    EXPECT_FALSE(model::has_transmit_frequency(record));
    screen.text("147.1");
    run("Enter", edit::run_transmit_frequency_dialog);
    // Two decimal digits per byte, last pair first: 147.10000 is 14 71 00 00, stored as 00 00 71
    // 14.
    EXPECT_EQ(bytes(record + model::transmit_frequency_field, 4),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x71, 0x14}));
}

TEST_F(transmit_dialog_test, dialog_shows_the_receive_value_beside_the_field) {
    make_channel(0, 0, "146.52000");
    select(0, 0);
    screen.type("");
    // The dialog is meant to be still open when the keys run out, so that its picture can be read;
    // run would count that as a failure.
    try {
        edit::run_transmit_frequency_dialog();
    } catch (const platform::script_exhausted&) {
    }
    EXPECT_EQ(cells(32, 10, 29), "[146.52000] ----> [146.52000]");
    EXPECT_EQ(cells(33, 9, 7), "Receive");
}

TEST_F(transmit_dialog_test, transmit_tone_starts_from_the_receive_tone) {
    const std::uint16_t record = make_channel(0, 0);
    store(1, "146.52000", 0, 0);
    store(2, "D023N", 0, 0);
    select(0, 0);
    run("Enter", edit::run_transmit_tone_dialog);
    // The digits of a code tone are octal: 023 is 19, the 0x13 in the low byte.
    EXPECT_EQ(word(record + model::transmit_tone_word), 0x2813);
    EXPECT_EQ(live_cells(39, 7, 5), "D023N");
}

TEST_F(transmit_dialog_test,
       tone_from_the_list_for_a_channel_without_transmit_frequency_gives_610) {
    const std::uint16_t record = make_channel(0, 0);
    // Only the receive tone is added. With no transmit frequency stored, the choice from the list
    // is refused and the tone word stays 0xFFFF.
    store(2, "88.5", 0, 0);
    select(0, 0);
    run("F2 Down Enter", edit::run_transmit_tone_dialog);
    EXPECT_EQ(boxes, std::vector<int>{610});
    EXPECT_EQ(word(record + model::transmit_tone_word), 0xFFFF);
}

TEST_F(transmit_dialog_test, list_left_with_alt_restarts_the_input) {
    const std::uint16_t record = make_channel(0, 0);
    store(1, "146.52000", 0, 0);
    store(2, "88.5", 0, 0);
    select(0, 0);
    // Alt closes only the list. The dialog then offers the receive tone again, and Enter stores it
    // in tenths: 88.5 becomes 885.
    run("F2 Alt Enter", edit::run_transmit_tone_dialog);
    EXPECT_EQ(word(record + model::transmit_tone_word), 885);
}

} // namespace
