/*
 * Writes the image as text in two passes. The first prints every listed field and marks the bytes
 * its line is known to restore. The second prints byte lines for whatever stayed unmarked, so the
 * covered map is what ties the two together. A byte may be marked only if storing the printed
 * value gives it back unchanged; a wrong mark would silently lose that byte from the dump.
 */
#include "cli/image_text_writer.hpp"

#include <vector>

#include "cli/field_store.hpp"
#include "cli/image_fields.hpp"
#include "cli/image_text.hpp"
#include "cli/problems.hpp"
#include "cli/text_helpers.hpp"
#include "model/channel_record.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace cli {

namespace {

std::string header_comment(const std::string& file_label) {
    const std::uint8_t row = model::current_model_row();
    std::string model_text = model::model_display_names[model::model_index_of_row(row)];
    model_text += model::destination_text(model::destination_code());
    return "# " +
           format_text(core::program_text::text_form_dump_header, file_label.c_str(),
                       model_text.c_str(), model::is_id_layout() ? "ID" : "option") +
           "\n";
}

// Byte lines for the runs of an area that no field line reproduces.
void append_uncovered(std::string& out, byte_area area, const std::vector<bool>& covered) {
    // covered needs an entry for each byte of the area. With bytes 0, 1 and 4 of six covered, the
    // calls are for offset 2 with two bytes and offset 5 with one.
    const std::uint8_t* bytes = area_bytes(area);
    const std::size_t size = area_size(area);
    std::size_t i = 0;
    while (i < size) {
        if (covered[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < size && !covered[end]) ++end;
        append_byte_lines(out, area, i, bytes + i, end - i);
        i = end;
    }
}

} // namespace

std::string write_image_text(const std::string& file_label) {
    std::string out = header_comment(file_label);
    std::vector<bool> covered(model::image_size, false);
    bool first = true;
    field_section current{};
    for (const image_field& field : list_image_fields()) {
        // current starts out equal to some section value, so first is needed to get the opening
        // heading printed. A heading appears at each change of section, so the field list has to
        // keep a section's fields together.
        if (first || section_of(field) != current) {
            current = section_of(field);
            out += std::string(first ? "" : "\n") + "[" + section_heading(current) + "]\n";
            first = false;
        }
        const std::string name = field_name(field);
        const std::string value = format_field(field);
        const std::string line = field_line(name, value, field_is_text(field));
        const std::vector<byte_span> owned = owned_bytes(field);
        const own_text_store store =
            owned.empty() ? own_text_store::refused : store_own_text(field, value);
        // A value whose store would change its bytes is shown, not stated.
        if (store == own_text_store::changes) {
            // As a comment the line is skipped on reading, and its bytes stay unmarked so that the
            // byte lines carry them.
            out += "# " + format_text(core::program_text::text_form_not_canonical, line.c_str()) +
                   "\n";
            continue;
        }
        out += line + "\n";
        // A field that owns no bytes, or whose store is refused, still gets its line but marks
        // nothing; the byte lines then state those bytes as well.
        if (store == own_text_store::reproduces)
            for (const byte_span& s : owned)
                for (std::size_t i = 0; i < s.length; ++i) covered[s.offset + i] = true;
    }
    out += std::string("\n[") + bytes_heading + "]\n";
    append_uncovered(out, byte_area::image, covered);
    append_uncovered(out, byte_area::multi_group, std::vector<bool>(1, false));
    append_uncovered(out, byte_area::extension,
                     std::vector<bool>(area_size(byte_area::extension), false));
    return out;
}

} // namespace cli
