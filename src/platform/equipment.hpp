// Settings behind the equipment word and the video adapter.
//
// VORTAN_SERIAL_PORTS=<0-7>   serial ports the machine reports (default 2)
// VORTAN_MONOCHROME=1|yes|on  a monochrome adapter (B000h); so does any
// NO_COLOR=<non-empty>        value of NO_COLOR
#pragma once

namespace platform {

bool monochrome_requested();
// Reads the settings above; sets the serial port count and the adapter.
void configure_equipment_from_environment();

} // namespace platform
