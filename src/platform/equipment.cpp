// The BIOS equipment word (interrupt 11h), built from the configuration.
#include <cstdlib>
#include <string_view>

#include "platform/dos.hpp"
#include "platform/equipment.hpp"
#include "platform/video.hpp"

namespace platform {
namespace {

constexpr int default_serial_ports = 2;
// The count sits in bits 9 to 11 of the word; 8 shifted by 9 would give 0x1000 and spill into bit
// 12.
constexpr int max_serial_ports = 7; // three bits

constexpr std::uint16_t diskette_present = 0x0001;
constexpr std::uint16_t video_colour_80 = 0x0020;
constexpr std::uint16_t video_monochrome = 0x0030;
constexpr int diskette_count_shift = 6;
constexpr int serial_count_shift = 9;
constexpr int printer_count_shift = 14;

struct equipment_state {
    int serial_ports = default_serial_ports;

    // Assigning a fresh object keeps the member initialisers as the one place where defaults are
    // written.
    void reset() { *this = equipment_state{}; }
};
equipment_state equipment;

// The match is exact and case-sensitive, so "ON" counts as off, as does an unset variable.
bool setting_is_on(const char* value) {
    if (value == nullptr) return false;
    const std::string_view v = value;
    return v == "1" || v == "yes" || v == "on" || v == "true";
}

} // namespace

// With drives A and B, a colour adapter and two serial ports the parts are 0x0020, 0x0001, 0x0040,
// 0x0400 and 0x4000, together 0x4461.
std::uint16_t equipment_word() {
    std::uint16_t word = monochrome_adapter() ? video_monochrome : video_colour_80;
    const int diskettes = (drive_root('A') ? 1 : 0) + (drive_root('B') ? 1 : 0);
    if (diskettes > 0) {
        word |= diskette_present;
        // The field holds the number of drives less one, so one drive leaves it 0 and only the
        // presence bit tells it from none.
        word |= static_cast<std::uint16_t>((diskettes - 1) << diskette_count_shift);
    }
    word |= static_cast<std::uint16_t>(equipment.serial_ports << serial_count_shift);
    word |= static_cast<std::uint16_t>(1 << printer_count_shift);
    return word;
}

void set_serial_port_count(int ports) {
    equipment.serial_ports = ports < 0 ? 0 : (ports > max_serial_ports ? max_serial_ports : ports);
}

bool monochrome_requested() {
    const char* no_color = std::getenv("NO_COLOR");
    // Any non-empty NO_COLOR decides at once, even "0", whatever VORTAN_MONOCHROME says.
    if (no_color != nullptr && no_color[0] != '\0') return true;
    return setting_is_on(std::getenv("VORTAN_MONOCHROME"));
}

void configure_equipment_from_environment() {
    // Starting from the defaults keeps a second call from inheriting an earlier port count.
    equipment.reset();
    if (const char* ports = std::getenv("VORTAN_SERIAL_PORTS")) {
        char* end = nullptr;
        const long count = std::strtol(ports, &end, 10);
        // The whole value must be a number: "3x" or a value without digits leaves the default.
        if (end != ports && *end == '\0') set_serial_port_count(static_cast<int>(count));
    }
    set_monochrome_adapter(monochrome_requested());
}

} // namespace platform
