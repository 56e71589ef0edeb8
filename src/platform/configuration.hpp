// Reads every setting of the emulated PC from the environment, once at start:
//
//   VORTAN_DRIVE_<letter>   host directory of a drive ("" unmaps it)      dos.hpp
//   XDG_DATA_HOME, HOME     where the per-user store behind A: lives      dos.hpp
//   XDG_STATE_HOME, HOME    where recovery files of start folders go      recovery_file.hpp
//   VORTAN_FREE_BYTES       caps the free space a drive reports           dos.hpp
//   VORTAN_SERIAL_PORTS     serial ports in the equipment word (2)        equipment.hpp
//   VORTAN_MONOCHROME       monochrome adapter (1/yes/on); also NO_COLOR  equipment.hpp
//   VORTAN_BEEP             bell (default) or off                         speaker.hpp
//   VORTAN_PRINTER          file:PATH or |COMMAND (default |lp if found)  printer.hpp
#pragma once

namespace platform {

void configure_from_environment();

} // namespace platform
