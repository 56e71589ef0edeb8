// A blank radio image with fresh program state, and a recorder of the beeps
// the data model sounds through the feedback table.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/feedback.hpp"
#include "model/radio.hpp"
#include "state/edit_state.hpp"
#include "state/program_state.hpp"

namespace support {

inline int beeps = 0;

class blank_radio : public ::testing::Test {
  protected:
    void SetUp() override {
        model::radio.reset();
        core::program.reset();
        edit::edit_positions.reset();
        beeps = 0;
        saved_hooks = model::feedback;
        model::feedback = model::feedback_hooks{};
        model::feedback.beep = [](int count) { beeps += count; };
    }
    void TearDown() override { model::feedback = saved_hooks; }

    static std::uint8_t byte(std::size_t offset) { return model::radio.image[offset]; }
    static std::uint16_t word(std::size_t offset) {
        return model::read_word(model::radio.image, offset);
    }
    static std::vector<std::uint8_t> bytes(std::size_t offset, std::size_t length) {
        const auto* p = &model::radio.image[offset];
        return {p, p + length};
    }

  private:
    model::feedback_hooks saved_hooks{};
};

} // namespace support
