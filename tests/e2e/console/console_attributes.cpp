// The console's reading of SGR follows csi_m() and build_attr() of the
// kernel's drivers/tty/vt/vt.c for a colour console.
#include "console/console_attributes.hpp"

#include <array>

namespace console {
namespace {

// ANSI colour order (SGR 30-37) to VGA order, and back: the table is its own
// inverse.
constexpr std::array<int, 8> vga_of_ansi = {0, 4, 2, 6, 1, 5, 3, 7};

// The console takes at most this many parameters of one sequence.
constexpr std::size_t most_parameters = 16;

bool is_parameter_byte(char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool is_intermediate_byte(char c) {
    return c >= 0x20 && c <= 0x2F;
}

// A CSI sequence no longer than this that has not ended is no sequence the
// program meant; it passes as it is.
constexpr std::size_t longest_sequence = 256;

} // namespace

std::string console_attributes::translate(std::string_view bytes) {
    std::string text = pending_;
    text.append(bytes);
    pending_.clear();
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\x1b') {
            out += text[i++];
            continue;
        }
        if (i + 1 == text.size()) {
            pending_ = text.substr(i);
            break;
        }
        if (text[i + 1] != '[') {
            out += text[i++];
            continue;
        }
        std::size_t end = i + 2;
        while (end < text.size() && is_parameter_byte(text[end])) ++end;
        const std::size_t parameters_end = end;
        while (end < text.size() && is_intermediate_byte(text[end])) ++end;
        if (end == text.size()) {
            if (text.size() - i < longest_sequence) {
                pending_ = text.substr(i);
            } else {
                out.append(text, i);
            }
            break;
        }
        const std::string_view parameters(text.data() + i + 2, parameters_end - i - 2);
        const bool plain = parameters.find_first_not_of("0123456789;") == std::string_view::npos;
        if (text[end] == 'm' && parameters_end == end && plain) {
            apply(parameters);
            out += pen_sequence();
        } else {
            out.append(text, i, end + 1 - i);
        }
        i = end + 1;
    }
    return out;
}

void console_attributes::apply(std::string_view parameters) {
    // A missing parameter counts 0, as does an empty sequence.
    std::vector<unsigned> values(1, 0);
    for (const char c : parameters) {
        if (c == ';') {
            values.push_back(0);
        } else if (values.back() < 100000) {
            values.back() = values.back() * 10 + static_cast<unsigned>(c - '0');
        }
    }
    if (values.size() > most_parameters) {
        foreign_.push_back(std::string(parameters));
        values.resize(most_parameters);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const unsigned value = values[i];
        if (value == 0) {
            colour_ = default_attribute;
            bold_ = blink_ = false;
        } else if (value == 1) {
            bold_ = true;
        } else if (value == 5) {
            blink_ = true;
        } else if (value == 22) {
            bold_ = false;
        } else if (value == 25) {
            blink_ = false;
        } else if (value == 23 || value == 24 || value == 27) {
            // Italic, underline and reverse off: they are never on here.
        } else if ((value >= 30 && value <= 37) || (value >= 90 && value <= 97)) {
            if (value >= 90) bold_ = true;
            colour_ = (colour_ & 0xF0) | vga_of_ansi[value % 10];
        } else if (value == 39) {
            colour_ = (colour_ & 0xF0) | (default_attribute & 0x0F);
        } else if ((value >= 40 && value <= 47) || (value >= 100 && value <= 107)) {
            colour_ = (colour_ & 0x0F) | (vga_of_ansi[value % 10] << 4);
        } else if (value == 49) {
            colour_ = (colour_ & 0x0F) | (default_attribute & 0xF0);
        } else {
            // 38 and 48 take the parameters of their colour with them.
            std::string taken = std::to_string(value);
            if ((value == 38 || value == 48) && i + 1 < values.size()) {
                const std::size_t more = values[i + 1] == 5 ? 2 : values[i + 1] == 2 ? 4 : 1;
                for (std::size_t k = 1; k <= more && i + 1 < values.size(); ++k)
                    taken += ";" + std::to_string(values[++i]);
            }
            foreign_.push_back(taken);
        }
    }
}

int console_attributes::shown() const {
    int attribute = colour_;
    if (blink_) attribute ^= 0x80;
    if (bold_) attribute ^= 0x08;
    return attribute & 0xFF;
}

std::string console_attributes::pen_sequence() const {
    return "\x1b[0;38;5;" + std::to_string(foreground()) + ";48;5;" + std::to_string(background()) +
           "m";
}

} // namespace console
