// vortan-console-shot: what the Linux console shows of a program. With
// --console N the program runs on the real virtual console N (root, a console
// not on the screen) and its cells are read back from the kernel
// (real_console.hpp). Without it, for a machine without a virtual terminal,
// the program runs with TERM=linux in a pseudo-terminal behind libvterm, which
// reads its attributes as the console does (console_attributes.hpp); there it
// cannot see a lone Alt as the console would, and says Ctrl+Space. After the
// keys, the 80 x 25 cells are drawn with a console font in the kernel's
// default palette into a PPM image.
//
//   vortan-console-shot [--console N] FONT.psf OUT.ppm "KEYS" PROGRAM [ARGUMENTS...]
//
// FONT.psf is a PSF 1 or 2 font, not compressed. KEYS are key names of the
// harness (key_encoding.hpp) separated by blanks, each with "Ctrl+", "Alt+"
// or "Shift+" before it as needed: "Enter Ctrl+Space". The program starts in
// the current folder with the environment of this tool, TERM=linux and a
// UTF-8 locale. Before the first key and after each, the screen is given time
// to settle. The program must send the console nothing but its 16 colours:
// anything else is reported and no image is written. The cursor is not drawn.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_attributes.hpp"
#include "console/console_picture.hpp"
#include "console/psf_font.hpp"
#include "console/real_console.hpp"
#include "harness/pty_terminal.hpp"

namespace {

constexpr int columns = 80, rows = 25;
constexpr int settle_ms = 500, settle_deadline_ms = 20000;

// Pumps the program's output until none came for settle_ms.
bool settle(e2e::pty_terminal& term) {
    for (int waited = 0; waited < settle_deadline_ms && !term.exited(); waited += settle_ms) {
        const std::size_t before = term.output().size();
        term.pump_for(settle_ms);
        if (term.output().size() == before) return true;
    }
    return false;
}

bool send_keys(e2e::pty_terminal& term, const std::string& keys) {
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const e2e::key_word key = e2e::split_key_word(word);
        if (!e2e::find_key(key.name)) {
            std::cerr << "vortan-console-shot: no key is named " << key.name << "\n";
            return false;
        }
        term.send_key(key.name, key.modifiers);
        if (!settle(term)) {
            std::cerr << "vortan-console-shot: the program did not settle after " << word << "\n";
            return false;
        }
    }
    return true;
}

char32_t first_character(const std::string& utf8) {
    char32_t value = 0;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    if (utf8.size() < static_cast<std::size_t>(length)) return U'\uFFFD';
    value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        value =
            (value << 6) | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3F);
    return value;
}

bool write_picture(const std::vector<console::console_cell>& cells, const console::psf_font& font,
                   const char* path) {
    const std::string image = console::ppm_bytes(console::draw_cells(cells, columns, font));
    std::ofstream out(path, std::ios::binary);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    if (out.flush()) return true;
    std::cerr << "vortan-console-shot: " << path << " could not be written\n";
    return false;
}

int shoot_real_console(int number, const console::psf_font& font, char** argv, int argc) {
    std::string error;
    const auto cells = console::real_console_cells(
        number, argv[2], std::vector<std::string>(argv + 3, argv + argc), error);
    if (!cells) {
        std::cerr << "vortan-console-shot: " << error << "\n";
        return 1;
    }
    return write_picture(*cells, font, argv[1]) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int real_console = 0;
    if (argc > 2 && std::string(argv[1]) == "--console") {
        real_console = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 5) {
        std::cerr << "usage: vortan-console-shot [--console N] FONT.psf OUT.ppm \"KEYS\" PROGRAM "
                     "[ARGUMENTS...]\n";
        return 2;
    }
    std::string error;
    const auto font = console::load_psf(argv[1], error);
    if (!font) {
        std::cerr << "vortan-console-shot: " << error << "\n";
        return 1;
    }
    if (real_console > 0) return shoot_real_console(real_console, *font, argv + 1, argc - 1);

    console::console_attributes attributes;
    e2e::launch_options options;
    options.program = argv[4];
    for (int i = 5; i < argc; ++i) options.arguments.push_back(argv[i]);
    options.environment = {{"TERM", "linux"}};
    options.columns = columns;
    options.rows = rows;
    options.translate_output = [&attributes](std::string_view bytes) {
        return attributes.translate(bytes);
    };
    e2e::pty_terminal term;
    if (!term.start(options)) {
        std::cerr << "vortan-console-shot: " << argv[4] << " could not be started\n";
        return 1;
    }
    if (!settle(term) || !send_keys(term, argv[3]) || term.exited()) {
        std::cerr << term.screen_text();
        if (term.exited())
            std::cerr << "vortan-console-shot: the program ended (status " << term.exit_status()
                      << "; a PROGRAM not found ends with 127)\n";
        return 1;
    }
    if (!attributes.foreign().empty()) {
        std::cerr << "vortan-console-shot: the program sent the console SGR parameters it does "
                     "not show as its 16 colours:";
        for (const std::string& p : attributes.foreign()) std::cerr << " " << p;
        std::cerr << "\n";
        return 1;
    }

    std::vector<console::console_cell> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const e2e::screen_cell cell = term.cell(column, row);
            console::console_cell shown;
            shown.character = first_character(cell.text);
            // A cell no SGR reached has the console's default colours.
            if (cell.foreground >= 0) shown.foreground = cell.foreground & 0x0F;
            if (cell.background >= 0) shown.background = cell.background & 0x0F;
            cells.push_back(shown);
        }
    return write_picture(cells, *font, argv[2]) ? 0 : 1;
}
