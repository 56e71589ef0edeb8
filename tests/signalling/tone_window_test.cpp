/*
 * Pins the arithmetic that turns a tone frequency into the two edges of its window, and checks
 * that the edges stored in the radio image follow the frequencies. Two tables test the edge
 * functions directly, and one five-tone write tests the stored words. The other tests plant wrong
 * two-tone windows with stale_tone_entries, have them recomputed directly or by loading a data
 * file, and compare the result in expect_fresh_windows.
 */
#include <gtest/gtest.h>

#include <array>

#include "files/data_file_format.hpp"
#include "files/image_file.hpp"
#include "signalling/tone_windows.hpp"
#include "signalling/two_tone_settings.hpp"
#include "two_tone_and_five_tone_fixture.hpp"

namespace tone_signalling_test {
namespace {

struct window_case {
    std::uint16_t frequency;
    std::uint16_t first_edge, second_edge;
};

// Two-tone: upper then lower edge. 2925 is where single-precision arithmetic
// throughout would give 2984.
constexpr window_case two_tone_cases[] = {
    {10000, 10200, 9800}, {2885, 2943, 2827}, {32000, 32640, 31360},
    {3217, 3281, 3153},   {9281, 9467, 9095}, {2925, 2983, 2867},
};

// Edges are 2 % either side, rounded to nearest: 9281 * 1.02 = 9466.62 gives 9467.
TEST(tone_window, two_tone_edges_from_the_single_precision_factors) {
    for (const window_case& c : two_tone_cases) {
        EXPECT_EQ(signalling::two_tone_upper_edge(c.frequency), c.first_edge) << c.frequency;
        EXPECT_EQ(signalling::two_tone_lower_edge(c.frequency), c.second_edge) << c.frequency;
    }
}

// Five-tone: lower then upper edge; products that are whole in decimals come
// out one lower.
constexpr window_case five_tone_cases[] = {
    {10000, 9749, 10249}, {3000, 2924, 3074},    {30000, 29249, 30749},
    {8150, 7946, 8353},   {10320, 10061, 10577}, {17920, 17471, 18367},
};

// Edges are 2.5 % either side, cut and not rounded: 8150 * 1.025 = 8353.75 gives 8353, and 10000 *
// 0.975 gives 9749.
TEST(tone_window, five_tone_edges_are_exact_products_truncated) {
    for (const window_case& c : five_tone_cases) {
        EXPECT_EQ(signalling::five_tone_lower_edge(c.frequency), c.first_edge) << c.frequency;
        EXPECT_EQ(signalling::five_tone_upper_edge(c.frequency), c.second_edge) << c.frequency;
    }
}

TEST(tone_window, writing_a_five_tone_frequency_writes_its_window) {
    model::radio.reset();
    signalling::write_five_tone_frequency(14, 10000);
    EXPECT_EQ(word_at(0x0958), 10000);
    EXPECT_EQ(word_at(0x0938), 9749);
    EXPECT_EQ(word_at(0x093A), 10249);
    EXPECT_EQ(word_at(0x0934), 0xFFFF); // symbol 13 untouched
}

// Three entries with stale windows around the option byte and the time word.
void stale_tone_entries() {
    model::radio.reset();
    model::radio.image[signalling::two_tone_option_byte] = 0xA5;
    const std::uint16_t frequencies[] = {10000, 2885, 32000};
    for (int tone = 0; tone < 3; ++tone) {
        const std::size_t entry = signalling::two_tone_tone_entry_at(tone);
        model::write_word(model::radio.image, entry, frequencies[tone]);
        // 1 and 2 can't be real edges of these tones, so a window that was not recomputed shows
        // up.
        model::write_word(model::radio.image, entry + 2, 1);
        model::write_word(model::radio.image, entry + 4, 2);
    }
    model::write_word(model::radio.image, signalling::two_tone_time_word, 77);
}

void expect_fresh_windows() {
    EXPECT_EQ(word_at(0x30), 10000);
    EXPECT_EQ(word_at(0x32), 10200);
    EXPECT_EQ(word_at(0x34), 9800);
    EXPECT_EQ(word_at(0x36), 2885);
    EXPECT_EQ(word_at(0x38), 2943);
    EXPECT_EQ(word_at(0x3A), 2827);
    EXPECT_EQ(word_at(0x3C), 32000);
    EXPECT_EQ(word_at(0x3E), 32640);
    EXPECT_EQ(word_at(0x40), 31360);
    EXPECT_EQ(byte_at(0x2F), 0xA5);
    EXPECT_EQ(word_at(0x42), 77);
}

TEST(tone_window, recompute_rewrites_only_the_window_words) {
    stale_tone_entries();
    signalling::recompute_tone_windows();
    expect_fresh_windows();
}

// Takes the load hook for recomputing windows from the tone_screen set-up; the plain tests above
// need no hook.
class tone_window_load : public tone_screen {};

TEST_F(tone_window_load, reading_a_data_file_recomputes_the_two_tone_windows) {
    use_model(full_mobile, true);
    const model::image_bytes good_image = model::radio.image;
    stale_tone_entries();
    // stale_tone_entries resets the whole image, so its bytes are saved here and pasted into a
    // complete model image below.
    const model::image_bytes stale = model::radio.image;
    model::radio.image = good_image;
    // 0x2F up to but not including 0x44 is 21 bytes: the option byte, three six-byte entries and
    // the time word.
    std::copy(stale.begin() + 0x2F, stale.begin() + 0x44, model::radio.image.begin() + 0x2F);
    auto file = std::make_unique<std::array<std::uint8_t, files::data_file_size>>();
    files::build_data_file(*file);

    // Another model replaces the image first, so the values checked afterwards must come from the
    // file.
    use_model(full_portable, false);
    ASSERT_EQ(files::load_data_file_bytes(file->data(), file->size(), "TONES"), 0);
    expect_fresh_windows();
}

} // namespace
} // namespace tone_signalling_test
