// Which fields are locked, what a locked field shows, and when the two
// codes of a channel are available.
#include "catalogue_fixture.hpp"
#include "edit/field_locks.hpp"

namespace {

using catalogue_fixture::catalogue_test;
using catalogue_fixture::record;
using edit::channel_field;

// A state of the image or program and whether it locks one field. The single flag drives three
// checks: the lock query, the stars in the text, and the refusal to step.
struct lock_case {
    const char* what;
    void (*arrange)(std::uint16_t record);
    int kind; // ID layout
    bool locked;
};

void nothing(std::uint16_t) {}
// This is program state and not part of the image; fresh_image clears it again through
// core::program.reset.
void wide_group(std::uint16_t) {
    core::program.in_wide_group = 1;
}
void id_mode_free(std::uint16_t rec) {
    model::radio.image[rec + 31] = 0x31;
}
void id_mode_digits(std::uint16_t rec) {
    model::radio.image[rec + 31] = 0x30;
}
// The mode byte is set to 0x30 first, which by itself unlocks the channel ID, so the image bits
// are the only reason left for the lock.
void image_without_ids(std::uint16_t rec) {
    id_mode_digits(rec);
    model::radio.image[0x00FF] |= 0x0C;
}
void header_mark_in_force(std::uint16_t) {
    model::radio.image[0x0020] = 0x30;
}
void common_mark_in_force(std::uint16_t) {
    model::radio.image[0x0113] = 53;
}
void destination_ne(std::uint16_t) {
    auto& b = model::radio.image[0x00AC];
    b = static_cast<std::uint8_t>((5 << 4) | (b & 0x0F));
}
// Bit 0 of record byte 32 is switch 0. It is set explicitly so that the case does not depend on
// what a new channel holds.
void destination_e_switch_0_on(std::uint16_t rec) {
    model::radio.image[rec + 32] |= 0x01;
}
void destination_ne_switch_0_on(std::uint16_t rec) {
    destination_ne(rec);
    destination_e_switch_0_on(rec);
}
void destination_k(std::uint16_t) {
    model::radio.image[0x00AC] &= 0x0F;
}

TEST_F(catalogue_test, LockRules) {
    // Switch 1 depends on both the destination and switch 0. For K it is open while switch 0 is
    // off and locked once it is on, while for (N)E it is open with switch 0 on.
    const lock_case cases[] = {
        {"ID mode, wide group", wide_group, 5, true},
        {"ID mode", nothing, 5, false},
        {"selector, wide group", wide_group, 7, true},
        {"channel flag, wide group", wide_group, 11, true},
        {"code usage, wide group", wide_group, 16, true},
        {"switch 5, wide group", wide_group, 8, false},
        {"channel ID, mode byte 0x30", id_mode_digits, 6, false},
        {"channel ID, mode byte 0x31", id_mode_free, 6, true},
        {"channel ID, image without IDs", image_without_ids, 6, true},
        {"header mark not in force", nothing, 12, true},
        {"header mark in force", header_mark_in_force, 12, false},
        {"common mark not in force", nothing, 13, true},
        {"common mark in force", common_mark_in_force, 13, false},
        {"switch 0, destination (N)E", destination_ne, 10, true},
        {"switch 0, destination E", nothing, 10, false},
        {"switch 1, destination E", nothing, 14, true},
        {"switch 1, switch 0 off, destination K",
         [](std::uint16_t r) {
             destination_k(r);
             // Clears switch 0 alone and leaves the other switches as the new channel has them.
             model::radio.image[r + 32] &= 0xFE;
         },
         14, false},
        {"switch 1, switch 0 on, destination (N)E", destination_ne_switch_0_on, 14, false},
        {"switch 1, switch 0 on, destination K",
         [](std::uint16_t r) {
             destination_k(r);
             destination_e_switch_0_on(r);
         },
         14, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also drops the wide group and destination left behind by the case before.
        fresh_image();
        const std::uint16_t rec = make_channel(0, 0);
        c.arrange(rec);
        // The lock query takes a field, not a kind number, so the ID layout kind is translated
        // first.
        EXPECT_EQ(edit::field_locked(edit::field_of_kind(id, c.kind), rec), c.locked);
        const auto text = edit::format_channel_field(id, c.kind, 0, 0, true);
        // Long texts are needed here, because the short form of a locked switch 0 is a blank and
        // not stars.
        EXPECT_EQ(std::string(text.text) == std::string(static_cast<std::size_t>(text.width), '*'),
                  c.locked);
        // Cleared after the channel is made and formatted, so that only the beep of the step is
        // counted.
        record = {};
        const int stepped = edit::step_choice_field(id, c.kind, 0, 0, ui::command::f2);
        // Compared with refused and not with changed, because an unlocked channel ID is a typed
        // field and answers no_effect.
        EXPECT_EQ(stepped == edit::step_result::refused, c.locked);
        EXPECT_EQ(record.beeps, c.locked ? 1 : 0);
    }
}

// A model row, the wide group state, the follow bit of the image and the usage of the channel,
// with the expected availability of code A and code B.
struct availability_case {
    const char* what;
    std::uint8_t row;
    bool wide, follows_usage;
    std::uint8_t usage;
    bool a, b;
};

// Availability is decided in layers. The wide group withholds both codes, the mobile offers both
// whatever the usage, and the 128-channel portable looks at the usage only when the image bit is
// set. With that bit and usage 1, code B alone is available.
TEST_F(catalogue_test, CodeAvailability) {
    const availability_case cases[] = {
        {"wide group", 2, true, false, 2, false, false},
        {"mobile", 2, false, true, 3, true, true},
        {"portable 128CH, codes independent of usage", 10, false, false, 3, true, true},
        {"portable 128CH following usage, A", 10, false, true, 0, true, false},
        {"portable 128CH following usage, B", 10, false, true, 1, false, true},
        {"portable 128CH following usage, both", 10, false, true, 2, true, true},
        {"portable 128CH following usage, none", 10, false, true, 3, false, false},
        {"portable 8CH follows usage regardless of bit 6", 8, false, false, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        use_model(c.row);
        set_layout(true);
        const std::uint16_t rec = make_channel(0, 0);
        // Assigned in both directions, since use_model rebuilds only the image and the wide group
        // of an earlier case would otherwise remain.
        core::program.in_wide_group = c.wide;
        auto& b = model::radio.image[0x00FD];
        // Bit 0x40 makes the codes follow the usage. The 8-channel portable follows it even with
        // the bit clear.
        b = static_cast<std::uint8_t>(c.follows_usage ? b | 0x40 : b & ~0x40);
        model::write_code_usage(rec, c.usage);
        EXPECT_EQ(edit::code_available(model::dtmf_code::a, rec), c.a);
        EXPECT_EQ(edit::code_available(model::dtmf_code::b, rec), c.b);
        // A field is locked exactly when its code is unavailable. One DTMF code and one code
        // selection are checked, so both kinds of field are covered.
        EXPECT_EQ(edit::field_locked(channel_field::dtmf_code_b, rec), !c.b);
        EXPECT_EQ(edit::field_locked(channel_field::code_selection_a, rec), !c.a);
    }
}

TEST_F(catalogue_test, LockedSwitch0InTheTableBlanksOnlyItsFirstCharacter) {
    make_channel(0, 0);
    // The argument is ignored, because the destination belongs to the image and not to a record.
    destination_ne(0);
    EXPECT_EQ(shown(id, 10, 0, 0, true), std::string(7, '*')); // "Reverse" / "Normal"
    const auto table = edit::format_channel_field(id, 10, 0, 0, false);
    // The text is one space although the field is 3 wide, so code that draws the table must not
    // assume that the text fills the width.
    EXPECT_STREQ(table.text, " ");
    EXPECT_EQ(table.width, 3);
}

TEST_F(catalogue_test, LockedCodeSelectionShowsFiveStars) {
    use_model(10);
    set_layout(false);
    make_channel(0, 0);
    model::radio.image[0x00FD] |= 0x40;
    // Usage 1 means B only. Together with the follow bit on this portable it locks the selection
    // of code A and leaves that of code B open.
    model::write_code_usage(model::get_channel_record_offset(0, 0), 1);
    const auto a = edit::format_channel_field(option, 15, 0, 0, true);
    EXPECT_STREQ(a.text, "*****");
    EXPECT_EQ(a.width, 5);
    EXPECT_EQ(shown(option, 16), "None  "); // code B is available: 0xFF shows message 256
}

} // namespace
