#include <cstring>
#include <string>

#include "model/band_limits.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model_fixture.hpp"

namespace {

using namespace model;

class band_clamp : public model_test::blank_radio {
  protected:
    // Puts the model of a row (or a code outside the table) into the image.
    static void set_model(std::uint8_t row, std::uint8_t destination, std::uint8_t band) {
        const char* code = row < 16 ? model_rows[row].code : "r9999";
        std::memcpy(&radio.image[model_code_field], code, 5);
        radio.image[destination_band_byte] = static_cast<std::uint8_t>(destination << 4 | band);
        recompute_model_flags();
        // Destinations outside the table come from hand edits; the family letter still counts.
        update_family_flag();
    }
    static std::string clamp(const char* typed) {
        char text[16] = {};
        std::strncpy(text, typed, 9);
        clamp_frequency_text(text);
        return text;
    }
};

struct clamp_case {
    std::uint8_t band, row, destination;
    const char* typed;
    const char* result;
    bool beep;
};

TEST_F(band_clamp, band_code_rules) {
    const clamp_case cases[] = {
        // Band 4, mobile row 2: only values below 100 are raised.
        {4, 2, 2, "50", "148.00000", true},
        {4, 2, 2, "300", "174.00000", true},
        {4, 2, 2, "160", "160.00000", false},
        {4, 2, 2, "100", "100.00000", false},
        {4, 2, 2, "280", "280.00000", false},
        {4, 0, 2, "50", "146.00000", true},
        {4, 3, 5, "99.99", "146.00000", true},
        {4, 10, 2, "1", "146.00000", true},
        {4, 14, 2, "1", "150.00000", true},
        {5, 2, 2, "12", "136.00000", true},
        {5, 2, 2, "281", "162.00000", true},
        {5, 9, 5, "281", "150.00000", true},
        // Band 6: the row picks the edges.
        {6, 13, 5, "600", "470.00000", true},
        {6, 6, 2, "600", "490.00000", true},
        {6, 14, 2, "600", "470.00000", true},
        {6, 4, 2, "100", "440.00000", true},
        {6, 2, 2, "100", "450.00000", true},
        {6, 6, 2, "327", "327.00000", false},
        {6, 6, 2, "550", "550.00000", false},
        // Band 7: family and destination.
        {7, 6, 2, "1", "485.00000", true},
        {7, 14, 3, "1", "400.00000", true},
        {7, 14, 5, "1", "403.00000", true},
        {7, 14, 0, "1", "470.00000", true},
        {7, 13, 5, "999", "430.00000", true},
        {7, 6, 2, "999", "520.00000", true},
        {7, 14, 2, "999", "490.00000", true},
        // Band 8: a portable outside K and M keeps a high value.
        {8, 6, 2, "1", "400.00000", true},
        {8, 14, 2, "1", "490.00000", true},
        {8, 6, 2, "999", "430.00000", true},
        {8, 14, 0, "999", "512.00000", true},
        {8, 14, 1, "999", "520.00000", true},
        {8, 14, 2, "999", "999.00000", false},
        {9, 12, 2, "200", "403.00000", true},
        {9, 12, 2, "700", "430.00000", true},
        // Other band codes.
        {0, 2, 2, "10", "100.00000", true},
        {15, 2, 2, "600", "550.00000", true},
        // A code outside the table counts as mobile.
        {4, 255, 2, "50", "148.00000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("band ") + std::to_string(c.band) + " row " +
                     std::to_string(c.row) + " text " + c.typed);
        set_model(c.row, c.destination, c.band);
        model_test::beeps = 0;
        EXPECT_EQ(clamp(c.typed), c.result);
        EXPECT_EQ(model_test::beeps, c.beep ? 1 : 0);
    }
}

TEST_F(band_clamp, texts_that_are_not_numbers) {
    set_model(2, 2, 4);
    const std::pair<const char*, const char*> cases[] = {
        {"", "148.00000"},    {"abc", "148.00000"},
        {"   ", "148.00000"}, {"160.1234567", "160.12345"},
        {"-5", "148.00000"},  {"nan", "      nan"},
    };
    for (auto [typed, result] : cases) EXPECT_EQ(clamp(typed), result) << typed;
    // An unterminated buffer of ten digits is read within its ten bytes.
    char full[10];
    std::memset(full, '1', sizeof full);
    clamp_frequency_text(full);
    EXPECT_EQ(std::string(full, 9), "174.00000");
    EXPECT_EQ(full[9], '\0');
}

} // namespace
