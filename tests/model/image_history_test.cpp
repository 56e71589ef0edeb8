#include "model/image_history.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/radio.hpp"

namespace {

// Positions of a screen as the history sees them.
struct positions {
    std::uint8_t channel = 0;
    std::uint8_t column = 0;
};
positions where;
std::uint8_t screen_level = 0;

class image_history : public ::testing::Test {
  protected:
    void SetUp() override {
        model::radio.reset();
        where = {};
        model::history_register_place(&where, sizeof where);
        model::history_register_screen(&screen_level, sizeof screen_level);
        model::history_restart();
    }

    // One user action: the image changes, then the key reader's boundary.
    static void edit(std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) model::radio.image[offset++] = b;
        model::history_boundary();
    }
};

TEST_F(image_history, undo_and_redo_go_back_and_forth_over_the_steps) {
    const model::image_bytes start = model::radio.image;
    edit(0x2000, {0x46, 0x01});
    const model::image_bytes after_first = model::radio.image;
    edit(0x2000, {0x47});
    edit(0x7FFE, {0x00, 0x01}); // the last bytes of the image
    const model::image_bytes after_third = model::radio.image;
    EXPECT_EQ(model::history_undo_count(), 3u);

    ASSERT_TRUE(model::history_undo());
    ASSERT_TRUE(model::history_undo());
    EXPECT_EQ(model::radio.image, after_first);
    ASSERT_TRUE(model::history_undo());
    EXPECT_EQ(model::radio.image, start);
    EXPECT_FALSE(model::history_undo()); // nothing left
    EXPECT_EQ(model::history_redo_count(), 3u);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(model::history_redo());
    EXPECT_EQ(model::radio.image, after_third);
    EXPECT_FALSE(model::history_redo());
}

TEST_F(image_history, changes_scattered_over_the_image_come_back_exactly) {
    std::mt19937 random(22);
    std::vector<model::image_bytes> images{model::radio.image};
    for (int step = 0; step < 40; ++step) {
        const int changes = 1 + static_cast<int>(random() % 30);
        for (int c = 0; c < changes; ++c)
            model::radio.image[random() % model::image_size] = static_cast<std::uint8_t>(random());
        model::history_boundary();
        images.push_back(model::radio.image);
    }
    for (std::size_t i = images.size() - 1; i > 0; --i) {
        ASSERT_TRUE(model::history_undo());
        ASSERT_EQ(model::radio.image, images[i - 1]) << "undo to " << i - 1;
    }
    for (std::size_t i = 1; i < images.size(); ++i) {
        ASSERT_TRUE(model::history_redo());
        ASSERT_EQ(model::radio.image, images[i]) << "redo to " << i;
    }
}

TEST_F(image_history, a_key_that_changes_nothing_is_no_step) {
    model::history_boundary();
    edit(0x100, {0xFF}); // the byte was 0xFF already
    EXPECT_EQ(model::history_undo_count(), 0u);
}

TEST_F(image_history, undo_puts_back_the_place_before_the_step_and_redo_the_place_after) {
    where = {5, 1};
    model::history_boundary(); // the cursor came to channel 5, column 1
    screen_level = 1;
    model::radio.image[0x2100] = 0x12; // Enter stores the cell and moves on
    where = {5, 2};
    model::history_boundary();
    where = {9, 0}; // the user moves away
    screen_level = 0;
    model::history_boundary();

    ASSERT_TRUE(model::history_undo());
    EXPECT_EQ(where.channel, 5);
    EXPECT_EQ(where.column, 1);
    std::uint8_t level = 9;
    model::history_applied_screen(&level, sizeof level);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(screen_level, 0) << "the screen bytes are recorded, never restored";

    ASSERT_TRUE(model::history_redo());
    EXPECT_EQ(where.column, 2);
}

// Places registered in one go are taken and put back like those registered one
// by one; registering one again changes nothing.
TEST_F(image_history, places_registered_together_come_back_together) {
    static std::uint16_t row = 0, item = 0;
    model::history_register_places(
        {{&row, sizeof row}, {&item, sizeof item}, {&where, sizeof where}});
    row = 3;
    item = 7;
    model::history_boundary();
    model::radio.image[0x100] = 0x42;
    row = 4;
    item = 8;
    model::history_boundary();
    model::history_register_places({{&row, sizeof row}}); // known: the step stays

    ASSERT_TRUE(model::history_undo());
    EXPECT_EQ(row, 3);
    EXPECT_EQ(item, 7);
    ASSERT_TRUE(model::history_redo());
    EXPECT_EQ(row, 4);
    EXPECT_EQ(item, 8);
}

TEST_F(image_history, a_new_change_after_undo_clears_what_could_be_redone) {
    edit(0x300, {1});
    edit(0x301, {2});
    ASSERT_TRUE(model::history_undo());
    ASSERT_TRUE(model::history_undo());
    EXPECT_EQ(model::history_redo_count(), 2u);
    edit(0x302, {3});
    EXPECT_EQ(model::history_redo_count(), 0u);
    EXPECT_FALSE(model::history_redo());
    EXPECT_EQ(model::history_undo_count(), 1u);
    EXPECT_EQ(model::radio.image[0x300], 0xFF);
    EXPECT_EQ(model::radio.image[0x302], 3);
}

TEST_F(image_history, five_hundred_ordinary_edits_are_all_kept_within_two_mebibytes) {
    // An ordinary edit: a channel record's frequency and step, a name, a count.
    for (int i = 0; i < 250; ++i) {
        const std::size_t record = 0x2000 + static_cast<std::size_t>(i % 128) * 48;
        edit(record, {static_cast<std::uint8_t>(i), 0x52, 0x46, 0x01, '1'});
        edit(record + 20, {'C', 'H', static_cast<std::uint8_t>('0' + i % 10)});
    }
    EXPECT_EQ(model::history_undo_count(), 500u);
    EXPECT_LE(model::history_memory_bytes(), model::history_byte_budget);
    // Far less in fact: what an edit changes, not whole images.
    EXPECT_LT(model::history_memory_bytes(), 500u * 200u);
}

TEST_F(image_history, the_oldest_steps_go_beyond_the_limits) {
    for (std::size_t i = 0; i < model::history_step_limit + 50; ++i)
        edit(0x2000 + i % 1000, {static_cast<std::uint8_t>(i)});
    EXPECT_EQ(model::history_undo_count(), model::history_step_limit);

    // Steps that change the whole image (a model conversion) fill the budget.
    model::history_restart();
    for (int i = 0; i < 60; ++i) {
        model::radio.image.fill(static_cast<std::uint8_t>(i));
        model::history_boundary();
    }
    EXPECT_LE(model::history_memory_bytes(), model::history_byte_budget);
    EXPECT_GE(model::history_undo_count(), 20u);
    EXPECT_LT(model::history_undo_count(), 60u);
    while (model::history_undo()) {
    }
    EXPECT_EQ(model::radio.image[0], 60 - 1 - model::history_redo_count())
        << "undo stops at the oldest step kept";
}

TEST_F(image_history, unsaved_follows_the_image_against_the_last_save_or_load) {
    EXPECT_FALSE(model::image_unsaved());
    edit(0x400, {1});
    EXPECT_TRUE(model::image_unsaved());
    ASSERT_TRUE(model::history_undo());
    EXPECT_FALSE(model::image_unsaved()) << "undone back to the loaded image";
    ASSERT_TRUE(model::history_redo());

    // A save writes its date into the image: no step, and nothing unsaved.
    model::radio.image[0x50] = 0x26;
    model::history_mark_saved();
    EXPECT_FALSE(model::image_unsaved());
    model::history_boundary();
    EXPECT_EQ(model::history_undo_count(), 1u) << "the history survives the save";
    ASSERT_TRUE(model::history_undo());
    EXPECT_TRUE(model::image_unsaved());

    // A sibling program's image: a new history, and not known to be saved.
    model::history_restart();
    model::history_mark_unsaved();
    EXPECT_TRUE(model::image_unsaved());
    EXPECT_EQ(model::history_undo_count(), 0u);
}

TEST_F(image_history, save_count_tells_whether_a_save_took_place) {
    const std::size_t before = model::history_save_count();
    model::history_mark_saved();
    EXPECT_EQ(model::history_save_count(), before + 1);
}

} // namespace
