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
    // Screens and dialogs.
    shell_not_started, // error box over the shell's path, at most 42
    missing_program,   // "%s" is the sibling program's file name; at most 26 with it
    // Terminal and locale.
    // Command-line subcommands.
    count_ // keep last
};

// The English text of id; "" for an id outside the table.
const char* program_text_of(program_text id);

} // namespace core
