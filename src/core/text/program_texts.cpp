#include "core/text/program_texts.hpp"

#include <array>
#include <cstddef>

namespace core {
namespace {

// In the order of the enum; tests/text/program_texts_test.cpp finds a missing one.
constexpr std::array<const char*, static_cast<std::size_t>(program_text::count_)> texts = {{
    // Saving, files and recovery after a lost terminal.
    // Undo, redo and unsaved changes.
    // Screens and dialogs.
    // Terminal and locale.
    // Command-line subcommands.
    // The text form of an image (dump, apply, diff).
    "the field is locked here: the screen does not let it change",
    "not one of: %s",
    "outside the band of this model",
    "outside %d to %d",
    "outside %.1f to %.1f Hz",
    "not a whole number",
    "not a frequency in MHz (such as 146.52000)",
    "the character '%s' does not go into this field",
    "longer than the field's %d characters",
    "shorter than %d characters",
    "neither a tone from 67.0 to 250.3 nor a code such as D023N",
    "not offered on this key of this model",
    "the group has no channels",
    "no such field in this image: %s",
    "given twice (first on line %d)",
    "not a heading, a comment or a line 'name = value'",
    "the quoted value has no closing quote",
    "unknown escape in a quoted value (\\\\, \\\" and \\xHH are known)",
    "text after the closing quote",
    "not a byte line 'image 0xOFFSET = hex bytes' or '= hh * count'",
    "the bytes run past the end of the %s",
    "longer than %d characters",
    "not text: holds a zero byte or a control character",
    "larger than %d bytes: not a text form of an image",
    "more problems follow; the first %d are shown",
    "text form of %s: %s, %s layout",
    "kept in the byte lines: %s",
    "cannot read the file: %s",
    "not a data file of this program",
    "cannot write the file: %s",
    "nothing was written",
    "vortan dump FILE.DAT [-o OUT.txt]",
    "Writes every field of the image that a screen edits as 'name = value' lines under headings, the bytes no field covers as byte lines; applying the unedited text reproduces the file byte for byte.",
    "vortan apply TEXT FILE.DAT",
    "Changes the fields the text names (any part of a dump) in FILE.DAT, through the same checks as typed input; all or nothing, saved atomically.",
    "vortan diff A.DAT B.DAT [--bytes]",
    "Shows the fields that differ as dump lines (- for A, + for B); --bytes lists the differing bytes by file offset instead. Exit status 1 when the files differ, 0 when they are equal.",
}};

} // namespace

const char* program_text_of(program_text id) {
    const auto index = static_cast<std::size_t>(id);
    return index < texts.size() ? texts[index] : "";
}

} // namespace core
