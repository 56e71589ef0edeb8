#include "core/shut_down.hpp"

#include "core/critical_error.hpp"
#include "core/main_loop.hpp"
#include "core/settings_file.hpp"
#include "core/start_up.hpp"
#include "core/text/messages.hpp"
#include "help/help_buffer.hpp"
#include "model/feedback.hpp"
#include "platform/video.hpp"
#include "ui/cursor.hpp"
#include "ui/sound.hpp"
#include "ui/window.hpp"

namespace core {
namespace {

constexpr std::uint8_t blank_attribute = 0x07;

void clear_screen() {
    std::uint8_t* page = platform::video_memory();
    for (int cell = 0; cell < platform::screen_columns * platform::screen_rows; ++cell) {
        page[2 * cell] = 0;
        page[2 * cell + 1] = blank_attribute;
    }
}

} // namespace

void shut_down(bool write_settings_file) {
    ui::set_tone(speaker_tone_hz);
    help::release_help_buffer();
    ui::release_all_windows();
    // The messages go last: a critical error while the settings file is
    // written shows its box with them.
    if (write_settings_file) write_settings();
    release_messages();
    restore_critical_error_handler();
    clear_screen();
    ui::restore_cursor_shape();
    ui::set_cursor(0, 0);
}

files::kept_state shut_down_after_hangup() {
    // A critical-error box would wait for a key from a terminal that is gone.
    model::feedback.critical_error = nullptr;
    // Unsaved work goes into the state file, so the next start resumes here
    // as after a sibling program.
    files::kept_state kept;
    if (main_loop_started()) kept = files::keep_resume_state();
    shut_down(true);
    return kept;
}

} // namespace core
