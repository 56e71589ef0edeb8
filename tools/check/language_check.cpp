// vortan-check language FILE: the language file holds the 829 messages the
// screens name, in order, each within its width and within the room its screen
// gives it; the items of every menu and choice have different selecting
// letters, the values of every choice field can be told apart, and the help
// lists, pull-down menus and key lines fit where they are drawn.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checks.hpp"
#include "core/text/message_widths.hpp"
#include "core/text/messages.hpp"
#include "language_rules.hpp"

namespace {

using core::message_count;
using namespace language_check;

// ---------------------------------------------------------------------------
// Reading the file the way the program's loader does (DOS text mode, a NUL
// starts a message, a line feed ends it), but keeping every text whole so
// that texts the loader would cut can be reported.

struct language_message {
    std::string text;  // up to the line feed, not cut to the width
    std::string label; // what stands between the previous line feed and the NUL
    bool restarted = false;
};

struct language_contents {
    std::vector<language_message> messages;
    bool last_open = false; // the file ends inside a message
};

std::string as_dos_text(const std::string& raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\x1a') break;
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return text;
}

language_contents read_messages(const std::string& raw) {
    language_contents contents;
    std::string outside;
    bool inside = false;
    for (const char byte : as_dos_text(raw)) {
        if (byte == '\0') {
            if (inside) {
                contents.messages.back().restarted = true;
                contents.messages.back().text.clear();
            } else {
                contents.messages.push_back({"", outside});
            }
            inside = true;
            outside.clear();
        } else if (!inside) {
            outside += byte;
        } else if (byte == '\n') {
            inside = false;
        } else {
            contents.messages.back().text += byte;
        }
    }
    contents.last_open = inside;
    return contents;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool is_number(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Compared as text, so that a label of any length is safe.
std::string without_leading_zeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// ---------------------------------------------------------------------------
// The file as a whole and each text on its own.

void check_file_shape(const language_contents& contents, problem_list& problems) {
    const int count = static_cast<int>(contents.messages.size());
    if (count != message_count) {
        problems.add("the file holds " + std::to_string(count) + " messages, not " +
                     std::to_string(message_count) + "; the program refuses it");
    }
    if (contents.last_open) {
        problems.add("the last message has no line feed; the program does not count it");
    }
    for (int n = 0; n < count; ++n) {
        const language_message& message = contents.messages[static_cast<std::size_t>(n)];
        if (message.restarted) {
            problems.add(message_name(n) + ": a NUL inside the text starts the message again");
        }
        const std::string label = trim(message.label);
        if (is_number(label) && without_leading_zeros(label) != std::to_string(n)) {
            problems.add(message_name(n) + " is numbered " + label +
                         " in the file: a message is missing or out of order");
        }
    }
}

void check_text(int number, const std::string& text, problem_list& problems) {
    const std::string name = message_name(number);
    if (text.empty()) {
        problems.add(name + ": empty text");
        return;
    }
    const int width = core::message_width(number);
    if (static_cast<int>(text.size()) > width) {
        problems.add(name + ": " + std::to_string(text.size()) + " characters, wider than its " +
                     std::to_string(width) + ": " + quoted(text));
    }
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) {
            problems.add(name + ": control character " + std::to_string(byte));
            break;
        }
        if (byte > 0x7e) {
            problems.add(name + ": character " + std::to_string(byte) + " outside printable ASCII");
            break;
        }
    }
    if (text.back() == ' ') {
        problems.add(name + ": trailing blank (menus and choice fields pad by the text length)");
    }
}

// ---------------------------------------------------------------------------

bool read_whole_file(const std::string& path, std::string& raw) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The program's own loader must take the file, or the program does not start.
void check_program_loads(const std::string& raw, problem_list& problems) {
    if (core::allocate_messages() != 0) {
        problems.add("no memory for the message buffer");
        return;
    }
    const int result = core::load_messages_from_bytes(
        reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size());
    if (result != core::load_result::loaded) {
        problems.add("the program's loader refuses the file (code " + std::to_string(result) + ")");
    }
    core::release_messages();
}

} // namespace

int check_language_file(const std::string& path, std::ostream& out) {
    problem_list problems(out);
    std::string raw;
    if (!read_whole_file(path, raw)) {
        problems.add(path + ": cannot be read");
        return problems.count();
    }
    const language_contents contents = read_messages(raw);
    check_file_shape(contents, problems);
    check_program_loads(raw, problems);
    if (static_cast<int>(contents.messages.size()) != message_count) {
        return problems.count(); // every rule below names messages by number
    }
    std::vector<std::string> texts;
    for (int n = 0; n < message_count; ++n) {
        texts.push_back(contents.messages[static_cast<std::size_t>(n)].text);
        check_text(n, texts.back(), problems);
    }
    check_screen_room(texts, problems);
    check_letters_and_choices(texts, problems);
    check_menu_bar(texts, problems);
    check_help_lists(texts, problems);
    check_key_lines(texts, problems);
    return problems.count();
}
