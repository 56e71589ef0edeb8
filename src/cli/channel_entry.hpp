// Entering a planned channel into the image in memory as a user would in the
// channel form: the receive frequency creates it, then every other value is
// typed or stepped through the field catalogue, in the form's order, with
// the checks, locks and side effects of typed input. What a screen would
// have refused (a box, a clamping beep, a lock, a value the field cannot
// take) comes back as a problem naming the field's column.
#pragma once
#include <vector>

#include "cli/channel_plan.hpp"

namespace cli {

// The field's form label ("Receive frequency") in the image's layout.
std::string field_label(edit::channel_field field);
// Whether the field is typed (as opposed to stepped) in the channel form.
bool is_typed_field(edit::channel_field field);
// The position of the first character of `text` that the line editor of
// the field type (ui::field_type) would refuse, -1 when it takes them all.
long refused_character(int field_type, const std::string& text);

// Whether the channel form of the image's model and layout has the field.
bool field_in_form(edit::channel_field field);

// Creates the channel at the address (which must not exist) and enters the
// plan's values. false when any problem was added; the image may then hold
// a part of the channel (the caller puts back its copy).
bool enter_channel(const channel_address& at, const channel_plan& plan,
                   std::vector<row_problem>& problems);

} // namespace cli
