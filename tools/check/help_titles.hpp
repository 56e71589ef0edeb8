// The titles of the help topics against the labels of the language file: the
// topic that a field, row, menu item or dialog asks for carries the name the
// screen shows for it.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// The message texts of a language file's bytes, in file order (DOS text mode:
// each message is a zero byte, its text and a line feed).
std::vector<std::string> language_texts(const std::string& raw);

// The title of every topic 0-449 as the viewer's index holds it, read from
// the six help files of a directory; empty where a file or entry is missing.
std::vector<std::string> help_titles_in(const std::string& directory);

// Compares the title of each labelled topic (titles as the index holds them,
// by topic number; an empty title for a topic without entry) with its label.
// Reports one line per difference and returns the number of differences.
int check_help_titles(const std::vector<std::string>& messages,
                      const std::vector<std::string>& titles_by_topic, std::ostream& out);
