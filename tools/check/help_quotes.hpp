// Quoted texts in the help topics against the texts the program shows. A help
// topic puts what a screen says between double quotes, so that the user finds
// it again; each such quote must be a message of the language file or one of
// the program's own texts, word for word.
#pragma once
#include <ostream>
#include <string>
#include <vector>

// The texts between double quotes in an entry's text lines. Lines are joined
// with one space (the help builder wraps long lines at spaces), and runs of
// spaces count as one. unpaired is set when a quote is left open.
std::vector<std::string> quoted_texts_in(const std::vector<std::string>& lines, bool& unpaired);

// Reports every quote of the six help files in directory that no screen can
// show: neither one of messages (the language file's texts) nor one of the
// program's own texts. Returns the number of problems.
int check_help_quotes(const std::vector<std::string>& messages, const std::string& directory,
                      std::ostream& out);
