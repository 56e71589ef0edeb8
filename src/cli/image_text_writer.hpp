// Dump: the text form of the image in model::radio.
#pragma once
#include <string>

namespace cli {

// The whole text: every field a screen edits, then the byte lines that make
// an apply of it reproduce the data file byte for byte. file_label names the
// file in the header comment.
std::string write_image_text(const std::string& file_label);

} // namespace cli
