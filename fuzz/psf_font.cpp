// The console shot's PSF font reader fed arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "console/psf_font.hpp"

// A rejected input leaves `font` empty and ends the run there; the error text is not looked at.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto font = console::read_psf(std::span<const std::uint8_t>(data, size), error);
    if (font) {
        // Glyphs 0, 97, 194 and so on are sampled, which bounds the pixel reads for a large glyph
        // count.
        for (int glyph = 0; glyph < font->glyph_count; glyph += 97)
            for (int y = 0; y < font->height; ++y)
                for (int x = 0; x < font->width; ++x) font->pixel(glyph, x, y);
        font->glyph_for(U'?');
    }
    return 0;
}
