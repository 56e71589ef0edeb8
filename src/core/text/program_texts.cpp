#include "core/text/program_texts.hpp"

#include <array>
#include <cstddef>

namespace core {
namespace {

// In the order of the enum; tests/text/program_texts_test.cpp finds a missing one.
constexpr std::array<const char*, static_cast<std::size_t>(program_text::count_)> texts = {{
    // Saving, files and recovery after a lost terminal.
    "The file cannot be created.",            // a folder or a link to nothing
    "The file is read-only (access denied).", // saved over or deleted
    "vortan: the work since the last save is lost: %s: %s; %s: %s\n",
    "neither XDG_STATE_HOME nor HOME is set",
    // Undo, redo and unsaved changes.
    "There are unsaved changes.",
    "Saved in %s",
    "Nothing saved",
    // Screens and dialogs.
    "File not found.",
    "The shell cannot be started:",
    "Program: %s",
    "ERROR",
    "Disk is write-protected.",
    "Disk full or write-protected.",
    "Disk not ready or faulty.",
    "Press any key to continue.",
    // Terminal and locale.
    // Command-line subcommands.
    "usage: vortan help [SUBCOMMAND]",
    "vortan new FILE.DAT --model NAME [--destination E|(N)E] [--band N] [--signalling 5tone|dtmf] "
    "[--force]",
    "Writes a new data file with the default image of the model, as File/New\n"
    "gives it after the model was chosen in the Model menu.\n"
    "\n"
    "  --model NAME        RM-510, RM-500, RM-610, RM-600, RP-310, RP-320, RP-410,\n"
    "                      RP-420; the destination may follow (RM-510E, RP-310(N)E)\n"
    "  --destination CODE  E (default) or (N)E\n"
    "  --band N            number of the band in the model's band list (1, 2) or its\n"
    "                      text (136-150); default the first\n"
    "  --signalling TYPE   5tone or dtmf (DTMF and two-tone); default as the Model\n"
    "                      menu offers it first\n"
    "  --force             replace FILE.DAT if it exists\n",
    "vortan info FILE.DAT [--json]",
    "Shows the model, destination, band, signalling type, channel layout, number\n"
    "of groups and channels, free channel memory, two-line text and the\n"
    "identification of a data file; --json writes one JSON object.\n",
    "unknown subcommand '%s' (vortan help lists them)",
    "unknown option '%s'",
    "option %s needs a value",
    "option %s is required",
    "cannot read %s: %s",
    "cannot write %s: %s",
    "not a data file of this program (33215 bytes, a known model and file tag)",
    "%s exists (--force replaces it)",
    "unknown model '%s'",
    "band '%s' is not in the band list of %s",
    "unknown signalling type '%s' (5tone or dtmf)",
    "5-tone",
    "DTMF and two-tone",
    "ID",
    "option",
}};

} // namespace

const char* program_text_of(program_text id) {
    const auto index = static_cast<std::size_t>(id);
    return index < texts.size() ? texts[index] : "";
}

} // namespace core
