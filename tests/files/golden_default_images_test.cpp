// The default image of every model row, saved as a data file, matches the
// file an independent generator (tools/golden) built from the model table,
// the default tables and the data-file layout.
#include <cstring>
#include <fstream>
#include <string>

#include "file_fixture.hpp"
#include "files/data_file_format.hpp"

namespace {

using files_fixture::file_test;

constexpr std::size_t identification_in_file = files::data_image_offset + 0x5820;

std::vector<std::uint8_t> golden_file(int row) {
    char name[32];
    std::snprintf(name, sizeof name, "default_row_%02d.dat", row);
    std::ifstream in(std::string(VORTAN_SOURCE_DIR) + "/tests/files/golden/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(file_test, DefaultImageOfEveryModelRowSavesAsTheGoldenFile) {
    for (std::uint8_t row = 0; row < model::model_row_count; ++row) {
        SCOPED_TRACE(static_cast<int>(row));
        make_default_image(row);
        ASSERT_EQ(files::write_image_file("GOLD.DAT", 0), 0);
        std::vector<std::uint8_t> saved = read_host("GOLD.DAT");
        const std::vector<std::uint8_t> golden = golden_file(row);
        ASSERT_EQ(golden.size(), files::data_file_size);
        ASSERT_EQ(saved.size(), files::data_file_size);

        // The identification field names this program and the save.
        EXPECT_EQ(std::memcmp(&saved[identification_in_file], "VORTAN10", 8), 0);
        std::memset(&saved[identification_in_file], 0xFF, 12);
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (saved[i] != golden[i]) {
                ADD_FAILURE() << "first difference at file offset " << i << " (image 0x" << std::hex
                              << (i - files::data_image_offset) << "): saved 0x" << int(saved[i])
                              << ", golden 0x" << int(golden[i]);
                break;
            }
    }
}

} // namespace
