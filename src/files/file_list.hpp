// The sorted list of the data files in data_dir, with a preview of each
// file's two-line text; Open and Delete run from it, Save as picks a name.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "files/file_names.hpp"

namespace files {

constexpr int max_listed_files = 400;
constexpr std::size_t comment_size = 64; // the two-line text, 2 x 32 characters
constexpr long comment_offset = 562;     // where a data file holds it

// What the file dialogs share: the list last built and the name chosen or typed.
struct file_dialog_state {
    std::array<std::array<char, dos_name_size>, max_listed_files> names{};
    int count = 0;
    std::array<char, dos_name_size> selected_name{};

    void reset() { *this = file_dialog_state{}; }
};

inline file_dialog_state file_dialogs;

// Kinds of the list: what Enter does.
namespace list_kind {
constexpr int open = 0;
constexpr int pick_name = 1;
constexpr int remove = 2;
} // namespace list_kind

// Results of file_list_dialog.
namespace list_result {
constexpr int done = 0;
constexpr int escaped = -1;
constexpr int menu_left = -2;
constexpr int no_files = -10;
} // namespace list_result

constexpr int file_list_window = 26; // and 27 for each frame

// The ".DAT" and ".SDT" files of data_dir, sorted, at most 400. False after a
// reported critical error or the box that says there is none.
bool build_file_list();
// The list dialog; the list_result.
int file_list_dialog(int kind);
// The 64 bytes of the file's two-line text into buffer; a file that is
// missing or too short leaves the rest of the buffer as it was. 0, or 1 after
// a reported critical error.
int read_file_comment(const char* name, std::uint8_t* buffer);

} // namespace files
