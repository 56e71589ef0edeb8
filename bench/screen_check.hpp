// A terminal emulator (libvterm) fed with a renderer's bytes, to prove that
// they draw a recorded frame: the same glyph, colours and blink in every cell.
#pragma once
#include <string>
#include <string_view>

#include "frame_file.hpp"

struct VTerm;
struct VTermScreen;

namespace bench {

class screen_check {
  public:
    screen_check();
    ~screen_check();
    screen_check(const screen_check&) = delete;
    screen_check& operator=(const screen_check&) = delete;

    void feed(std::string_view bytes);
    // Empty when the emulated screen shows the frame, else the first mismatch.
    std::string mismatch(const recorded_frame& frame) const;

  private:
    VTerm* vt_;
    VTermScreen* screen_;
};

} // namespace bench
