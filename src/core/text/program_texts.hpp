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
    // Undo, redo and unsaved changes.
    unsaved_changes_line, // extra line of the Exit, Open, New and model questions; 40 cells
    saved_in_file,        // key line after F4; %s the file's path; 80 cells with it
    nothing_saved,        // key line after F4 answered No; 80 cells
    // Screens and dialogs.
    // Terminal and locale.
    // Command-line subcommands.
    count_ // keep last
};

// The English text of id; "" for an id outside the table.
const char* program_text_of(program_text id);

} // namespace core
