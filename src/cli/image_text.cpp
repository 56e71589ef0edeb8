/*
 * Produces the lines of the text form and gives access to the three byte areas they describe. A
 * field line puts quotes around its value only where it must or where the caller marks it as text.
 * Byte lines carry the area's name and an offset, followed by either hex bytes or a single
 * repeated byte with its count. Dumps and diffs share these writers, and the diff's "- " and "+ "
 * go in through the prefix.
 */
#include "cli/image_text.hpp"

#include <cstdio>

#include "model/radio.hpp"

namespace cli {

namespace {
constexpr std::size_t bytes_per_line = 16;
constexpr std::size_t shortest_run = 16;
} // namespace

const char* area_name(byte_area area) {
    switch (area) {
        case byte_area::image:
            return "image";
        case byte_area::multi_group:
            return "multi-group";
        case byte_area::extension:
            return "extension";
    }
    return "";
}

std::size_t area_size(byte_area area) {
    switch (area) {
        case byte_area::image:
            return model::image_size;
        case byte_area::multi_group:
            return 1;
        case byte_area::extension:
            return model::radio.extension_block.size();
    }
    return 0;
}

// Points straight into model::radio, so a write through it changes the loaded radio; area_size
// gives the limit for the same area.
std::uint8_t* area_bytes(byte_area area) {
    switch (area) {
        case byte_area::image:
            return model::radio.image.data();
        case byte_area::multi_group:
            return &model::radio.multi_group_option;
        case byte_area::extension:
            return model::radio.extension_block.data();
    }
    return nullptr;
}

namespace {

// A bare value reads back as the text after "=" without its outer blanks.
bool needs_quotes(std::string_view value) {
    // Only a quote mark at the front forces quoting. Inside a value it is harmless: ab"c stays
    // bare.
    if (value.empty() || value.front() == ' ' || value.back() == ' ' || value.front() == '"')
        return true;
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return true;
    return false;
}

} // namespace

std::string quoted_value(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        // Without the cast a byte such as 0xE9 could be negative, pass for a control character and
        // print as ffffffe9 instead of e9.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u > 0x7E) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string field_line(const std::string& name, const std::string& value, bool text) {
    return name + " = " + (text || needs_quotes(value) ? quoted_value(value) : value);
}

// Appends to what is already in the text. The offset is where the first byte lies in the area and
// is used only for labels and alignment, so the pointer must already stand at that byte.
void append_byte_lines(std::string& out, byte_area area, std::size_t offset,
                       const std::uint8_t* bytes, std::size_t count, const char* prefix) {
    std::size_t i = 0;
    char head[48];
    while (i < count) {
        std::size_t run = 1;
        while (i + run < count && bytes[i + run] == bytes[i]) ++run;
        std::snprintf(head, sizeof head, "%s%s 0x%04zx = ", prefix, area_name(area), offset + i);
        out += head;
        // Fill lines may start at any offset and cover a run of any length: 40 equal bytes give
        // one line ending in "* 40". Shorter runs are written out as hex.
        if (run >= shortest_run) {
            char fill[32];
            std::snprintf(fill, sizeof fill, "%02x * %zu\n", bytes[i], run);
            out += fill;
            i += run;
            continue;
        }
        // Up to the next 16-byte boundary, so that the lines of two images line up.
        std::size_t n = bytes_per_line - (offset + i) % bytes_per_line;
        // Ten differing bytes from 0x000a give six on the first line, up to the boundary, and four
        // on a line at 0x0010; this limit stops the second at the end of the data.
        if (n > count - i) n = count - i;
        for (std::size_t k = 0; k < n; ++k) {
            char hex[4];
            std::snprintf(hex, sizeof hex, k + 1 < n ? "%02x " : "%02x", bytes[i + k]);
            out += hex;
        }
        out += '\n';
        i += n;
    }
}

} // namespace cli
