/*
 * Calls each subsystem's own environment reader in turn, drives first, so that one call at start
 * covers them all.
 */
#include "platform/configuration.hpp"

#include "platform/dos.hpp"
#include "platform/equipment.hpp"
#include "platform/printer.hpp"
#include "platform/speaker.hpp"

namespace platform {

void configure_from_environment() {
    configure_drives_from_environment();
    configure_equipment_from_environment();
    configure_speaker_from_environment();
    configure_printer_from_environment();
}

} // namespace platform
