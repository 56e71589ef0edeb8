// The frames of a recorded session: every page the program presented, with
// its cursor, in a flat binary file the byte benchmark replays.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/video.hpp"

namespace bench {

// Each member is made of single bytes, so there is no padding and the struct's memory is the file
// record itself. Adding or reordering members makes existing recordings unreadable.
struct recorded_frame {
    std::array<std::uint8_t, platform::video_page_bytes> page{};
    std::uint8_t cursor_column = 0, cursor_row = 0, cursor_start = 0, cursor_end = 0;
    std::uint8_t monochrome = 0, blink = 1;

    // Copies the page because the frame holds only a pointer to it, whose contents may change
    // after recording.
    static recorded_frame from(const platform::video_frame& f) {
        recorded_frame r;
        for (std::size_t i = 0; i < r.page.size(); ++i) r.page[i] = f.page[i];
        r.cursor_column = static_cast<std::uint8_t>(f.cursor_column);
        r.cursor_row = static_cast<std::uint8_t>(f.cursor_row);
        r.cursor_start = f.cursor_start;
        r.cursor_end = f.cursor_end;
        r.monochrome = f.monochrome;
        r.blink = f.blink;
        return r;
    }
    // The returned frame points into this record's page, so the record must outlive it and stay in
    // place.
    platform::video_frame view() const {
        platform::video_frame f;
        f.page = page.data();
        f.cursor_column = cursor_column;
        f.cursor_row = cursor_row;
        f.cursor_start = cursor_start;
        f.cursor_end = cursor_end;
        f.monochrome = monochrome != 0;
        f.blink = blink != 0;
        return f;
    }
};

inline bool write_frames(const std::string& path, const std::vector<recorded_frame>& frames) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = frames.empty() || std::fwrite(frames.data(), sizeof(recorded_frame), frames.size(),
                                            out) == frames.size();
    // Closing comes first so that it happens even after a short write; buffered bytes may fail
    // only here.
    return std::fclose(out) == 0 && ok;
}

// A file that cannot be opened gives an empty vector, as an empty one does; a partial last record
// is dropped.
inline std::vector<recorded_frame> read_frames(const std::string& path) {
    std::vector<recorded_frame> frames;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return frames;
    recorded_frame f;
    while (std::fread(&f, sizeof f, 1, in) == 1) frames.push_back(f);
    std::fclose(in);
    return frames;
}

} // namespace bench
