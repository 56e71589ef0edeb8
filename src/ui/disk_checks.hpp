// Checks made before a disk is used: a directory text that is well formed and
// exists, a file in it, enough free space.
#pragma once
#include <cstdint>

namespace ui {

// 0 when the directory exists and the file (if file_name is not null or "") is
// in it; 1 when the directory exists but the file does not; a negative code
// after a box and a key when the directory cannot be used: -1 not a drive path,
// -2 drive B on a machine without a second diskette drive, -3 directory not
// found, -4 critical error while looking for the file.
int check_directory_file(const char* directory, const char* file_name);

// 0 when at least bytes are free on the drive (A, B, or any other letter for
// the current drive); -1 after message 96 and a key; -2 after a critical error
// (box and key shown, latch cleared).
int check_free_space(char drive_letter, std::uint32_t bytes);

// The BIOS equipment word reports two or more diskette drives.
bool has_two_diskette_drives();

} // namespace ui
