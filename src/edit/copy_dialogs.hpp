// The channel copy and group copy dialogs, and the dialog frame they share
// with the transmit dialogs: every dialog runs on a snapshot of the screen
// under it (window 12) and composes each redraw from that snapshot in window
// 11. The copy dialogs stay open after a copy so that several can be made in a
// row; Esc or Alt alone closes them.
#pragma once
#include <cstdint>

namespace edit {

constexpr int dialog_snapshot_window = 12;
constexpr int dialog_window = 11;
constexpr int dialog_box_column = 30;
constexpr int dialog_box_row = 6;
constexpr int bad_number_message = 540;
constexpr int memory_full_message = 607;

// The help topics of the four dialogs, set before each opens.
namespace dialog_help_topic {
constexpr int channel_copy = 291;
constexpr int transmit_frequency = 292;
constexpr int transmit_tone = 293;
constexpr int group_copy = 294;
} // namespace dialog_help_topic

// Draws what lies under a dialog (the channel form opened it) into a window.
using dialog_background = void (*)(int window);

// The channel-copy limits of the model, fixed when the dialog opens.
struct channel_copy_limits {
    int channels_per_group; // 8, 16 or 128
    bool group_field;       // the destination group can be chosen too
    int memory_limit;       // channels the image may hold
};
channel_copy_limits current_channel_copy_limits();

// Copies channel (source_group, source_channel) onto (group, channel): the
// record (with its own numbers), its channel-name entry, the channel flag bit,
// the ID digits and both DTMF codes. An existing destination is replaced.
// Returns 0, or 1 after message box 607 when the image is full (nothing
// changes). The caller has made sure that source and destination differ.
int copy_channel(std::uint8_t source_group, std::uint8_t source_channel, std::uint8_t group,
                 std::uint8_t channel, int memory_limit);
// Copies every channel of a group onto another group, whose own channels go
// first, then the group flag, the group record bytes 1-15 and the group-name
// entry. Returns 0, or 1 after message box 607 when the result would not fit.
int copy_group(std::uint8_t source_group, std::uint8_t group);

// Shift+F3 on the main table: the current channel copied to another number.
void run_channel_copy_dialog();
// The same from the channel form, with its panel drawn under the dialog.
void run_channel_copy_dialog_over(dialog_background background);
// Shift+F8: the current group copied to another group number.
void run_group_copy_dialog();

// The dialog frame. open_dialog takes the snapshot, begin_dialog_redraw starts
// a picture in window 11 from it, close_dialog puts the snapshot back and the
// key line of the main table.
void open_dialog();
void begin_dialog_redraw();
void close_dialog();

} // namespace edit
