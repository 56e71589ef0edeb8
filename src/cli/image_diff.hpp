// Diff: how two data files differ, as the fields of their text forms (with the
// bytes no field shows) or as raw file bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// What a diff compares of one loaded file: its field lines and its bytes.
struct image_snapshot {
    std::vector<std::string> names;
    std::vector<std::string> lines; // "name = value", as a dump writes them
    std::vector<bool> shown;        // image bytes some field line shows
    std::vector<std::uint8_t> image, multi_group, extension;
};

// Of the image now in model::radio.
image_snapshot snapshot_image();

// "- line" for a, "+ line" for b, field lines first, then byte lines of the
// differing bytes no field of either shows. Empty when equal.
std::string diff_fields(const image_snapshot& a, const image_snapshot& b);

// One line per differing byte of two files: file offset, where it lies, both values.
std::string diff_file_bytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

} // namespace cli
