/*
 * Measures runs of permitted characters to tell plain 8.3 names from other text, and builds base
 * and backup names that fall back to the default data file for the rest.
 */
#include "files/file_names.hpp"

#include <cstring>

namespace files {
namespace {

constexpr char punctuation[] = "!#$%&'()-^_{}~@";

bool is_letter_or_digit(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// Counts name characters from text; stops at the first other character.
std::size_t name_run(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0' && is_dos_name_char(text[n])) ++n;
    return n;
}

} // namespace

bool is_dos_name_char(char ch) {
    // strchr also finds the terminating NUL, so without the first test '\0' would count as a
    // punctuation character.
    return is_letter_or_digit(ch) || (ch != '\0' && std::strchr(punctuation, ch) != nullptr);
}

bool is_plain_dos_name(const char* name) {
    if (name == nullptr) return false;
    const std::size_t base = name_run(name);
    if (base == 0 || base > base_name_length) return false;
    if (name[base] == '\0') return true;
    if (name[base] != '.') return false;
    const char* extension = name + base + 1;
    const std::size_t length = name_run(extension);
    // A second dot ends the run, so "A.B.C" fails here, while "A." passes with an empty extension.
    return length <= extension_length && extension[length] == '\0';
}

void remove_extension(char* name) {
    if (char* dot = std::strchr(name, '.')) *dot = '\0';
}

void safe_base_name(const char* name, char* out) {
    const char* source = is_plain_dos_name(name) ? name : default_data_file_name;
    std::size_t n = 0;
    while (n < base_name_length && source[n] != '\0' && source[n] != '.') {
        out[n] = source[n];
        ++n;
    }
    out[n] = '\0';
}

void backup_name_of(const char* name, char* out) {
    safe_base_name(name, out);
    // At most 8 + 4 characters and the NUL, exactly the 13 bytes of dos_name_size.
    std::strcat(out, backup_extension);
}

} // namespace files
