// Reads arbitrary bytes as VORTAN.BK through the platform's DOS files: the
// reader must never leave a directory text unterminated or read past the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings_file.hpp"
#include "platform/dos.hpp"
#include "state/program_state.hpp"

namespace {

// Kept at namespace scope because an atexit handler takes no arguments and has to find the
// directory by itself.
std::filesystem::path drive_root;

void remove_drive() {
    std::error_code ignored;
    std::filesystem::remove_all(drive_root, ignored);
}

std::filesystem::path prepare_drive() {
    // mkdtemp writes the final name over the six X characters in place, so the pattern must be a
    // modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vortan-fuzz-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    drive_root = root;
    std::atexit(remove_drive);
    platform::unmap_all_drives();
    platform::map_drive('A', root.string());
    platform::set_current_drive(0);
    return root;
}

// strnlen stops at N, so the check itself stays inside a field that has no zero byte.
template <std::size_t N>
void check_terminated(const std::array<char, N>& field) {
    if (strnlen(field.data(), N) >= N) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static makes the directory and the drive mapping once per process; later inputs
    // overwrite the same file.
    static const std::filesystem::path root = prepare_drive();
    {
        // The inner block closes the stream, so the bytes are on disk before read_settings opens
        // the file.
        std::ofstream out(root / core::settings_file_name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    core::program.reset();
    core::read_settings();
    check_terminated(core::program.data_dir);
    check_terminated(core::program.program_dir);
    check_terminated(core::program.sibling_dir);
    // A file shorter than one record must leave the colour scheme at 1.
    if (size < core::settings_record_size && core::program.colour_scheme != 1) std::abort();
    return 0;
}
