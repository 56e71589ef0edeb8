#include "cli/report_capture.hpp"

#include "ui/feedback.hpp"

namespace cli {

void capture_reports() {
    ui::feedback = ui::feedback_hooks{};
    ui::feedback.error_message = [](int message) {
        if (reports.error_message < 0) reports.error_message = message;
    };
    ui::feedback.beep = [](int count) { reports.beeps += count; };
    // The question of a second-tag file: convert it, as the screens offer.
    ui::feedback.ask_yes_no = [](int, int, int, int) { return 1; };
    clear_reports();
}

void clear_reports() {
    reports = captured_reports{};
}

} // namespace cli
