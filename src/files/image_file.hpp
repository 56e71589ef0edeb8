// Saving, loading and deleting the radio image: data files in data_dir and
// the state file in the current directory. Each operation reports its own
// failures (critical errors, invalid files) and returns a small status.
#pragma once
#include <cstddef>
#include <cstdint>

namespace files {

// Results of the file operations.
namespace file_result {
constexpr int done = 0;
constexpr int reported = 1; // a DOS error was shown to the user
constexpr int invalid = 2;  // not a valid file, not found, cannot be created, or refused
} // namespace file_result

constexpr int message_invalid_file = 89;
constexpr int message_second_tag_question_1 = 90;
constexpr int message_second_tag_question_2 = 91;
constexpr int second_tag_question_window = 28;

// Work that a load needs from the screens above this folder, filled by
// core::install_hooks. An empty entry does nothing.
struct image_file_hooks {
    // The signalling editors: recompute the two-tone windows from the image.
    void (*recompute_tone_windows)() = nullptr;
    // The menu bar: rebuild the pull-down menu contents for the current model.
    void (*rebuild_menus)() = nullptr;
};

inline image_file_hooks load_hooks;

struct image_file_state {
    // One-shot mark of a save started from the file menu or a file dialog:
    // the save then leaves the command code 0 instead of -99.
    std::uint8_t save_from_file_menu = 0;

    void reset() { *this = image_file_state{}; }
};

inline image_file_state image_files;

// directory + "\" (only when the directory is longer than 3 characters, so a
// drive root such as A:\ gets none) + name, cut to out_size - 1 characters.
void build_file_path(const char* directory, const char* name, char* out, std::size_t out_size);

// function_code 0 writes the data file `name` in data_dir; any other code
// writes the state file `name` (used as it is) carrying that code.
// 0 saved; 1 a DOS error was reported; 2 the file cannot be created (a
// directory, a read-only file, a link that leads nowhere; the caller reports).
// The previous file survives any failure; a data file that is replaced keeps
// its previous version as NAME.BAK beside it.
int write_image_file(const char* name, int function_code);

// Writes the state file `name` (used as it is) with function code 0, so the
// next start resumes exactly here. For a terminal that was lost: no command
// code is touched and nothing waits for a key.
int write_resume_state_file(const char* name);

// Fills the identification field of the image in memory with this save's
// date and time, as every data-file save does before it builds the file.
void stamp_identification_field();

// state false: the data file `name` in data_dir; true: the state file `name`.
// 0 loaded (or a second-tag file refused while the last command was not
// 1000); 1 a DOS error was reported; 2 not valid, not found, or refused.
// Memory changes only when the whole file was read and its header is good.
int read_image_file(const char* name, bool state);

// as_is false: `name` in data_dir. 0 deleted; 1 failed.
int delete_image_file(const char* name, bool as_is);

// The loads of a file's bytes as read, for read_image_file and the fuzz
// targets. base_name becomes the current data file name.
int load_data_file_bytes(const std::uint8_t* bytes, std::size_t size, const char* base_name);
int load_state_file_bytes(const std::uint8_t* bytes, std::size_t size);

// After undo or redo put older or newer image bytes in place (a conversion
// among them): recomputes everything a load derives from the image, so the
// program is as a fresh load of these bytes leaves it. The positions, the
// file name and the history stay as they are.
void derive_from_restored_image();

} // namespace files
