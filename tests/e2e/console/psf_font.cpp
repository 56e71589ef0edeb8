// PSF 1: magic 36 04, a mode byte (1: 512 glyphs, 2 or 4: a Unicode table
// follows) and the glyph height; glyphs are 8 pixels wide. Its table gives
// each glyph little-endian UCS-2 values up to FFFF, with FFFE starting the
// sequences of combined characters.
//
// PSF 2: magic 72 B5 4A 86 and seven little-endian 32-bit words: version,
// header size, flags (1: a Unicode table follows), glyph count, bytes per
// glyph, height, width. Its table gives each glyph UTF-8 characters up to FF,
// with FE starting the sequences.
//
// The sequences are read past: a cell holds one character here.
#include "console/psf_font.hpp"

#include <fstream>
#include <iterator>
#include <utility>

namespace console {
namespace {

// 16 MiB, or 16,777,216 bytes. load_psf holds the same limit while it reads, so an endless input
// stops early instead of filling memory.
constexpr std::size_t largest_file = 16 << 20;
// read_psf2 checks width and height against these before it narrows them to int and multiplies, so
// a glyph takes at most 8 x 128 = 1024 bytes.
constexpr int widest = 64, tallest = 128;
constexpr std::uint32_t most_glyphs = 65536;

// Little-endian whatever the machine's order: 20 00 00 00 (hex) gives 32. The caller makes sure
// that four bytes lie at `at`. The top byte is widened to unsigned first, as 0x80 << 24 does not
// fit in an int.
std::uint32_t word_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::optional<psf_font> fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return std::nullopt;
}

// The glyphs of `count` glyphs of `size` bytes from `at`; false when the file
// is shorter.
bool take_bitmaps(psf_font& font, std::span<const std::uint8_t> bytes, std::size_t at,
                  std::size_t size) {
    const std::size_t total = size * static_cast<std::size_t>(font.glyph_count);
    // The order of the tests matters: the subtraction cannot wrap around once `at` is known to lie
    // within the file.
    if (at > bytes.size() || bytes.size() - at < total) return false;
    font.bitmaps.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + total));
    return true;
}

// Both tables are read in rising glyph order, so a character listed for glyphs 5 and 9 ends up at
// 9.
void map(psf_font& font, char32_t character, int glyph) {
    font.glyph_of.insert_or_assign(character, glyph); // the kernel keeps the last
}

bool read_ucs2_table(psf_font& font, std::span<const std::uint8_t> table, std::string& error) {
    std::size_t at = 0;
    for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
        bool in_sequences = false;
        for (;;) {
            // `at` moves by two only after this test has passed, so it stays within the table and
            // the subtraction cannot wrap. A single byte left over counts as the end.
            if (table.size() - at < 2) {
                error = "the Unicode table ends inside the entry of glyph " + std::to_string(glyph);
                return false;
            }
            const std::uint16_t value =
                static_cast<std::uint16_t>(table[at] | (table[at + 1] << 8));
            at += 2;
            if (value == 0xFFFF) break;
            // The flag holds until the entry's end: values after the first FFFE belong to
            // sequences and must not be mapped as characters of their own.
            if (value == 0xFFFE) in_sequences = true;
            if (!in_sequences) map(font, value, glyph);
        }
    }
    return true;
}

// One UTF-8 character from `at`, moving past it; nothing when the bytes there
// are no well-formed character.
std::optional<char32_t> utf8_at(std::span<const std::uint8_t> bytes, std::size_t& at) {
    const std::uint8_t lead = bytes[at];
    const int length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length == 0 || bytes.size() - at < static_cast<std::size_t>(length)) return std::nullopt;
    // The shift leaves the lead byte's payload bits: 0x7F >> 3 is 0x0F. For E2 94 80 the value
    // goes 0x2, 0x94, 0x2500.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = bytes[at + static_cast<std::size_t>(i)];
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // The smallest value each length may carry, indexed by length. C1 81 decodes to 0x41, below
    // the 0x80 of two bytes, and is refused as overlong.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    // Moved only on success, so a failed call leaves `at` on the bad character.
    at += static_cast<std::size_t>(length);
    return value;
}

bool read_utf8_table(psf_font& font, std::span<const std::uint8_t> table, std::string& error) {
    std::size_t at = 0;
    for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
        bool in_sequences = false;
        for (;;) {
            if (at >= table.size()) {
                error = "the Unicode table ends inside the entry of glyph " + std::to_string(glyph);
                return false;
            }
            // FF and FE cannot begin a UTF-8 character, so one byte tells them apart. Both must be
            // handled before utf8_at, which would refuse them.
            if (table[at] == 0xFF) {
                ++at;
                break;
            }
            if (table[at] == 0xFE) {
                in_sequences = true;
                ++at;
                continue;
            }
            const auto character = utf8_at(table, at);
            if (!character) {
                error = "the Unicode table has a malformed character for glyph " +
                        std::to_string(glyph);
                return false;
            }
            // Characters inside sequences are still decoded, so a malformed one there fails the
            // font too.
            if (!in_sequences) map(font, *character, glyph);
        }
    }
    return true;
}

std::optional<psf_font> read_psf1(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 4) return fail(error, "the PSF 1 header is cut short");
    psf_font font;
    const std::uint8_t mode = bytes[2];
    font.width = 8;
    font.height = bytes[3];
    font.row_bytes = 1;
    font.glyph_count = (mode & 0x01) ? 512 : 256;
    font.has_unicode_table = (mode & 0x06) != 0;
    if (font.height == 0) return fail(error, "the glyphs have no height");
    const std::size_t glyph_size = static_cast<std::size_t>(font.height);
    if (!take_bitmaps(font, bytes, 4, glyph_size)) return fail(error, "the glyphs are cut short");
    // With 256 glyphs of height 16 the table is at 4 + 16 x 256 = 4100. take_bitmaps has shown
    // that the file reaches that far, so subspan stays in range; a table of no bytes then fails in
    // its reader.
    const std::size_t table_at = 4 + glyph_size * static_cast<std::size_t>(font.glyph_count);
    if (font.has_unicode_table && !read_ucs2_table(font, bytes.subspan(table_at), error))
        return std::nullopt;
    return font;
}

std::optional<psf_font> read_psf2(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 32) return fail(error, "the PSF 2 header is cut short");
    const std::uint32_t header_size = word_at(bytes, 8), flags = word_at(bytes, 12),
                        count = word_at(bytes, 16), glyph_size = word_at(bytes, 20),
                        height = word_at(bytes, 24), width = word_at(bytes, 28);
    if (header_size < 32 || header_size > bytes.size())
        return fail(error, "the header size " + std::to_string(header_size) + " does not fit");
    if (width == 0 || height == 0 || width > widest || height > tallest)
        return fail(error, "the glyph size " + std::to_string(width) + " x " +
                               std::to_string(height) + " is no console font's");
    if (count == 0 || count > most_glyphs)
        return fail(error, "the glyph count " + std::to_string(count) + " is no console font's");
    psf_font font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.row_bytes = (font.width + 7) / 8;
    font.glyph_count = static_cast<int>(count);
    font.has_unicode_table = (flags & 1) != 0;
    // 12 x 24 pixels need 2 bytes a row and so 48 a glyph. pixel() works out its offsets from
    // row_bytes and height, and would read the wrong rows if the file's glyph size differed.
    if (glyph_size != static_cast<std::uint32_t>(font.row_bytes * font.height))
        return fail(error, "a glyph of " + std::to_string(glyph_size) + " bytes is not " +
                               std::to_string(width) + " x " + std::to_string(height));
    if (!take_bitmaps(font, bytes, header_size, glyph_size))
        return fail(error, "the glyphs are cut short");
    const std::size_t table_at = header_size + std::size_t{glyph_size} * count;
    if (font.has_unicode_table && !read_utf8_table(font, bytes.subspan(table_at), error))
        return std::nullopt;
    return font;
}

} // namespace

// An empty result leaves the choice of a substitute to the caller. In a font with a table, the
// character's number is not tried as a fallback.
std::optional<int> psf_font::glyph_for(char32_t character) const {
    if (has_unicode_table) {
        const auto found = glyph_of.find(character);
        if (found == glyph_of.end()) return std::nullopt;
        return found->second;
    }
    if (character < static_cast<char32_t>(glyph_count)) return static_cast<int>(character);
    return std::nullopt;
}

bool psf_font::pixel(int glyph, int x, int y) const {
    // The bitmaps are one run of rows: in a 12 x 24 font, row 3 of glyph 2 starts at byte (2 x 24
    // + 3) x 2 = 102.
    const std::size_t row = (static_cast<std::size_t>(glyph) * static_cast<std::size_t>(height) +
                             static_cast<std::size_t>(y)) *
                            static_cast<std::size_t>(row_bytes);
    // The leftmost pixel is the top bit: x = 9 lies in the row's second byte, at shift 7 - 1 = 6.
    return (bitmaps[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
}

std::optional<psf_font> read_psf(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() > largest_file) return fail(error, "the file is too large for a font");
    if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) return read_psf1(bytes, error);
    if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
        bytes[3] == 0x86)
        return read_psf2(bytes, error);
    return fail(error, "not a PSF font (no PSF 1 or PSF 2 magic)");
}

std::optional<psf_font> load_psf(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, path + ": cannot be read");
    std::vector<std::uint8_t> bytes;
    char buffer[65536];
    // A last read that comes up short fails, yet gcount shows that it brought bytes, so they are
    // still appended; the next read brings none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > largest_file) return fail(error, path + ": too large for a font");
    }
    auto font = read_psf(bytes, error);
    if (!font) error = path + ": " + error;
    return font;
}

} // namespace console
