/*
 * Turns CSV bytes into records in one forward pass over a view of the input. A record is built
 * field by field, on a quoted or a plain path chosen by the field's first character, and both
 * paths take ordinary text through one routine that checks UTF-8 and keeps line and column in
 * step. The first problem stops the reading: the record in hand is dropped, while those completed
 * before it stay in the document beside the problem.
 */
#include "cli/csv_reader.hpp"

#include "cli/problems.hpp"

namespace cli {
namespace {

using core::program_text;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence that starts at p, 0 when it is not one
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8_length(std::string_view bytes, std::size_t p) {
    // Plain char may be signed, so bytes are compared as unsigned.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char c = at(p);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned value;
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2. The lead
    // gives its low bits and each later byte six more: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        value = c & 0x07;
    } else {
        return 0;
    }
    if (p + n > bytes.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((at(p + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (at(p + i) & 0x3F);
    }
    // Some bad values pass the lead test: E0 80 80 gives 0, ED A0 80 the surrogate 0xD800, F4 90
    // 80 80 gives 0x110000.
    if ((n == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (n == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    return n;
}

class reader {
  public:
    explicit reader(std::string_view bytes) : bytes_(bytes) {
        if (bytes_.substr(0, byte_order_mark.size()) == byte_order_mark)
            position_ = byte_order_mark.size();
    }

    csv_document read() {
        while (!document_.problem && position_ < bytes_.size()) read_record();
        // Moving empties the member, so a reader serves one call.
        return std::move(document_);
    }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    long line_ = 1, column_ = 1;
    csv_document document_;

    bool at_end() const { return position_ >= bytes_.size(); }
    char peek() const { return bytes_[position_]; }

    // The place is passed in because an unterminated quote is reported where it opened, not where
    // the input ended.
    void fail(long line, long column, program_text text) {
        if (!document_.problem)
            document_.problem = csv_problem{line, column, core::program_text_of(text)};
    }

    // One character (a whole UTF-8 sequence) into out; false after a problem.
    bool take_character(std::string& out) {
        const char c = peek();
        if (c == '\0') {
            fail(line_, column_, program_text::cli_csv_nul_byte);
            return false;
        }
        const std::size_t n = utf8_length(bytes_, position_);
        if (n == 0) {
            fail(line_, column_, program_text::cli_csv_not_utf8);
            return false;
        }
        // Counts the bytes already held, so at 4095 a four-byte character still goes in.
        if (out.size() >= csv_field_limit) {
            fail(line_, column_, program_text::cli_csv_field_too_long);
            return false;
        }
        out.append(bytes_.substr(position_, n));
        position_ += n;
        // Only a quoted field gets a line feed here, as read_plain stops before one. A multi-byte
        // character counts as one column.
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        return true;
    }

    // The line break at the position (CRLF, LF or a lone CR), if any.
    bool skip_line_break() {
        if (at_end()) return false;
        if (peek() == '\r') {
            ++position_;
            if (!at_end() && peek() == '\n') ++position_;
        } else if (peek() == '\n') {
            ++position_;
        } else {
            return false;
        }
        ++line_;
        column_ = 1;
        return true;
    }

    // Expects the position on the opening quote; on success leaves it just after the closing one.
    bool read_quoted(csv_field& field) {
        const long open_line = line_, open_column = column_;
        ++position_; // the opening quote
        ++column_;
        for (;;) {
            if (at_end()) {
                fail(open_line, open_column, program_text::cli_csv_unterminated_quote);
                return false;
            }
            if (peek() == '"') {
                ++position_;
                ++column_;
                // A doubled quote stands for one, so "a""b" reads as a"b; a single one closes the
                // field.
                if (!at_end() && peek() == '"') {
                    field.text += '"';
                    ++position_;
                    ++column_;
                    continue;
                }
                break;
            }
            if (peek() == '\r') { // a line break inside quotes reads as LF
                skip_line_break();
                field.text += '\n';
                continue;
            }
            if (!take_character(field.text)) return false;
        }
        if (!at_end() && peek() != ',' && peek() != '\r' && peek() != '\n') {
            fail(line_, column_, program_text::cli_csv_text_after_quote);
            return false;
        }
        return true;
    }

    bool read_plain(csv_field& field) {
        while (!at_end() && peek() != ',' && peek() != '\r' && peek() != '\n') {
            if (peek() == '"') {
                fail(line_, column_, program_text::cli_csv_quote_inside_field);
                return false;
            }
            if (!take_character(field.text)) return false;
        }
        return true;
    }

    void read_record() {
        csv_record record{line_, {}};
        for (;;) {
            csv_field field{{}, column_};
            // A quote opens quoting only as the first character of a field; after a space it is a
            // problem in read_plain.
            const bool ok = !at_end() && peek() == '"' ? read_quoted(field) : read_plain(field);
            if (!ok) return;
            record.fields.push_back(std::move(field));
            if (at_end() || skip_line_break()) break;
            // Both field readers stop at a comma, a line break or the end, and the last two have
            // left the loop. A comma that ends the input gives one more, empty field.
            ++position_; // the comma
            ++column_;
        }
        // A line holding just "" counts as blank too, while a lone comma makes two empty fields
        // and is kept.
        const bool blank = record.fields.size() == 1 && record.fields[0].text.empty();
        if (!blank) document_.records.push_back(std::move(record));
    }
};

} // namespace

csv_document read_csv(std::string_view bytes) {
    return reader(bytes).read();
}

} // namespace cli
