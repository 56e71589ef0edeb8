// The letter that selects a menu item or a choice: the first capital of its text.
#pragma once

namespace core {

// Returns the position of the first upper-case letter A-Z in text and stores
// that letter in letter. A text without one gives position 0 and its first
// character, upper-cased when it is a lower-case letter (NUL for "").
int hotkey_letter(const char* text, char& letter);

} // namespace core
