/*
 * Walks the chain of dialogs that changes the radio model: signalling type, model list, band list
 * and confirmation. Each test starts from an image of model row 2 with one channel and feeds
 * scripted keys through choose(). The flag waiting then tells whether the chain ended or was still
 * open when the keys ran out. The image and the channel count show whether the change was carried
 * out.
 */
#include "launch_fixture.hpp"
#include "menus/model_selection.hpp"
#include "model/conversion.hpp"
#include "model/directory.hpp"

namespace {

class model_select : public launch_test::launch {
  protected:
    void SetUp() override {
        launch::SetUp();
        model::conversion_questions = model::conversion_hooks{};
        use_row(2);
        // The one channel gives the conversion something to erase or keep, which is what the tests
        // of the Yes and No answers measure.
        model::add_channel(0, 0);
    }
    static void use_row(std::uint8_t row) {
        const model::model_row& m = model::model_rows[row];
        model::blank_image();
        std::memcpy(&model::radio.image[model::model_code_field], m.code, 5);
        // The destination goes into the high four bits and the band code into the low four:
        // destination 1 with band code 5 gives 0x15.
        model::radio.image[model::destination_band_byte] =
            static_cast<std::uint8_t>((m.destination << 4) | model::band_code_for(row, 0));
        model::radio.image[model::model_option_byte] = 0xFB;
        // The flags depend on the model bytes written above, so they are computed after them and
        // before the default image is built.
        model::recompute_model_flags();
        model::build_default_image(false);
    }
    // Runs the chain for a family to its end, or until the script runs out.
    void choose(int family, const char* keys) {
        screen.type(keys);
        try {
            menus::select_model(family);
        } catch (const platform::script_exhausted&) {
            // A dialog was still open when the keys ran out. A test that expects the chain to
            // finish asserts that this stayed false.
            waiting = true;
        }
    }
    bool waiting = false;
};

TEST_F(model_select, the_same_model_asks_nothing_and_keeps_the_channels) {
    // The four keys accept the preselected signalling type, model and band and then the Yes
    // button. No fifth key is needed, because no question about erasing comes up.
    choose(0, "Enter Enter Enter Enter");
    ASSERT_FALSE(waiting);
    EXPECT_EQ(model::current_model_row(), 2);
    EXPECT_EQ(model::total_channel_count(), 1);
    EXPECT_NE(model::radio.image[model::model_mark_byte] & 0x80, 0);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::escape);
}

TEST_F(model_select, the_confirmation_shows_the_chosen_model_and_band) {
    choose(0, "Enter Down*4 Enter Enter");
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(screen.screen_contains("RM-600E"));
    EXPECT_TRUE(screen.screen_contains("440 - 470MHz"));
    EXPECT_TRUE(screen.screen_contains("[ Yes ]"));
}

TEST_F(model_select, another_band_asks_and_yes_erases_the_channels) {
    // Four steps down from row 2 reach row 6. The next two Enters take the model and its band, the
    // third presses Yes in the confirmation, and Y answers the question about the channels.
    choose(0, "Enter Down*4 Enter Enter Enter Y");
    ASSERT_FALSE(waiting);
    EXPECT_EQ(model::current_model_row(), 6);
    EXPECT_EQ(model::total_channel_count(), 0);
}

TEST_F(model_select, no_to_the_question_stays_in_the_confirmation) {
    choose(0, "Enter Down*4 Enter Enter Enter N");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(model::current_model_row(), 2);
    EXPECT_EQ(model::total_channel_count(), 1);
    EXPECT_TRUE(screen.screen_contains("RM-600E"));
}

TEST_F(model_select, esc_in_the_band_list_goes_back_to_the_model_list) {
    choose(0, "Enter Enter Esc");
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(screen.screen_contains(" 1.RM-510[VHF:8CH]E"));
    EXPECT_FALSE(screen.screen_contains("146 - 174MHz"));
}

TEST_F(model_select, alt_closes_the_whole_chain_without_a_change) {
    // The whole image is copied, so a change to a byte that no other check reads would also be
    // noticed.
    const model::image_bytes before = model::radio.image;
    choose(0, "Enter Enter Alt");
    ASSERT_FALSE(waiting);
    EXPECT_EQ(ui::keyboard.command_code, ui::command::alt_alone);
    EXPECT_EQ(model::radio.image, before);
}

TEST_F(model_select, the_no_button_closes_without_a_change) {
    const model::image_bytes before = model::radio.image;
    choose(0, "Enter Enter Enter Right Enter");
    ASSERT_FALSE(waiting);
    EXPECT_EQ(model::radio.image, before);
}

TEST_F(model_select, a_digit_chooses_the_signalling_type_and_the_portables_list_opens) {
    choose(1, "2");
    ASSERT_TRUE(waiting);
    // The choice is stored counting from 0, so the key 2 gives 1.
    EXPECT_EQ(model::selection.signalling_choice, 1);
    EXPECT_TRUE(screen.screen_contains(" 1.RP-310[VHF:8CH]E"));
    EXPECT_TRUE(screen.screen_contains(" 4.RP-320[VHF:128CH](N)E,(N)T"));
}

TEST_F(model_select, row_9_offers_two_bands_and_the_second_sets_band_code_5) {
    choose(1, "Enter Up Enter 2 Enter Y"); // the list opens on line 3 (row 2)
    ASSERT_FALSE(waiting);
    EXPECT_EQ(model::current_model_row(), 9);
    EXPECT_EQ(model::band_code(), 5);
}

TEST_F(model_select, the_scr_switch_adds_the_option_dialog) {
    core::program.switch_scr = 1;
    // The key 2 answers the extra dialog that follows the band, and the last Enter confirms. The
    // second option clears the top bit of the option byte, which use_row() had set with 0xFB.
    choose(0, "Enter Enter Enter 2 Enter");
    ASSERT_FALSE(waiting);
    EXPECT_EQ(model::radio.image[model::model_option_byte] & 0x80, 0);
    EXPECT_EQ(model::radio.layout_mirror, 1);
}

TEST_F(model_select, the_group_layout_warning_lists_its_five_messages) {
    run_until_waiting([] { menus::show_group_layout_warning(menus::layout_warning_window); });
    for (int m = 322; m <= 326; ++m)
        EXPECT_TRUE(screen.screen_contains("M" + std::to_string(m))) << m;
}

} // namespace
