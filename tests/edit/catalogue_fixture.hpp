// A default image of a 128-channel mobile (RM-500, band 4) in the ID layout,
// short known texts for the messages the catalogue shows, and recorders of
// the boxes and beeps it sends through the feedback table.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/text/messages.hpp"
#include "edit/field_catalogue.hpp"
#include "model/channel_record.hpp"
#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/feedback.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"
#include "support/model_image.hpp"
#include "ui/command.hpp"

namespace catalogue_fixture {

// Texts that formatted fields are checked against. The expected widths go by the longest choice,
// for example 7 for Normal because Reverse has seven letters, so a text of another length here
// also changes expectations in the tests.
inline const std::map<int, const char*> message_texts = {
    {29, "Off"},     {30, "On"},      {256, "None"},   {270, "Dig"},      {328, "Free"},
    {473, "Narrow"}, {476, "Wide"},   {543, "Normal"}, {544, "Reverse"},  {545, "N"},
    {546, "R"},      {547, "NOR"},    {548, "REV"},    {549, "WID"},      {550, "NAR"},
    {551, "Mark"},   {552, "-"},      {556, "Off"},    {587, "Scan off"}, {588, "Scan on"},
    {594, "A+B"},    {595, "Code A"}, {596, "Code B"}, {806, "Sel A"},    {807, "Sel B"},
    {812, "Code 0"}, {813, "Code 1"}, {814, "Code 2"}, {815, "Code 3"},   {816, "Code 4"},
    {817, "Code 5"}, {818, "Code 6"}, {819, "Code 7"}, {820, "Opt 0"},    {821, "Opt 1"},
    {822, "Opt 2"},  {823, "Opt 3"},  {824, "Opt 4"},  {825, "Opt 5"},
};

// Builds a message file in memory and loads it once per process. Numbers without a text above get
// "x", so the file still has core::message_count entries and each text keeps its number.
inline void load_test_messages() {
    static bool loaded = false;
    if (loaded) return;
    std::string file;
    for (int n = 0; n < core::message_count; ++n) {
        const auto it = message_texts.find(n);
        // Appended as a char, because appending the literal "\0" would add nothing.
        file += '\0';
        file += it != message_texts.end() ? it->second : "x";
        file += '\n';
    }
    // A failed ASSERT leaves only this function, so loaded stays false and the next SetUp tries
    // again.
    ASSERT_EQ(core::allocate_messages(), 0);
    ASSERT_EQ(core::load_messages_from_bytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                                             file.size()),
              0);
    loaded = true;
}

// What the feedback hooks saw: box message numbers in order of appearance, the sum of the beep
// arguments, and the number of list notices.
struct recorded {
    std::vector<int> boxes;
    int beeps = 0;
    int notices = 0;
};

// The hooks capture nothing, so they need a variable with static storage. Tests that loop without
// fresh_image clear it themselves.
inline recorded record;

class catalogue_test : public ::testing::Test {
  protected:
    static constexpr auto id = edit::catalogue::id_layout;
    static constexpr auto option = edit::catalogue::option_layout;

    // The code under test works on global state, so each test starts by rebuilding the image and
    // replacing the feedback table. The old table is saved before it is overwritten.
    void SetUp() override {
        load_test_messages();
        fresh_image();
        saved = model::feedback;
        model::feedback = model::feedback_hooks{};
        model::feedback.error_message = [](int m) { record.boxes.push_back(m); };
        // Adds the argument, so one call with 2 counts the same as two calls with 1.
        model::feedback.beep = [](int n) { record.beeps += n; };
        // The position, heading and messages are checked here on each call, which leaves the tests
        // only the count to look at.
        model::feedback.message_list_at = [](int column, int row, int heading, const int* messages,
                                             int count, int closing) {
            EXPECT_EQ(column, 17);
            EXPECT_EQ(row, 7);
            EXPECT_EQ(heading, 2);
            EXPECT_EQ(std::vector<int>(messages, messages + count),
                      (std::vector<int>{381, 382, 383}));
            EXPECT_EQ(closing, 1);
            ++record.notices;
        };
    }
    // Only the feedback table is put back; the next SetUp resets the image and program state.
    void TearDown() override { model::feedback = saved; }

    // A 128-channel mobile in the ID layout, no channel, nothing recorded.
    static void fresh_image() {
        model::radio.reset();
        core::program.reset();
        edit::edit_positions.reset();
        use_model(2);
        set_layout(true);
        // Cleared last, so nothing raised while building the image is counted.
        record = recorded{};
    }

    // The default image of a model row, with its first offered band.
    static void use_model(std::uint8_t row, std::uint8_t band = 0) {
        // Starts from a blank image, so channels have to be made after the model is chosen.
        model::blank_image();
        support::build_model_image(row, 0xFB, band);
    }
    static void set_layout(bool id_layout) {
        // Only bit 0x04 selects the layout. The catalogue passed to the edit functions is a
        // separate argument, and tests have to keep the two in agreement.
        auto& b = model::radio.image[model::model_option_byte];
        b = static_cast<std::uint8_t>(id_layout ? b | 0x04 : b & ~0x04);
    }
    static void set_destination(std::uint8_t destination) {
        // The destination is the upper half of the byte and the lower half is kept: destination 5
        // turns 0x24 into 0x54.
        auto& b = model::radio.image[model::destination_band_byte];
        b = static_cast<std::uint8_t>((destination << 4) | (b & 0x0F));
    }

    // Stores a receive frequency, creating the channel.
    static std::uint16_t make_channel(std::uint8_t g, std::uint8_t ch,
                                      const char* mhz = "146.52000") {
        char text[16];
        // The store function takes a writable buffer and may rewrite it, so the literal is copied.
        // It may have at most 15 characters.
        std::strcpy(text, mhz);
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_EQ(edit::store_typed_field(id, 0, text, g, ch, static_cast<int>(std::strlen(text))),
                  0);
        return model::get_channel_record_offset(g, ch);
    }

    static std::string shown(edit::catalogue which, int kind, std::uint8_t g = 0,
                             std::uint8_t ch = 0, bool long_texts = true) {
        return edit::format_channel_field(which, kind, g, ch, long_texts).text;
    }
    static int store(edit::catalogue which, int kind, const char* typed, std::uint8_t g = 0,
                     std::uint8_t ch = 0) {
        // The zero fill keeps the copy terminated. The length passed on is that of the whole
        // input, so typed text must stay within 31 characters. Tests that inspect the rewritten
        // buffer call the edit function directly.
        char text[32] = {};
        std::strncpy(text, typed, sizeof text - 1);
        return edit::store_typed_field(which, kind, text, g, ch,
                                       static_cast<int>(std::strlen(typed)));
    }
    static std::uint8_t byte(std::size_t offset) { return model::radio.image[offset]; }

  private:
    model::feedback_hooks saved{};
};

} // namespace catalogue_fixture
