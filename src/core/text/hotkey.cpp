/*
 * Scans a text for its first capital A-Z and otherwise falls back on its first character: "eXit"
 * gives X at 1, "quit" gives Q at 0.
 */
#include "core/text/hotkey.hpp"

namespace core {

int hotkey_letter(const char* text, char& letter) {
    for (int position = 0; text[position] != '\0'; ++position) {
        if (text[position] >= 'A' && text[position] <= 'Z') {
            letter = text[position];
            return position;
        }
    }
    const char first = text[0];
    letter = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
    return 0;
}

} // namespace core
