#include "core/text/program_texts.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An entry left out of the table would show as an empty text on a screen.
TEST(program_texts, every_entry_has_a_text) {
    for (int i = 0; i < static_cast<int>(core::program_text::count_); ++i) {
        const char* text = core::program_text_of(static_cast<core::program_text>(i));
        ASSERT_NE(text, nullptr) << "entry " << i;
        EXPECT_GT(std::strlen(text), 0u) << "entry " << i;
    }
}

TEST(program_texts, an_id_outside_the_table_gives_an_empty_text) {
    EXPECT_STREQ(core::program_text_of(core::program_text::count_), "");
}

} // namespace
