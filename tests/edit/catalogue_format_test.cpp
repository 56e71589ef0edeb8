// The texts and widths of the fields, empty channels, the fields a model
// does not show, labels and help topics.
#include "catalogue_fixture.hpp"

namespace {

using catalogue_fixture::catalogue_test;

// One field of a channel and how it should look. The arrange function receives the record offset
// of a newly made channel and changes the image before formatting. The text includes its padding,
// and the width is listed separately because the two can differ.
struct text_case {
    const char* what;
    edit::catalogue which;
    int kind;
    bool long_texts;
    void (*arrange)(std::uint16_t record);
    const char* text;
    int width;
    bool choice;
};

void nothing(std::uint16_t) {}
// The code tone is its octal number plus a base that carries the polarity: 0754 is 0x1EC, which
// gives 0xA9EC and shows as D754I. A plain tone is held in tenths, so 885 shows as 88.5.
void tones(std::uint16_t r) {
    model::write_word(model::radio.image, r + 22, 0xA800 + 0754);
    model::write_word(model::radio.image, r + 24, 885);
}
// The switches checked here read as on in a new channel, so the off texts need the word cleared.
void switches_off(std::uint16_t r) {
    model::write_switch_word(r, 0);
}
void selector_2(std::uint16_t r) {
    model::write_selector(r, 2);
}
void option_number_7(std::uint16_t r) {
    model::radio.image[r + 30] = 7;
}
// Usage runs 0 for A, 1 for B, 2 for both and 3 for none.
void usage_both(std::uint16_t r) {
    model::write_code_usage(r, 2);
}
void id_mode_digits(std::uint16_t r) {
    model::radio.image[r + 31] = 0x30;
}
// The ID mode is set first, since a locked channel ID would show stars. Bits 2 and 3 are then
// replaced as a pair, for example 0xFF becomes 0xF7, which shortens the ID from ten digits to
// three.
void short_ids(std::uint16_t r) {
    id_mode_digits(r);
    auto& b = model::radio.image[0x00FF];
    b = static_cast<std::uint8_t>((b & ~0x0C) | 0x04);
}
// Clears the upper half of the byte, making the destination 0. Switch 0 then uses its long texts,
// whereas the default destination shows NOR even when long texts are requested.
void destination_k(std::uint16_t) {
    model::radio.image[0x00AC] &= 0x0F;
}
void option_byte_34_is_3(std::uint16_t r) {
    model::radio.image[r + 34] = 3;
}

TEST_F(catalogue_test, FieldTextsAndWidths) {
    const auto id = edit::catalogue::id_layout;
    const auto option = edit::catalogue::option_layout;
    const text_case cases[] = {
        {"receive frequency", id, 0, true, nothing, "146.52000", 9, false},
        {"no transmit frequency", id, 1, true, nothing, "         ", 9, false},
        {"MLV tone", id, 2, true, tones, "D754I", 5, false},
        {"LV tone", id, 3, false, tones, " 88.5", 5, false},
        {"default channel name", id, 4, true, nothing, " CH   1 ", 8, false},
        {"ID mode 0xFF", id, 5, true, nothing, "Off ", 4, true},
        {"ID mode 0x30", id, 5, true, id_mode_digits, "Dig ", 4, true},
        {"channel ID, ten digits", id, 6, true, id_mode_digits, "000       ", 10, false},
        {"channel ID, three digits", id, 6, true, short_ids, "000", 3, false},
        {"selector 3", id, 7, true, nothing, "On", 2, true},
        {"selector 2", id, 7, true, selector_2, "2 ", 2, true},
        {"switch 5 on", id, 8, true, nothing, "On ", 3, true},
        {"switch 5 off", id, 8, true, switches_off, "Off", 3, true},
        {"switch 2 long", id, 9, true, nothing, "Wide  ", 6, true},
        {"switch 2 short", id, 9, false, switches_off, "NAR", 3, true},
        {"switch 0, destination E", id, 10, true, nothing, "NOR", 3, true},
        {"switch 0 long, destination K", id, 10, true, destination_k, "Normal ", 7, true},
        {"switch 0 short, destination K", id, 10, false, destination_k, "N", 3, true},
        {"channel flag", id, 11, true, nothing, "Scan on ", 8, true},
        {"option number none", id, 15, true, nothing, "-  ", 3, false},
        {"option number 7", id, 15, true, option_number_7, " 7 ", 3, false},
        {"code usage none", id, 16, true, nothing, "-     ", 6, true},
        {"code usage both", id, 16, true, usage_both, "A+B   ", 6, true},
        {"empty DTMF code", id, 17, true, nothing, "                ", 16, false},
        {"option layout selector", option, 5, true, selector_2, "2 ", 2, true},
        {"option layout code usage", option, 14, true, usage_both, "A+B  ", 5, true},
        {"option byte 34", option, 17, true, option_byte_34_is_3, "Opt 3", 5, true},
        {"option byte 35 of a new channel", option, 18, true, nothing, "Code 0", 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_image();
        // The image bit has to match the catalogue asked for: with the bit off, the ID mode field
        // of the ID layout shows blanks.
        set_layout(c.which == id);
        const std::uint16_t rec = make_channel(0, 0);
        // Runs after the channel is made, because most of these functions write into its record.
        c.arrange(rec);
        const auto f = edit::format_channel_field(c.which, c.kind, 0, 0, c.long_texts);
        EXPECT_EQ(std::string(f.text), c.text);
        // Not derived from the text: switch 0 in short form for destination K is the single letter
        // N in a field 3 wide.
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.choice, c.choice);
    }
}

// Channel 4 of group 3 is not made, so each kind in both catalogues must come back as spaces. The
// expected text is built from the returned width, so the loop cannot notice a wrong width.
TEST_F(catalogue_test, EmptyChannelShowsSpacesOfTheFieldWidth) {
    for (auto which : {edit::catalogue::id_layout, edit::catalogue::option_layout}) {
        for (int kind = 0; kind < edit::kind_count(which); ++kind) {
            const auto f = edit::format_channel_field(which, kind, 3, 4, true);
            EXPECT_EQ(std::string(f.text), std::string(static_cast<std::size_t>(f.width), ' '))
                << kind;
        }
    }
    // Pins one width by number. It is the same five columns that a locked code selection fills
    // with stars.
    const auto selection = edit::format_channel_field(option, 15, 3, 4, true);
    EXPECT_EQ(selection.width, 5);
}

TEST_F(catalogue_test, FieldsTheModelDoesNotShowAreBlank) {
    use_model(0); // an eight-channel model
    set_layout(true);
    // The channel has to exist, otherwise the blanks would come from the empty-channel rule
    // instead of the model.
    make_channel(0, 0);
    EXPECT_EQ(shown(id, 4), "        ");
    EXPECT_EQ(shown(id, 11), "        ");
    set_layout(false); // the ID mode byte has no meaning in the option layout
    EXPECT_EQ(shown(id, 5), "    ");
}

TEST_F(catalogue_test, LabelsAndHelpTopics) {
    struct label_case {
        edit::catalogue which;
        int kind, label, topic;
    };
    // In these cases the label is a base plus the kind, 346 for the ID layout and 791 for the
    // option layout. Help topics follow the field instead: the selector is kind 5 in the option
    // layout but has topic 273, which is 266 plus its ID layout kind 7.
    const label_case cases[] = {
        {id, 0, 346, 266},     {id, 18, 364, 284},     {option, 4, 795, 270},
        {option, 5, 796, 273}, {option, 20, 811, 288},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(edit::field_label_message(c.which, c.kind), c.label);
        EXPECT_EQ(edit::field_help_topic(c.which, c.kind), c.topic);
    }
}

} // namespace
