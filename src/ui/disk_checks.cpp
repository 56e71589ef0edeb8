/*
 * Tests a directory, file or drive before use and tells the user at once when it fails: each
 * failure with a negative code shows a box and waits for a key before returning. The
 * critical-error latch in core::program is cleared before each disk call and read after it, which
 * tells a drive that failed from a path that is merely absent.
 */
#include "ui/disk_checks.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/dos.hpp"
#include "state/program_state.hpp"
#include "ui/boxes.hpp"
#include "ui/wait_key.hpp"

namespace ui {
namespace {

constexpr std::uint16_t diskette_present_bit = 0x0001;
constexpr int diskette_count_shift = 6;

char upper_case(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - ('a' - 'A')) : ch;
}

// The directory text up to its first space.
std::string directory_word(const char* directory) {
    // A null pointer counts as empty text, which check_directory_file then refuses with -1.
    std::string text = directory ? directory : "";
    const std::size_t space = text.find(' ');
    if (space != std::string::npos) text.resize(space);
    return text;
}

int path_error(const std::string& shown, int code) {
    path_error_box(shown.c_str());
    wait_key();
    return code;
}

int critical_error_then(int code) {
    critical_error_box(core::program.critical_error);
    wait_key();
    return code;
}

} // namespace

bool has_two_diskette_drives() {
    // Bit 0 says that diskette drives exist and bits 6-7 hold their number less one: 0x0041 gives
    // 1 + 1 = 2 and true, 0x0001 gives 1 and false.
    const std::uint16_t equipment = platform::equipment_word();
    if (!(equipment & diskette_present_bit)) return false;
    return ((equipment >> diskette_count_shift) & 0x3) + 1 >= 2;
}

int check_directory_file(const char* directory, const char* file_name) {
    std::string path = directory_word(directory);
    const bool relative = !path.empty() && path[0] == '.';
    if (!relative && (path.size() < 2 || path[1] != ':')) return path_error(path, -1);

    if (!relative && path.size() <= 3) {
        // "C:" becomes "C:\", since the drive letter alone would mean the current directory of
        // that drive.
        path = std::string{path[0], ':', '\\'}; // the root of the drive
    } else if (path.size() > 1 && path.back() == '\\') {
        // "C:\DATA\" is looked up as "C:\DATA"; the file name below gets its own separator back.
        path.pop_back();
    }
    // Must come before the first disk access, so that a missing drive B is answered here and not
    // by the disk call.
    if (!relative && upper_case(path[0]) == 'B' && !has_two_diskette_drives())
        return path_error(path, -2);

    core::program.critical_error = 0;
    if (!platform::directory_exists(path)) {
        if (core::program.critical_error) return critical_error_then(-3);
        return path_error(path, -3);
    }
    if (!file_name || !*file_name) return 0;

    std::string file_path = path;
    if (file_path.back() != '\\') file_path += '\\';
    file_path += file_name;
    core::program.critical_error = 0;
    if (!platform::file_exists(file_path)) {
        if (core::program.critical_error) return critical_error_then(-4);
        // A missing file is an ordinary answer, so no box is shown and the caller decides.
        return 1;
    }
    return 0;
}

int check_free_space(char drive_letter, std::uint32_t bytes) {
    const char letter = upper_case(drive_letter);
    const int drive = letter == 'A' ? 1 : letter == 'B' ? 2 : 0;
    core::program.critical_error = 0;
    platform::disk_space space;
    const bool answered = platform::get_free_space(drive, space);
    if (core::program.critical_error) {
        critical_error_box(core::program.critical_error);
        wait_key();
        core::program.critical_error = 0;
        return -2;
    }
    // The product is formed wide and capped, so a large disk never wraps
    // round to a small number.
    std::uint64_t free_bytes = 0;
    // With no answer the free space stays 0, so a request for one byte or more fails with -1 while
    // a request for 0 passes.
    if (answered)
        free_bytes = std::uint64_t{space.available_clusters} * space.sectors_per_cluster *
                     space.bytes_per_sector;
    free_bytes = std::min<std::uint64_t>(free_bytes, std::numeric_limits<std::uint32_t>::max());
    if (free_bytes >= bytes) return 0;
    error_box(box_message::not_enough_space);
    wait_key();
    return -1;
}

} // namespace ui
