// Stepping choice fields, the notice of switch 0, the marks, and the
// code-usage clean-up.
#include "catalogue_fixture.hpp"
#include "model/channel_codes.hpp"
#include "model/channel_marks.hpp"

namespace {

using catalogue_fixture::catalogue_test;
using catalogue_fixture::record;

// The two stepping commands. For a field with two states both do the same, so the toggle cases use
// either one.
constexpr int next = ui::command::f2;
constexpr int previous = ui::command::previous_value;

// One step of a field, given as the bits before and after. The byte is counted from the start of
// the channel record, and the mask limits both values to the field's own bits.
struct step_case {
    const char* what;
    edit::catalogue which;
    int kind;
    std::size_t record_byte;
    std::uint8_t mask;
    std::uint8_t before;
    int command;
    std::uint8_t after;
};

TEST_F(catalogue_test, ChoiceFieldsStepWithinTheirRanges) {
    const auto id = edit::catalogue::id_layout;
    const auto option = edit::catalogue::option_layout;
    // Fields with a none value pass through 0xFF between the ends of their range: the ID mode goes
    // 0x30, 0x31, 0xFF and back to 0x30. The selector has no such stop and wraps from 3 to 1. A
    // value outside the range lands on an end: 0x45 steps forward to 0x30, and 0x10 steps back to
    // 0x31.
    const step_case cases[] = {
        {"ID mode 0x30 next", id, 5, 31, 0xFF, 0x30, next, 0x31},
        {"ID mode 0x31 next", id, 5, 31, 0xFF, 0x31, next, 0xFF},
        {"ID mode 0xFF next", id, 5, 31, 0xFF, 0xFF, next, 0x30},
        {"ID mode 0x30 previous", id, 5, 31, 0xFF, 0x30, previous, 0xFF},
        {"ID mode 0xFF previous", id, 5, 31, 0xFF, 0xFF, previous, 0x31},
        {"ID mode stray value next", id, 5, 31, 0xFF, 0x45, next, 0x30},
        {"ID mode below min previous", id, 5, 31, 0xFF, 0x10, previous, 0x31},
        {"selector 1 next", id, 7, 33, 0x03, 1, next, 2},
        {"selector 3 next", id, 7, 33, 0x03, 3, next, 1},
        {"selector 0 next", id, 7, 33, 0x03, 0, next, 1},
        {"selector 1 previous", id, 7, 33, 0x03, 1, previous, 3},
        {"option number 1 previous", id, 15, 30, 0xFF, 1, previous, 0xFF},
        {"option number none previous", id, 15, 30, 0xFF, 0xFF, previous, 16},
        {"option number 16 next", id, 15, 30, 0xFF, 16, next, 0xFF},
        {"switch 5 toggles", id, 8, 32, 0x20, 0x00, previous, 0x20},
        {"switch 2 toggles", id, 9, 32, 0x04, 0x04, next, 0x00},
        {"option layout selector", option, 5, 33, 0x03, 2, next, 3},
        {"code selection 7 next", option, 15, 38, 0xFF, 7, next, 0xFF},
        {"code selection none next", option, 16, 39, 0xFF, 0xFF, next, 0},
        {"option byte 34: 5 next", option, 17, 34, 0xFF, 5, next, 0xFF},
        {"option byte 34: 0 previous", option, 17, 34, 0xFF, 0, previous, 0xFF},
        {"option byte 37: 7 next", option, 20, 37, 0xFF, 7, next, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_image();
        set_layout(c.which == id);
        const std::uint16_t rec = make_channel(0, 0);
        auto& b = model::radio.image[rec + c.record_byte];
        // Keeps the neighbouring bits, since switches and the selector share their bytes with
        // other data. The value before must lie within the mask.
        b = static_cast<std::uint8_t>((b & ~c.mask) | c.before);
        EXPECT_EQ(edit::step_choice_field(c.which, c.kind, 0, 0, c.command),
                  edit::step_result::changed);
        EXPECT_EQ(model::radio.image[rec + c.record_byte] & c.mask, c.after);
    }
}

TEST_F(catalogue_test, CodeUsageStepsAndMarksAChangeInTheIdLayoutOnly) {
    // The last member is the expected state of the code_usage_changed switch after the step, not
    // whether the usage moved: going from 2 to 3 in the ID layout is a change that leaves the
    // switch off.
    struct usage_case {
        bool id_layout;
        std::uint8_t before;
        std::uint8_t after;
        bool changed_bit;
    };
    const usage_case cases[] = {
        {true, 0, 1, true},
        {true, 2, 3, false},
        {true, 3, 0, true},
        {false, 0, 1, false},
    };
    for (const auto& c : cases) {
        fresh_image();
        set_layout(c.id_layout);
        const std::uint16_t rec = make_channel(0, 0);
        // Clears code_usage_changed along with the other switches, so that finding it on
        // afterwards can only come from the step.
        model::write_switch_word(rec, 0);
        model::write_code_usage(rec, c.before);
        ASSERT_EQ(
            edit::step_choice_field(edit::current_catalogue(), c.id_layout ? 16 : 14, 0, 0, next),
            edit::step_result::changed);
        EXPECT_EQ(model::read_code_usage(rec), c.after);
        EXPECT_EQ(model::read_switch(rec, model::code_usage_changed), c.changed_bit);
    }
}

// Turning switch 0 on while switch 1 is off turns both on, shows one notice and beeps twice.
// Turning switch 0 off again leaves switch 1 on, so the low bits go from 0x00 to 0x03 to 0x02, and
// the second step adds no notice.
TEST_F(catalogue_test, Switch0TurnsSwitch1OnWithANoticeTheFirstTime) {
    const std::uint16_t rec = make_channel(0, 0);
    // Both switches must start off, otherwise switch 1 would have nothing to be turned on for.
    model::write_switch_word(rec, 0);
    ASSERT_EQ(edit::step_choice_field(id, 10, 0, 0, next), edit::step_result::changed);
    EXPECT_EQ(record.notices, 1);
    EXPECT_EQ(record.beeps, 2);
    EXPECT_EQ(model::read_switch_word(rec) & 0x03, 0x03);
    ASSERT_EQ(edit::step_choice_field(id, 10, 0, 0, previous), edit::step_result::changed);
    EXPECT_EQ(record.notices, 1);
    EXPECT_EQ(model::read_switch_word(rec) & 0x03, 0x02);
}

TEST_F(catalogue_test, MarksAndChannelFlagToggle) {
    make_channel(0, 0);
    // A second channel shows that the mark belongs to one channel: marking channel 1 leaves
    // channel 0 at "-".
    make_channel(0, 1);
    model::radio.image[0x0020] = 0x30; // header mark in force
    ASSERT_EQ(edit::step_choice_field(id, 12, 0, 1, next), edit::step_result::changed);
    EXPECT_TRUE(model::is_marked(model::channel_mark::header, 0, 1));
    EXPECT_EQ(shown(id, 12, 0, 1), "Mark");
    EXPECT_EQ(shown(id, 12, 0, 0), "-   ");
    ASSERT_EQ(edit::step_choice_field(id, 12, 0, 1, next), edit::step_result::changed);
    EXPECT_FALSE(model::is_marked(model::channel_mark::header, 0, 1));

    // Read beforehand so that the check is on the change and not on the default of a new channel.
    const std::uint8_t flag = model::test_channel_flag(0, 0);
    ASSERT_EQ(edit::step_choice_field(id, 11, 0, 0, previous), edit::step_result::changed);
    EXPECT_EQ(model::test_channel_flag(0, 0), flag ^ 1);
}

TEST_F(catalogue_test, TypedFieldsAndMissingChannelsDoNotStep) {
    const std::uint16_t rec = make_channel(0, 0);
    model::radio.image[rec + 31] = 0x30; // channel ID unlocked
    // These are the typed kinds. Stepping them is ignored silently, unlike a locked choice field,
    // which is refused with a beep.
    for (int kind : {0, 1, 2, 3, 4, 6, 17, 18}) {
        record = {};
        EXPECT_EQ(edit::step_choice_field(id, kind, 0, 0, next), edit::step_result::no_effect)
            << kind;
        EXPECT_EQ(record.beeps, 0);
    }
    // A choice field of a channel that was not made, followed by a command that does not step:
    // both have no effect.
    EXPECT_EQ(edit::step_choice_field(id, 8, 0, 5, next), edit::step_result::no_effect);
    EXPECT_EQ(edit::step_choice_field(id, 8, 0, 0, ui::command::enter),
              edit::step_result::no_effect);
}

// The usage before the clean-up, which codes hold data, and the usage that should remain.
struct fix_case {
    std::uint8_t usage_before;
    bool a_holds, b_holds;
    std::uint8_t usage_after;
};

TEST_F(catalogue_test, CodeUsageCleanUpFollowsTheCodesThatHoldData) {
    // The clean-up only takes codes away. Usage 0 with an empty A becomes 3 even when B holds
    // data, and usage 3 stays 3 when both do. Usage 2 shrinks to whichever code is left, for
    // example to 1 when only B holds data.
    const fix_case cases[] = {
        {0, false, true, 3}, {0, true, false, 0},  {1, true, false, 3},
        {1, false, true, 1}, {2, true, true, 2},   {2, true, false, 0},
        {2, false, true, 1}, {2, false, false, 3}, {3, true, true, 3},
    };
    for (bool id_layout : {true, false}) {
        for (const auto& c : cases) {
            // Needed for each case, because the ID layout branch writes only the codes that hold
            // data and relies on the others being empty.
            fresh_image();
            set_layout(id_layout);
            const std::uint16_t rec = make_channel(0, 0);
            const std::uint8_t block = model::channel_block_of(0, 0);
            // The layout decides where a code is looked for: in the DTMF entry of the channel's
            // block, or in selection bytes 38 and 39 of the record.
            if (id_layout) {
                if (c.a_holds) model::write_dtmf_code(model::dtmf_code::a, block, "12", 2);
                if (c.b_holds) model::write_dtmf_code(model::dtmf_code::b, block, "3", 1);
            } else {
                model::radio.image[rec + 38] = c.a_holds ? 4 : 0xFF;
                // Selection 0 is a real choice and only 0xFF means none, so B uses 0 to show that
                // zero still counts as data.
                model::radio.image[rec + 39] = c.b_holds ? 0 : 0xFF;
            }
            model::write_code_usage(rec, c.usage_before);
            edit::fix_code_usage(0, 0);
            EXPECT_EQ(model::read_code_usage(rec), c.usage_after)
                << id_layout << " " << int(c.usage_before) << c.a_holds << c.b_holds;
        }
    }
}

TEST_F(catalogue_test, DtmfCountOfZeroHoldsNoData) {
    const std::uint16_t rec = make_channel(0, 0);
    const std::size_t a =
        model::dtmf_entry_offset(model::dtmf_code::a, model::channel_block_of(0, 0));
    // Byte 15 of an entry is its symbol count. An emptied entry has 0xFF there, but a count of
    // zero has to be treated as empty too, so usage 0 falls to 3.
    model::radio.image[a + 15] = 0;
    model::write_code_usage(rec, 0);
    edit::fix_code_usage(0, 0);
    EXPECT_EQ(model::read_code_usage(rec), 3);
}

} // namespace
