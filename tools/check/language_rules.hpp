// Shared by the parts of the language file checker: the problem report and
// the rules that look at the texts where the screens draw them.
#pragma once
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace language_check {

constexpr int screen_width = 80;

class problem_list {
  public:
    explicit problem_list(std::ostream& out) : out_(out) {}
    void add(const std::string& text) {
        out_ << text << '\n';
        ++count_;
    }
    int count() const { return count_; }

  private:
    std::ostream& out_;
    int count_ = 0;
};

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Texts that differ only in case read the same to a user.
inline std::string folded(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

inline std::string message_name(int number) {
    return "message " + std::to_string(number);
}

// Texts whose screen gives them less room than their width, and the editor
// boxes that grow with their labels and values.
void check_screen_room(const std::vector<std::string>& texts, problem_list& problems);
// The selecting letters of menus and choices, and the values of choice fields.
void check_letters_and_choices(const std::vector<std::string>& texts, problem_list& problems);
// The pull-down menus and the menu bar.
void check_menu_bar(const std::vector<std::string>& texts, problem_list& problems);
// The headings and entries of the help lists.
void check_help_lists(const std::vector<std::string>& texts, problem_list& problems);
// The key lines composed from the key-help tables.
void check_key_lines(const std::vector<std::string>& texts, problem_list& problems);

} // namespace language_check
