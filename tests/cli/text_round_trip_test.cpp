// dump -> apply gives the data file back byte for byte, whatever the target
// held before: golden default images, images filled through the screens'
// stores (channels in many groups, both layouts, every tone kind) and images
// with random bytes.
#include <gtest/gtest.h>

#include "text_form_fixture.hpp"

namespace {

using namespace text_form_test;

class text_round_trip : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(cli::begin_session({stdout, stderr})); }
    void TearDown() override { model::feedback = model::feedback_hooks{}; }

    // The dump of source applied over target, compared byte for byte.
    static void expect_round_trip(const bytes& source, const bytes& target,
                                  const std::string& what) {
        const std::string text = dump_of(source);
        bytes result = target;
        const std::vector<std::string> problems = apply_to(result, text);
        ASSERT_TRUE(problems.empty()) << what << ": " << problems.front();
        ASSERT_EQ(result.size(), source.size());
        for (std::size_t i = 0; i < source.size(); ++i)
            ASSERT_EQ(int{result[i]}, int{source[i]})
                << what << ": file offset " << i << " (image 0x" << std::hex << (i - 50) << ")";
    }
};

TEST_F(text_round_trip, golden_images_onto_every_other_model_row) {
    for (int from = 0; from < model::model_row_count; ++from)
        for (int onto : {0, 7, 13})
            expect_round_trip(golden_file(from), golden_file(onto),
                              "row " + std::to_string(from) + " onto " + std::to_string(onto));
}

TEST_F(text_round_trip, filled_images_of_every_row_and_both_layouts) {
    for (std::uint8_t row = 0; row < model::model_row_count; ++row)
        for (bool id_layout : {false, true}) {
            const bytes source = filled_image(row, id_layout, 100u + row, row % 2);
            const bytes other =
                filled_image(static_cast<std::uint8_t>(15 - row), !id_layout, 7u + row);
            const std::string what =
                "row " + std::to_string(row) + (id_layout ? " ID" : " option") + " layout";
            expect_round_trip(source, golden_file(row), what + " onto its default");
            expect_round_trip(source, other, what + " onto another filled image");
        }
}

TEST_F(text_round_trip, images_with_random_bytes) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const auto row = static_cast<std::uint8_t>(seed % model::model_row_count);
        const bytes base = filled_image(row, seed % 2 == 0, seed);
        const bytes source = scrambled(base, seed, seed < 20 ? 200 : 4000);
        const bytes target = scrambled(filled_image(row, seed % 3 == 0, seed + 99), seed + 1, 300);
        // A scrambled model code may name another valid row or none at all.
        if (cli::load_data_file_image(source, "A.DAT") != "" ||
            cli::load_data_file_image(target, "B.DAT") != "")
            continue;
        expect_round_trip(source, target, "seed " + std::to_string(seed));
    }
}

} // namespace
