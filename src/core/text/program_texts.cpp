/*
 * Turns a program_text value into its English string by using the enum's number as an index into a
 * constexpr array of string literals. The array is private to this unit, so program_text_of is the
 * way in. Position alone ties a text to its name: an entry left out in the middle shifts the later
 * texts by one enum value, and a comma lost between two entries joins their literals and does the
 * same. Many entries hold %s, %d or %.1f, so the number, order and types of these placeholders are
 * a contract with the code that fills them in; a literal percent sign in such an entry is written
 * %%.
 */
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
    "Ctrl+Space",
    "Ctrl+Space opens the menu bar (this terminal cannot report Alt alone)",
    // Command-line subcommands.
    "vortan: ignoring '%s': neither a switch, a subcommand nor an existing file\n",
    "vortan: not opening '%s': data file names have up to eight characters, a dot and three more\n",
    "vortan: not opening '%s': the program resumed the session kept in %s\n",
    "the recovery file of the last run",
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
    "vortan export FILE.DAT [--format chirp|full] [-o OUT.csv]",
    "Writes the channels of a data file as CSV, one row per channel in group and\n"
    "channel order, to standard output or OUT.csv.\n"
    "\n"
    "  --format chirp  (default) CHIRP's columns: Location,Name,Frequency,Duplex,\n"
    "                  Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,\n"
    "                  RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,\n"
    "                  RPT1CALL,RPT2CALL,DVCODE\n"
    "  --format full   Group, Channel, Group name and every field of the channel\n"
    "                  form under its label, as the form shows it; imports again\n"
    "                  without loss\n"
    "  -o OUT.csv      write the file (replaced atomically) instead\n",
    "vortan import PLAN.csv FILE.DAT [--group N] [--replace] [--skip-invalid]",
    "Enters the channels of a CSV file into a data file as if they were typed into\n"
    "the channel form: band limits, channel steps, tone and code syntax, name\n"
    "characters, locked fields and the model's channel memory are checked. The\n"
    "file is CHIRP's format (columns found by their names, in any order; missing\n"
    "ones keep the new channel's values) or the full flavour of vortan export.\n"
    "UTF-8 with or without byte-order mark, CRLF or LF, quoted fields.\n"
    "Every problem is named with its line and column; FILE.DAT is written only\n"
    "when every row is good, atomically.\n"
    "\n"
    "  --group N       put the channels into group N (default 1; the full flavour\n"
    "                  keeps each row's own group and channel without it), after\n"
    "                  the group's channels\n"
    "  --replace       delete the channels of those groups first\n"
    "  --skip-invalid  write the good rows anyway (the others are still named and\n"
    "                  the exit status is 1)\n",
    "unknown format '%s' (chirp or full)",
    "a NUL byte: this is not a text file",
    "bytes that are not UTF-8 text",
    "a field longer than 4096 characters",
    "quoted field not closed before the end of the file",
    "text after the closing quote of a field (a quote inside a quoted field is written \"\")",
    "a quote inside an unquoted field (quote the whole field)",
    "'%s' is not a frequency in MHz",
    "Duplex '%s' is none of '', +, -, split, off",
    "'%s' is not a DTCS code (three digits such as 023)",
    "DtcsPolarity '%s' is not two letters N or R (NN, NR, RN, RR)",
    "tone mode %s (reverse squelch) is one the radio cannot hold",
    "CrossMode '%s' is none of Tone->Tone, Tone->DTCS, DTCS->Tone, DTCS->DTCS, Tone->, DTCS->, "
    "->Tone, ->DTCS",
    "tone mode '%s' is none of '', Tone, TSQL, DTCS, Cross",
    "mode '%s' is one the radio cannot hold (FM or NFM)",
    "Skip '%s' is one the radio cannot hold ('' or S)",
    "power '%s' is neither High, Low nor watts such as 5W",
    "%s: %s",
    "'%s' cannot be typed into %s",
    "%s takes at most %d characters here",
    "%s MHz is outside the band (%s)",
    "%s MHz and above",
    "%s MHz is on no channel step of the band (it would be stored as %s)",
    "'%s' is neither a tone (67.0 to 250.3) nor a code (D023N, D754I)",
    "tone %s is outside 67.0 to 250.3 Hz",
    "%s: '%s' is above the highest value",
    "%s cannot be changed on this channel (the form shows it locked)",
    "%s: '%s' is not one of %s",
    "this model's channel form has no %s",
    "group name '%s' takes letters, digits, blanks and @#$%%()*+-/=\\_, at most %d",
    "--group '%s' is not a group number from 1 to 128",
    "%s '%s' is not a number from 1 to 128",
    "channel %d of group %d exists (--replace empties the group first)",
    "channel %d is beyond the channels of group %d (1-%d)",
    "%d channels imported into %s",
    "larger than %d MB: not a channel plan",
    "group %d has no free channel (it holds up to %d)",
    "group %d is not one of this model's groups (1-%d)",
    "no %s: every row needs one",
    "%d further problems not shown",
    "no header line: the first line must name the columns (CHIRP's Location,Name,Frequency,... or "
    "Group,Channel,... of vortan export --format full)",
    "%s left unchanged",
    "column '%s' belongs to the %s channel layout; this file has the %s layout",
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
    "%s: nothing was written",
    "vortan dump FILE.DAT [-o OUT.txt]",
    "Writes the text form of the whole image: every field a screen edits as a\n"
    "line 'name = value' under headings, values as the screens show them, then\n"
    "byte lines for every byte no field line reproduces. Applying the unedited\n"
    "text to any data file gives this file back byte for byte.\n"
    "\n"
    "  -o OUT.txt          write the text there instead of standard output\n",
    "vortan apply TEXT FILE.DAT",
    "Changes the fields and bytes the text names (a whole dump or a few of its\n"
    "lines) in FILE.DAT, through the same checks as typed input. Every refused\n"
    "line is reported with its line and column; then nothing is written.\n"
    "Otherwise the file is saved atomically.\n",
    "vortan diff A.DAT B.DAT [--bytes]",
    "Shows the fields in which two data files differ as lines of their text\n"
    "forms, '-' for A and '+' for B, then the bytes that differ outside every\n"
    "field. Exit status 0 when the files are equal, 1 when they differ, 2 when\n"
    "one cannot be read.\n"
    "\n"
    "  --bytes             every differing byte instead: file offset, where it\n"
    "                      lies in the file, the byte of A and of B\n",
}};

} // namespace

// The result points to a string literal, which lives as long as the program: a caller may keep the
// pointer and must neither free nor write through it. Placeholders come back unfilled;
// cli_file_exists, for example, gives "%s exists (--force replaces it)", and putting in the path
// is left to the caller. The same holds for line feeds: some texts end in one and others do not,
// so a caller that prints a text has to know which kind it has.
const char* program_text_of(program_text id) {
    const auto index = static_cast<std::size_t>(id);
    // The index is unsigned, so one comparison covers both ends: a negative number cast into the
    // enum becomes a huge index and fails it, and count_ equals the array size and fails it too.
    // An enum value added before count_ without its string still compiles, because missing
    // initialisers at the end become null pointers; the last id would then return null and not "".
    return index < texts.size() ? texts[index] : "";
}

} // namespace core
