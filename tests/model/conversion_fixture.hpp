// Images of a model row with channels in them, and the model dialogs'
// selections and questions played without a screen.
#pragma once
#include <cstring>
#include <vector>

#include "model/conversion.hpp"
#include "model/default_image.hpp"
#include "model/directory.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model_fixture.hpp"

namespace conversion_test {

struct asked {
    int first, second;
    bool warning;
};

inline std::vector<asked> questions;
inline int answer = 1;

class conversion : public model_test::blank_radio {
  protected:
    void SetUp() override {
        blank_radio::SetUp();
        questions.clear();
        answer = 1;
        model::selection.reset();
        model::conversion_questions.ask_change_question = [](const model::change_question& q) {
            questions.push_back({q.first, q.second, q.warning_style});
            return answer;
        };
    }
    void TearDown() override {
        model::conversion_questions = model::conversion_hooks{};
        blank_radio::TearDown();
    }

    // The default image of a row (first band) and signalling type.
    static void make_image(std::uint8_t row, std::uint8_t signalling = 0) {
        const model::model_row& m = model::model_rows[row];
        model::blank_image();
        std::memcpy(&model::radio.image[model::model_code_field], m.code, 5);
        model::radio.image[model::destination_band_byte] =
            static_cast<std::uint8_t>((m.destination << 4) | model::band_code_for(row, 0));
        model::radio.image[model::model_option_byte] =
            signalling ? 0xFF : static_cast<std::uint8_t>(~model::signalling_type_bit);
        model::radio.multi_group_option = 0;
        model::recompute_model_flags();
        model::build_default_image(false);
    }

    // Two channels whose records carry signalling bytes.
    static void add_channels() {
        for (std::uint8_t ch = 0; ch < 2; ++ch) {
            model::add_channel(0, ch);
            const std::size_t record = model::get_channel_record_offset(0, ch);
            for (std::size_t i = 0x1F; i <= 0x27; ++i) model::radio.image[record + i] = 0x55;
        }
    }

    // What the dialogs would have chosen.
    static void select(std::uint8_t row, std::uint8_t band_choice, std::uint8_t signalling) {
        auto& s = model::selection;
        s.family_choice = row >= 8 ? 1 : 0;
        s.model_row = row;
        s.destination = model::model_rows[row].destination;
        s.signalling_choice = signalling;
        s.band_count = static_cast<std::uint8_t>(
            model::build_band_list(row >= 8, row, s.destination, s.band_list));
        s.band_choice = band_choice;
        s.option_choice = model::option_choice::set_bit;
        s.new_multi_group = 0;
    }

    // check_model_change, then convert_image when it lets the change go on.
    static int change_to(std::uint8_t row, std::uint8_t band_choice, std::uint8_t signalling) {
        select(row, band_choice, signalling);
        const int stay = model::check_model_change();
        if (stay == 0) model::convert_image();
        return stay;
    }
};

} // namespace conversion_test
