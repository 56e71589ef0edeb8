// The hook tables are how a lower folder calls up: the global keys of ui/,
// the feedback boxes of model/, the load hooks of files/, the conversion
// question of model/, the hand-over release of menus/, the message reporting
// of core/text/, the five-tone character rule of the field editor and the two
// screens the main edit screen opens beside it. Every call that goes down is a
// plain call. install_hooks is the one place that fills every entry.
#pragma once

namespace core {

// Fills every entry of every hook table; called once by run_program.
void install_hooks();

} // namespace core
