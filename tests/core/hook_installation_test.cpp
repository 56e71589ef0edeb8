// Every entry of every hook table is filled by core::install_hooks: a lower
// folder never has to guess whether the screen above it is there.
#include <gtest/gtest.h>

#include "core/hook_installation.hpp"
#include "core/text/messages.hpp"
#include "edit/edit_actions.hpp"
#include "files/image_file.hpp"
#include "menus/launcher.hpp"
#include "model/conversion.hpp"
#include "model/feedback.hpp"
#include "ui/field_editor.hpp"
#include "ui/global_functions.hpp"

namespace {

// The entries are listed by name; the size check fails when a table gains an
// entry that is not in the list.
template <typename Table>
constexpr bool lists_every_entry(std::size_t listed) {
    return sizeof(Table) == listed * sizeof(void (*)());
}

TEST(hook_installation, fills_every_entry_of_every_table) {
    core::install_hooks();

    const auto& feedback = model::feedback;
    static_assert(lists_every_entry<model::feedback_hooks>(6));
    EXPECT_NE(feedback.error_message, nullptr);
    EXPECT_NE(feedback.critical_error, nullptr);
    EXPECT_NE(feedback.ask_yes_no, nullptr);
    EXPECT_NE(feedback.beep, nullptr);
    EXPECT_NE(feedback.message_list, nullptr);
    EXPECT_NE(feedback.message_list_at, nullptr);

    static_assert(lists_every_entry<model::conversion_hooks>(1));
    EXPECT_NE(model::conversion_questions.ask_change_question, nullptr);

    static_assert(lists_every_entry<core::message_hooks>(1));
    EXPECT_NE(core::message_reporting.critical_error_box, nullptr);

    const auto& keys = ui::global_hooks;
    static_assert(lists_every_entry<ui::global_function_hooks>(10));
    EXPECT_NE(keys.help_viewer, nullptr);
    EXPECT_NE(keys.exit_question, nullptr);
    EXPECT_NE(keys.save_current_file, nullptr);
    EXPECT_NE(keys.launch_subprogram, nullptr);
    EXPECT_NE(keys.five_tone_check, nullptr);
    EXPECT_NE(keys.wide_group_gap, nullptr);
    EXPECT_NE(keys.wide_group_warning, nullptr);
    EXPECT_NE(keys.redraw_channel_table, nullptr);
    EXPECT_NE(keys.redraw_main_screen_rows, nullptr);
    EXPECT_NE(keys.image_put_back, nullptr);

    EXPECT_NE(ui::field_editor.five_tone_rule, nullptr);

    static_assert(lists_every_entry<files::image_file_hooks>(2));
    EXPECT_NE(files::load_hooks.recompute_tone_windows, nullptr);
    EXPECT_NE(files::load_hooks.rebuild_menus, nullptr);

    static_assert(lists_every_entry<menus::handover_hooks>(1));
    EXPECT_NE(menus::handover.release_program, nullptr);

    static_assert(lists_every_entry<edit::edit_action_hooks>(2));
    EXPECT_NE(edit::edit_actions.show_record_map, nullptr);
    EXPECT_NE(edit::edit_actions.draw_menu_bar, nullptr);

    // The other tests of this executable start from empty tables.
    model::feedback = {};
    model::conversion_questions = {};
    core::message_reporting = {};
    ui::global_hooks = {};
    ui::field_editor.five_tone_rule = nullptr;
    files::load_hooks = {};
    menus::handover = {};
    edit::edit_actions = {};
}

} // namespace
