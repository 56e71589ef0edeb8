#include "cli/data_file_io.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "cli/text_helpers.hpp"
#include "core/program_state.hpp"
#include "core/text/messages.hpp"
#include "edit/edit_state.hpp"
#include "files/data_file_format.hpp"
#include "files/image_file.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "platform/dos.hpp"

namespace cli {

namespace {
constexpr std::size_t longest_language_file = 1u << 20;
} // namespace

bool read_host_file(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t longest) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(longest + 1, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return false;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

std::string load_data_file(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!read_host_file(path, bytes, files::data_file_size))
        return path + ": " + text_of(core::program_text::cli_cannot_read, path.c_str());
    return load_data_file_image(bytes, path);
}

std::string load_data_file_image(const std::vector<std::uint8_t>& bytes, const std::string& label) {
    model::radio.reset();
    core::program.reset();
    edit::edit_positions.reset();
    if (bytes.size() != files::data_file_size ||
        files::load_data_file_bytes(bytes.data(), bytes.size(), "TEXT.DAT") != 0)
        return label + ": " + text_of(core::program_text::cli_not_a_data_file);
    // The reader tidies a few bytes as it loads (tone windows, the wide-group
    // count); the text form shows the file as it is.
    if (files::check_data_file_header(bytes.data()) == files::data_file_kind::own) {
        std::copy_n(bytes.begin() + files::data_image_offset, model::image_size,
                    model::radio.image.begin());
        model::radio.multi_group_option = bytes[files::data_multi_group_offset];
        std::copy_n(bytes.begin() + files::data_extension_offset,
                    model::radio.extension_block.size(), model::radio.extension_block.begin());
        model::recompute_model_flags();
    }
    return {};
}

std::vector<std::uint8_t> data_file_bytes() {
    auto bytes = std::make_unique<std::array<std::uint8_t, files::data_file_size>>();
    files::build_data_file(*bytes);
    return {bytes->begin(), bytes->end()};
}

std::string save_data_file(const std::string& path) {
    const std::vector<std::uint8_t> bytes = data_file_bytes();
    if (!platform::write_host_file_atomic(path, bytes.data(), bytes.size()))
        return path + ": " + text_of(core::program_text::cli_cannot_write, path.c_str());
    return {};
}

bool load_language_texts() {
    std::vector<std::uint8_t> bytes;
    const std::string path = platform::shipped_data_directory() + "/" + core::language_file_name;
    if (!read_host_file(path, bytes, longest_language_file)) return false;
    if (!core::message_table.buffer && core::allocate_messages() != 0) return false;
    return core::load_messages_from_bytes(bytes.data(), bytes.size()) == 0;
}

} // namespace cli
