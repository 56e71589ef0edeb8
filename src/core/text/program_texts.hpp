// Texts of this program's own that are not among the 829 numbered messages of
// the language file: the language file format is fixed at 829 messages, so
// texts added since then live here, in English.
//
// Translating: every entry of program_texts.cpp is one line of English; a
// translation replaces the strings there (the enum names say where each text
// is used). Keep each text within the width its comment gives.
#pragma once

namespace core {

enum class program_text {
    // Saving, files and recovery after a lost terminal.
    file_cannot_be_created, // error box, 44: a save onto a folder or a link to nothing
    file_is_read_only,      // error box, 44: a save or delete of a read-only file
    work_not_kept,          // standard error: %s state file, %s why, %s recovery file, %s why
    recovery_place_unknown, // the why of the recovery file without XDG_STATE_HOME and HOME
    // Undo, redo and unsaved changes.
    unsaved_changes_line, // extra line of the Exit, Open, New and model questions; 40 cells
    saved_in_file,        // key line after F4; %s the file's path; 80 cells with it
    nothing_saved,        // key line after F4 answered No; 80 cells
    // Screens and dialogs.
    no_data_files,     // the file list's box when a directory holds no data file
    shell_not_started, // error box over the shell's path, at most 42
    missing_program,   // "%s" is the sibling program's file name; at most 26 with it
    // The critical-error box before a language file is loaded: messages 82,
    // 95, 96, 85 and 606 of the shipped English file, in their widths.
    box_error_heading,
    box_write_protected,
    box_disk_full,
    box_not_ready,
    box_closing_line,
    // Terminal and locale.
    // Command-line subcommands.
    cli_help_usage, // vortan help line
    cli_usage_new,  // usage line of each subcommand, then its help
    cli_help_new,
    cli_usage_info,
    cli_help_info,
    cli_unknown_subcommand, // %s: the word
    cli_unknown_option,     // %s: the option
    cli_option_needs_value, // %s: the option
    cli_option_missing,     // %s: the option
    cli_cannot_read,        // %s: path, %s: system's reason
    cli_cannot_write,       // %s: path, %s: system's reason
    cli_not_a_data_file,
    cli_file_exists,        // %s: path
    cli_unknown_model,      // %s: the name
    cli_unknown_band,       // %s: the band, %s: the model
    cli_unknown_signalling, // %s: the word
    cli_signalling_five_tone,
    cli_signalling_dtmf,
    cli_layout_id,
    cli_layout_option,
    count_ // keep last
};

// The English text of id; "" for an id outside the table.
const char* program_text_of(program_text id);

} // namespace core
