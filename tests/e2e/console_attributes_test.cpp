// The Linux console's reading of SGR, which the console shot plays, and the
// renderer's 16-colour bytes read that way: every cell must come out in the
// colours of its attribute.
#include <gtest/gtest.h>

#include <string>

#include "console/console_attributes.hpp"
#include "platform/terminal/attribute_sgr.hpp"

namespace {

using console::console_attributes;

TEST(console_attributes, read_sgr_as_the_console_does) {
    struct row {
        const char* bytes;
        int foreground, background; // VGA colour indexes
    };
    const row rows[] = {
        {"", 7, 0},
        {"\x1b[31;44m", 4, 1},              // ANSI red and blue in VGA order
        {"\x1b[91m", 12, 0},                // bright red: bold and red
        {"\x1b[91m\x1b[37m", 15, 0},        // the bold stays: white, not grey
        {"\x1b[91m\x1b[30m", 8, 0},         // black shows dark grey
        {"\x1b[91m\x1b[22;30m", 0, 0},      // 22 ends it
        {"\x1b[91m\x1b[0;30;40m", 0, 0},    // and so does 0
        {"\x1b[1;33m", 14, 0},              // bold brown is yellow
        {"\x1b[104m", 7, 1},                // a bright background is the dark one
        {"\x1b[5;47m", 7, 15},              // blink brightens it
        {"\x1b[5;47m\x1b[25m", 7, 7},       //
        {"\x1b[32;45m\x1b[39m", 7, 5},      // default foreground
        {"\x1b[32;45m\x1b[49m", 2, 0},      // default background
        {"\x1b[32;45m\x1b[m", 7, 0},        // no parameter is 0
        {"\x1b[32;45m\x1b[;36m", 3, 0},     // an empty one too
        {"\x1b[36m\x1b[?25l\x1b[2J", 3, 0}, // other sequences change nothing
    };
    for (const row& r : rows) {
        console_attributes attributes;
        attributes.translate(r.bytes);
        EXPECT_EQ(attributes.foreground(), r.foreground) << r.bytes;
        EXPECT_EQ(attributes.background(), r.background) << r.bytes;
        EXPECT_TRUE(attributes.foreign().empty()) << r.bytes;
    }
}

TEST(console_attributes, hand_libvterm_the_colours_and_the_rest_as_written) {
    console_attributes attributes;
    EXPECT_EQ(attributes.translate("A\x1b[91mB\x1b[37m\x1b[2;5HC\x1b(0"),
              "A\x1b[0;38;5;12;48;5;0mB\x1b[0;38;5;15;48;5;0m\x1b[2;5HC\x1b(0");
    // A sequence cut between two writes waits for its end.
    EXPECT_EQ(attributes.translate("x\x1b"), "x");
    EXPECT_EQ(attributes.translate("[3"), "");
    EXPECT_EQ(attributes.translate("4my"), "\x1b[0;38;5;9;48;5;0my");
}

TEST(console_attributes, name_what_the_console_does_not_show_as_16_colours) {
    console_attributes attributes;
    attributes.translate("\x1b[38;5;196;48;2;0;0;170;4;7;2;3m\x1b[97m");
    const std::vector<std::string> expected = {"38;5;196", "48;2;0;0;170", "4", "7", "2", "3"};
    EXPECT_EQ(attributes.foreign(), expected);
    EXPECT_EQ(attributes.foreground(), 15); // what follows is still read
}

// Every change of attribute the renderer sends in 16 colours, after every
// other, leaves the console with the attribute's colours: the foreground
// always; the background where bit 7 blinks (the framebuffer console shows
// the blink as the bright background); with bit 7 as a bright background the
// console can show only the dark one.
TEST(console_attributes, show_every_change_the_renderer_sends_in_16_colours) {
    using namespace platform::terminal;
    for (const bool blink : {true, false}) {
        const attribute_style style{colour_depth::ansi16, false, blink};
        for (int from = 0; from < 256; ++from) {
            const rendition before = rendition_for(static_cast<std::uint8_t>(from), style);
            std::string start;
            append_rendition_change(start, nullptr, before);
            for (int to = 0; to < 256; ++to) {
                std::string change;
                append_rendition_change(change, &before,
                                        rendition_for(static_cast<std::uint8_t>(to), style));
                console_attributes attributes;
                attributes.translate(start + change);
                ASSERT_EQ(attributes.foreground(), to & 0x0F) << from << " -> " << to;
                const int background = blink ? to >> 4 : (to >> 4) & 7;
                ASSERT_EQ(attributes.background(), background) << from << " -> " << to;
            }
        }
    }
}

} // namespace
