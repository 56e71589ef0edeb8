// The file functions of the file menu and the save key: New, Open, Save,
// Save as and Delete, with the directory prompt, the name prompt and the
// questions before each of them.
#pragma once

namespace files {

// Kinds of file_dialog.
namespace dialog_kind {
constexpr int open = 0;
constexpr int save_as = 1;
constexpr int remove = 2;
} // namespace dialog_kind

// Kinds of confirm_and_run.
namespace run_kind {
constexpr int open = 0;
constexpr int save_as = 1;
constexpr int remove = 2;
constexpr int save = 3;
} // namespace run_kind

// Message numbers of the file functions.
namespace file_message {
constexpr int list_title = 50;
constexpr int new_question_1 = 76;
constexpr int new_question_2 = 77;
constexpr int directory_label = 81;
constexpr int open_question = 86;
constexpr int open_progress_1 = 87;
constexpr int open_progress_2 = 88;
constexpr int save_question = 93;
constexpr int overwrite_warning = 94;
constexpr int save_progress_1 = 97;
constexpr int save_progress_2 = 98;
constexpr int empty_name = 100;
constexpr int delete_question = 101;
constexpr int delete_progress_1 = 102;
constexpr int delete_progress_2 = 103;
constexpr int bad_entry = 540;
constexpr int two_line_text_title = 327;
} // namespace file_message

constexpr unsigned new_file_free_bytes = 16700;
constexpr int question_window = 28;
constexpr int save_question_window = 90;
constexpr int directory_prompt_window = 22;
constexpr int save_as_window = 24;
constexpr int progress_window = 30;

// Asks, then starts a new image that keeps the model.
void new_data_file();
// What New does once the user said yes: the default image of the image's
// model, named VORTAN.DAT.
void start_new_image();
// The directory prompt, then the list (Open, Delete) or the name prompt (Save as).
void file_dialog(int kind);
// The Save-as name prompt (in data_dir as it stands).
void save_as_prompt();
// Save under data_file_name when no other file function runs (the file menu):
// the command code is 0 afterwards.
void save_current_file();
// The same for a caller that has already claimed hotkey_busy and set
// hotkey_active (the menu bar's Save item).
void save_from_file_menu();
// The save key F4, run by the global functions: a save leaves -99.
void save_from_hot_key();
// Question and file operation of the kind; 0 done or left with Esc, 1 answered
// no or a check failed, else the result of the file operation.
int confirm_and_run(int kind);

} // namespace files
