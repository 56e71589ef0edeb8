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
    lone_alt_key_name, // the key line's name of the lone-Alt gesture where a
                       // terminal cannot report Alt alone; at most 10 cells
    menu_key_hint,     // title screen, centred in 78 cells, same terminals
    // Command-line subcommands.
    argument_ignored,      // %s: the argument; ends with a line feed
    argument_not_dos_name, // %s: the path; ends with a line feed
    argument_not_resumed,  // %s: the path, %s: where the session was kept; ends with a line feed
    recovery_file_place,   // that where for the recovery file of a lost terminal
    cli_help_usage,        // vortan help line
    cli_usage_new,         // usage line of each subcommand, then its help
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
    cli_usage_export, // usage line and help of export
    cli_help_export,
    cli_usage_import, // usage line and help of import
    cli_help_import,
    cli_unknown_format, // %s: the word
    cli_csv_nul_byte,
    cli_csv_not_utf8,
    cli_csv_field_too_long,
    cli_csv_unterminated_quote,
    cli_csv_text_after_quote,
    cli_csv_quote_inside_field,
    cli_bad_frequency,               // %s: the text
    cli_chirp_unknown_duplex,        // %s: the text
    cli_chirp_bad_code,              // %s: the text
    cli_chirp_bad_polarity,          // %s: the text
    cli_chirp_reverse_squelch,       // %s: the mode
    cli_chirp_unknown_cross_mode,    // %s: the text
    cli_chirp_unknown_tone_mode,     // %s: the text
    cli_chirp_unknown_mode,          // %s: the text
    cli_chirp_unknown_skip,          // %s: the text
    cli_chirp_unknown_power,         // %s: the text
    cli_entry_editor_said,           // %s: field label, %s: the screen's message
    cli_entry_refused_character,     // %s: the character, %s: field label
    cli_entry_too_long,              // %s: field label, %d: characters
    cli_entry_out_of_band,           // %s: MHz, %s: band edges with their unit
    cli_entry_band_from,             // %s: the lowest MHz, of a band open above
    cli_entry_off_step,              // %s: MHz as given, %s: as it would be stored
    cli_entry_bad_tone,              // %s: the text
    cli_entry_tone_out_of_range,     // %s: the text
    cli_entry_out_of_range,          // %s: field label, %s: the text
    cli_entry_locked,                // %s: field label
    cli_entry_no_such_value,         // %s: field label, %s: the text, %s: the values
    cli_entry_not_in_model,          // %s: field label
    cli_import_bad_group_name,       // %s: the name, %d: characters
    cli_import_bad_group_option,     // %s: the value
    cli_import_bad_number,           // %s: column, %s: the text
    cli_import_channel_exists,       // %d: channel, %d: group
    cli_import_channel_out_of_range, // %d: channel, %d: group, %d: last
    cli_import_done,                 // %d: channels, %s: path
    cli_import_file_too_large,       // %d: megabytes
    cli_import_group_full,           // %d: group, %d: channels
    cli_import_group_out_of_range,   // %d: group, %d: groups
    cli_import_missing_column,       // %s: column
    cli_import_more_problems,        // %d: count
    cli_import_no_header,
    cli_import_nothing_written,     // %s: path
    cli_import_wrong_layout_column, // %s: column, %s, %s: layouts
    // The text form of an image (dump, apply, diff).
    text_form_locked,
    text_form_not_one_of,
    text_form_outside_band,
    text_form_outside_range,
    text_form_outside_hertz,
    text_form_not_a_number,
    text_form_not_a_frequency,
    text_form_bad_character,
    text_form_too_long,
    text_form_not_a_tone,
    text_form_not_offered,
    text_form_no_group,
    text_form_no_such_field,
    text_form_given_twice,
    text_form_not_a_line,
    text_form_open_quote,
    text_form_bad_escape,
    text_form_after_quote,
    text_form_bad_bytes,
    text_form_bytes_outside,
    text_form_line_too_long,
    text_form_not_text,
    text_form_too_large,
    text_form_too_many_errors,
    text_form_dump_header,
    text_form_not_canonical,
    cli_nothing_written,
    cli_usage_dump,
    cli_help_dump,
    cli_usage_apply,
    cli_help_apply,
    cli_usage_diff,
    cli_help_diff,
    count_ // keep last
};

// The English text of id; "" for an id outside the table.
const char* program_text_of(program_text id);

} // namespace core
