// How the Linux console reads SGR, which is not how libvterm or xterm read
// it: the console keeps one attribute byte in VGA colour order, foreground in
// the low nibble, background in the high one. SGR 90-97 set bold as well as the
// colour, and bold stays until SGR 0 or 22, so a later 30-37 is bright too;
// SGR 100-107 give the dark background of 40-47. Bold shows as the bright
// foreground (the intensity bit 3) and blink, on the framebuffer console, as
// the bright background (bit 7).
//
// A console_attributes stands between the program and libvterm: it follows
// every SGR the program writes as the console would, and hands libvterm in its
// place one that sets the colours the console then shows, as the palette
// indexes 0-15 in VGA order (38;5;F and 48;5;B). Everything else passes
// unchanged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The default attribute: light grey on black.
constexpr int default_attribute = 0x07;

class console_attributes {
  public:
    // The bytes as libvterm is to see them; an escape sequence cut at the end
    // waits for the rest in the next call.
    std::string translate(std::string_view bytes);

    // The colours shown for what comes now, as VGA colour indexes 0-15.
    int foreground() const { return shown() & 0x0F; }
    int background() const { return shown() >> 4; }

    // Each SGR parameter the console does not show as one of its 16 colours
    // (256 and 24-bit colours, underline, italic, half bright, reverse), as
    // the program wrote it: what a program should not send to the console.
    const std::vector<std::string>& foreign() const { return foreign_; }

  private:
    void apply(std::string_view parameters);
    int shown() const;
    std::string pen_sequence() const;

    int colour_ = default_attribute;
    bool bold_ = false, blink_ = false;
    std::string pending_;
    std::vector<std::string> foreign_;
};

} // namespace console
