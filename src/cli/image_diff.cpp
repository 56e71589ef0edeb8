/*
 * Compares two radio data files, either as text-form lines or byte by byte. For the text form,
 * snapshot_image copies the field lines and raw bytes out of model::radio, so another file can be
 * loaded there before the second snapshot is taken. diff_fields then works on the two copies
 * alone: it pairs field lines by name and falls back to hex rows for bytes that no field covers.
 * diff_file_bytes needs no loaded image and works on the files' raw contents.
 */
#include "cli/image_diff.hpp"

#include <cstdio>
#include <map>

#include "cli/image_fields.hpp"
#include "cli/image_text.hpp"
#include "files/data_file_format.hpp"
#include "model/radio.hpp"

namespace cli {

namespace {

constexpr std::size_t row_length = 16;

void diff_area(std::string& out, byte_area area, const std::vector<std::uint8_t>& a,
               const std::vector<std::uint8_t>& b, const std::vector<bool>* shown_a,
               const std::vector<bool>* shown_b) {
    // Walks rows of 16 bytes and writes a differing row from both sides in full, so equal or
    // already shown bytes may appear in it as context. The loop is bounded by the first area, so
    // the second must be at least as long. The two masks are given together or both left null, in
    // which case any difference counts.
    for (std::size_t row = 0; row < a.size(); row += row_length) {
        const std::size_t n = std::min(row_length, a.size() - row);
        bool differs = false;
        for (std::size_t i = row; i < row + n; ++i)
            if (a[i] != b[i] && !(shown_a && ((*shown_a)[i] || (*shown_b)[i]))) differs = true;
        if (!differs) continue;
        append_byte_lines(out, area, row, a.data() + row, n, "- ");
        append_byte_lines(out, area, row, b.data() + row, n, "+ ");
    }
}

// Relies on the regions following each other in the order header, image, multi-group, extension;
// the first limit above the offset decides.
const char* place_of(std::size_t offset, std::size_t& inside) {
    if (offset < files::data_image_offset) {
        inside = offset;
        return "header";
    }
    if (offset < files::data_multi_group_offset) {
        inside = offset - files::data_image_offset;
        return "image";
    }
    if (offset < files::data_extension_offset) {
        inside = 0;
        return "multi-group";
    }
    inside = offset - files::data_extension_offset;
    return "extension";
}

} // namespace

image_snapshot snapshot_image() {
    image_snapshot s;
    s.shown.assign(model::image_size, false);
    for (const image_field& field : list_image_fields()) {
        // Names and lines grow together, so one index serves both in diff_fields.
        const std::string name = field_name(field);
        s.names.push_back(name);
        s.lines.push_back(field_line(name, format_field(field), field_is_text(field)));
        // Marks the bytes the field's store may touch, which keeps a changed field from turning up
        // again as a hex row.
        for (const byte_span& span : touched_bytes(field))
            for (std::size_t i = 0; i < span.length; ++i) s.shown[span.offset + i] = true;
    }
    s.image.assign(model::radio.image.begin(), model::radio.image.end());
    s.multi_group.assign(1, model::radio.multi_group_option);
    s.extension.assign(model::radio.extension_block.begin(), model::radio.extension_block.end());
    return s;
}

std::string diff_fields(const image_snapshot& a, const image_snapshot& b) {
    std::string out;
    std::map<std::string, std::size_t> in_b;
    for (std::size_t i = 0; i < b.names.size(); ++i) in_b.emplace(b.names[i], i);
    std::map<std::string, bool> in_a;
    for (std::size_t i = 0; i < a.names.size(); ++i) {
        in_a.emplace(a.names[i], true);
        const auto other = in_b.find(a.names[i]);
        // With "x = 1" in the first and "x = 2" in the second, the output is "- x = 1" followed by
        // "+ x = 2". A name absent from the second gives the "-" line alone.
        if (other != in_b.end() && b.lines[other->second] == a.lines[i]) continue;
        out += "- " + a.lines[i] + "\n";
        if (other != in_b.end()) out += "+ " + b.lines[other->second] + "\n";
    }
    // Fields only the second image has come after all others, in that image's own order.
    for (std::size_t i = 0; i < b.names.size(); ++i)
        if (!in_a.count(b.names[i])) out += "+ " + b.lines[i] + "\n";
    diff_area(out, byte_area::image, a.image, b.image, &a.shown, &b.shown);
    diff_area(out, byte_area::multi_group, a.multi_group, b.multi_group, nullptr, nullptr);
    diff_area(out, byte_area::extension, a.extension, b.extension, nullptr, nullptr);
    return out;
}

std::string diff_file_bytes(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
    std::string out;
    // Bytes past the shorter file are not listed; the size line at the end accounts for them.
    const std::size_t common = std::min(a.size(), b.size());
    char line[96];
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        std::size_t inside = 0;
        const char* place = place_of(i, inside);
        std::snprintf(line, sizeof line, "0x%04zx %s 0x%04zx: %02x %02x\n", i, place, inside, a[i],
                      b[i]);
        out += line;
    }
    if (a.size() != b.size()) {
        std::snprintf(line, sizeof line, "size: %zu %zu\n", a.size(), b.size());
        out += line;
    }
    return out;
}

} // namespace cli
