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
    // Undo, redo and unsaved changes.
    // Screens and dialogs.
    // Terminal and locale.
    // Command-line subcommands.
    count_ // keep last
};

// The English text of id; "" for an id outside the table.
const char* program_text_of(program_text id);

} // namespace core
