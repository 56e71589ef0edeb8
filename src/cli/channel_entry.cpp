/*
 * Enters one planned channel into the radio image through the editor functions the channel form
 * uses, so the same checks apply. The values are sorted into the form's order; the receive
 * frequency comes first because storing it creates the record the others need. Typed fields are
 * checked and handed to the line editor's store function, while choices and switches are stepped
 * until they show the wanted value. The editors answer through the shared editor_feedback, which
 * is cleared before a typed store and read after it, and refusals become problems with a column.
 */
#include "cli/channel_entry.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/frequency_text.hpp"
#include "cli/problems.hpp"
#include "cli/session.hpp"
#include "core/text/messages.hpp"
#include "edit/field_locks.hpp"
#include "model/band_limits.hpp"
#include "model/channel_codes.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/frequency_digits.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "model/tone_codec.hpp"
#include "state/edit_state.hpp"
#include "ui/command.hpp"
#include "ui/field_editor.hpp"

namespace cli {
namespace {

using core::program_text;
using edit::channel_field;

// Set in a channel count from 128 upwards, which is taken as full.
constexpr std::uint8_t full_channel_count_bit = 0x80;
constexpr std::uint8_t no_option_number_bit = 0x80; // in image 0x00AD
constexpr int channel_memory_full_message = 607;
// Bounds the stepping in set_choice, which would otherwise go round without end when no value
// matches.
constexpr int most_choice_values = 24;

// Returns the field's position in the current catalogue, or -1 if it is not there. The catalogue
// is asked for on every call, so the result should not be kept across a change of model.
int kind_of(channel_field field) {
    const edit::catalogue which = edit::current_catalogue();
    for (int kind = 0; kind < edit::kind_count(which); ++kind)
        if (edit::field_of_kind(which, kind) == field) return kind;
    return -1;
}

} // namespace

// Channel name, channel flag and option number are decided by the model and an image bit, without
// a look at the catalogue; the other fields are in the form when the catalogue lists them.
bool field_in_form(channel_field field) {
    const bool eight = model::is_eight_channel_model();
    if (field == channel_field::channel_name || field == channel_field::channel_flag) return !eight;
    if (field == channel_field::option_number)
        return (model::radio.image[model::model_option_byte] & no_option_number_bit) == 0;
    return kind_of(field) >= 0;
}

namespace {

// The field type of the line editor the form opens for a typed field.
int input_type_of(channel_field field) {
    // Channel ID and option number fall to the default and are typed as digits.
    switch (field) {
        case channel_field::receive_frequency:
        case channel_field::transmit_frequency:
            return ui::field_type::decimal;
        case channel_field::receive_tone:
        case channel_field::transmit_tone:
            return ui::field_type::tone;
        case channel_field::channel_name:
            return ui::field_type::name;
        case channel_field::dtmf_code_a:
        case channel_field::dtmf_code_b:
            return ui::field_type::dtmf;
        default:
            return ui::field_type::digits;
    }
}

} // namespace

// Replays the text key by key through the editor's own acceptance test and returns the 0-based
// index of the first refused character, or -1 when the whole text passes. An empty text passes.
long refused_character(int type, const std::string& text) {
    auto& keys = ui::keyboard;
    // accept_char takes its key from the global keyboard state, so that state is saved here and
    // put back after the loop; a caller sees no trace of the replay.
    const auto saved = keys;
    long refused = -1;
    for (std::size_t i = 0; i < text.size() && refused < 0; ++i) {
        keys.command_code = ui::command::none;
        keys.key_char = static_cast<unsigned char>(text[i]);
        // A blank in a DTMF code is refused here without asking accept_char.
        const bool space_step = text[i] == ' ' && type == ui::field_type::dtmf;
        // The test gets the characters before this one, so a rule that depends on the position or
        // on earlier input sees what it would see during typing.
        const std::string typed_so_far = text.substr(0, i);
        if (space_step ||
            ui::accept_char(type, static_cast<int>(i), typed_so_far.c_str(), i == 0) == 0)
            refused = static_cast<long>(i);
    }
    keys = saved;
    return refused;
}

namespace {

// Works on a single channel address and appends to a problem list the caller owns, which must
// outlive the object.
class channel_entry {
  public:
    channel_entry(const channel_address& at, std::vector<row_problem>& problems)
        : at_(at), problems_(problems) {}

    bool enter(const channel_plan& plan) {
        // The list may already hold problems of other channels, so success is judged by whether it
        // has grown.
        const std::size_t before = problems_.size();
        std::vector<planned_value> values = plan.values;
        // The stable sort keeps the plan's order between two values for the same field.
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
            return kind_of(a.field) < kind_of(b.field);
        });
        if (values.empty() || values.front().field != channel_field::receive_frequency) {
            problem(1, format_text(program_text::cli_import_missing_column,
                                   field_label(channel_field::receive_frequency).c_str()));
            return false;
        }
        // Without a record there is nothing to store the other fields in, so a failed creation
        // ends the channel. After that, a refused value does not stop the ones behind it, and one
        // pass reports them together.
        if (!create(values.front())) return false;
        for (std::size_t i = 1; i < values.size(); ++i) enter_value(values[i]);
        return problems_.size() == before;
    }

  private:
    channel_address at_;
    std::vector<row_problem>& problems_;

    void problem(long column, std::string text) { problems_.push_back({column, std::move(text)}); }

    // Gives the record's offset in the image, with 0 for a channel that does not exist. It is
    // looked up anew at each use because storing the receive frequency can create the record.
    std::uint16_t record() const { return model::live_channel_record(at_.group, at_.channel); }

    bool memory_full() const {
        return (model::total_channel_count() & full_channel_count_bit) != 0 ||
               model::free_channel_memory() == 0;
    }

    // The problems the editors reported while storing (boxes), false when none.
    bool editors_refused(const planned_value& v) {
        if (editor_feedback.messages.empty()) return false;
        for (const int message : editor_feedback.messages)
            problem(v.column,
                    format_text(program_text::cli_entry_editor_said, field_label(v.field).c_str(),
                                core::message_text(message)));
        return true;
    }

    bool check_characters(const planned_value& v, std::size_t width) {
        const long refused = refused_character(input_type_of(v.field), v.text);
        if (refused >= 0) {
            const std::string character(1, v.text[static_cast<std::size_t>(refused)]);
            // The column is moved on to the refused character: a value starting at column 10 with
            // its third character refused is reported at column 12.
            problem(v.column + refused,
                    format_text(program_text::cli_entry_refused_character, character.c_str(),
                                field_label(v.field).c_str()));
            return false;
        }
        if (v.text.size() > width) {
            problem(v.column, format_text(program_text::cli_entry_too_long,
                                          field_label(v.field).c_str(), static_cast<int>(width)));
            return false;
        }
        return true;
    }

    // The limits the frequency clamp applies: what it leaves alone is taken,
    // what it would move to a band edge is refused.
    std::string band_text() const {
        // When the upper edge is not clamped, the message names the lower limit alone instead of a
        // range.
        const model::band_limits limits =
            model::band_limits_for(model::band_code(), model::current_model_row(),
                                   model::destination_code(), model::is_mobile_model());
        char low[24];
        std::snprintf(low, sizeof low, "%.5f", limits.low_threshold);
        if (!limits.high_clamped) return format_text(program_text::cli_entry_band_from, low);
        char text[48];
        std::snprintf(text, sizeof text, "%s-%.5f MHz", low, limits.high_threshold);
        return text;
    }

    // Frequencies go in as the nine characters the field holds.
    bool store_frequency(const planned_value& v, bool transmit) {
        const auto hertz = hertz_of_mhz_text(v.text);
        if (!hertz) {
            problem(v.column, format_text(program_text::cli_bad_frequency, v.text.c_str()));
            return false;
        }
        char text[32];
        // 145512500 Hz gives 145 and 512500 / 10 = 51250, so "145.51250". The zero padding
        // matters: 145005000 Hz must become "145.00500". Hertz below ten are cut off here and show
        // up in the comparison with the stored value further down.
        std::snprintf(text, sizeof text, "%llu.%05llu",
                      static_cast<unsigned long long>(*hertz / 1000000),
                      static_cast<unsigned long long>(*hertz % 1000000 / 10));
        // Old messages and beeps are dropped so that what is read after the store belongs to this
        // value.
        editor_feedback.clear();
        edit::store_typed_field(edit::current_catalogue(), kind_of(v.field), text, at_.group,
                                at_.channel, static_cast<int>(std::strlen(text)));
        if (editors_refused(v)) return false;
        // A beep without a message is how the clamp shows that it moved the frequency to a band
        // edge.
        if (editor_feedback.beeps > 0) {
            problem(v.column, format_text(program_text::cli_entry_out_of_band, v.text.c_str(),
                                          band_text().c_str()));
            return false;
        }
        const std::uint16_t r = record();
        const std::size_t field =
            transmit ? model::transmit_frequency_field : model::receive_frequency_field;
        // The record holds units of 10 Hz, hence the factor. A missing record counts as 0 and so
        // fails the comparison.
        const std::uint64_t stored =
            r ? model::unpack_frequency(&model::radio.image[r + field]) * 10ull : 0;
        // Reading the value back finds a frequency the model's step cannot express: if 145503000
        // Hz was asked for and the record holds 145500000, the message shows both.
        if (stored != *hertz) {
            problem(v.column, format_text(program_text::cli_entry_off_step, v.text.c_str(),
                                          mhz_text(stored).c_str()));
            return false;
        }
        return true;
    }

    bool create(const planned_value& v) {
        // Tested before anything is stored, so a full memory leaves the image untouched.
        if (memory_full()) {
            problem(v.column, core::message_text(channel_memory_full_message));
            return false;
        }
        const bool stored = store_frequency(v, false);
        // A refused frequency can already have created a record, for example after clamping, so
        // that record is removed again.
        if (!stored && record() != 0) model::delete_channel(at_.group, at_.channel);
        return stored && record() != 0;
    }

    // The tone codec reads the text first, so that a malformed code and a
    // clamped tone are reported (the form would silently keep the old value).
    void store_tone(const planned_value& v) {
        // An empty text skips the codec and is stored with length 0.
        if (v.text.empty()) return store_typed(v, "", 0);
        char copy[8] = {};
        // The length is tested before the copy into the small buffer, and the characters before
        // the codec sees them.
        bool valid = v.text.size() <= model::tone_text_length &&
                     refused_character(ui::field_type::tone, v.text) < 0;
        std::uint16_t word = model::no_tone_word;
        editor_feedback.clear();
        if (valid) {
            std::memcpy(copy, v.text.data(), v.text.size());
            // Only the verdict and the beeps of this parse count; the parsed word is dropped, and
            // the store at the end works from the text again.
            valid = model::parse_tone_text(copy, word) == model::tone_parse::stored;
        }
        if (!valid) {
            problem(v.column, format_text(program_text::cli_entry_bad_tone, v.text.c_str()));
            return;
        }
        if (editor_feedback.beeps > 0) {
            problem(v.column,
                    format_text(program_text::cli_entry_tone_out_of_range, v.text.c_str()));
            return;
        }
        store_typed(v, v.text.c_str(), static_cast<int>(v.text.size()));
    }

    // The editor gets a modifiable, zero-filled copy; at most 31 characters are taken, which
    // leaves a terminator. The length is passed separately and tells the editor how much was
    // typed, with 0 for an emptied field.
    void store_typed(const planned_value& v, const char* text, int length) {
        char buffer[32] = {};
        std::strncpy(buffer, text, sizeof buffer - 1);
        editor_feedback.clear();
        edit::store_typed_field(edit::current_catalogue(), kind_of(v.field), buffer, at_.group,
                                at_.channel, length);
        if (editors_refused(v)) return;
        if (editor_feedback.beeps > 0)
            problem(v.column, format_text(program_text::cli_entry_out_of_range,
                                          field_label(v.field).c_str(), v.text.c_str()));
    }

    // The name field holds the stored name; the typed name, padded with
    // blanks to the field's width, goes over its first characters.
    void store_name(const planned_value& v) {
        const std::size_t width = model::channel_name_width();
        if (!check_characters(v, width)) return;
        const std::uint16_t r = record();
        char buffer[model::name_length] = {};
        for (std::size_t i = 0; i < model::name_length; ++i) {
            const std::uint8_t c = model::radio.image[r + model::channel_name_field + i];
            // 0xFF marks an unused character in the record and is shown to the editor as a zero
            // byte.
            buffer[i] = c == 0xFF ? '\0' : static_cast<char>(c);
        }
        // With a width of 8, "AB" becomes "AB" and six blanks, while characters beyond the width
        // keep their stored values. The width must not exceed name_length.
        for (std::size_t i = 0; i < width; ++i) buffer[i] = i < v.text.size() ? v.text[i] : ' ';
        editor_feedback.clear();
        edit::store_typed_field(edit::current_catalogue(), kind_of(v.field), buffer, at_.group,
                                at_.channel, static_cast<int>(v.text.size()));
        editors_refused(v);
    }

    // Reports the problem as well as answering, so callers ask only once they know that a change
    // is wanted.
    bool locked(const planned_value& v) {
        if (!edit::field_locked(v.field, record())) return false;
        problem(v.column,
                format_text(program_text::cli_entry_locked, field_label(v.field).c_str()));
        return true;
    }

    // This is the text the form would display, without its padding, so comparisons work on what a
    // user sees and not on stored codes.
    std::string shown(channel_field field) const {
        return trimmed(edit::format_channel_field(edit::current_catalogue(), kind_of(field),
                                                  at_.group, at_.channel, true)
                           .text);
    }

    static bool same_text(const std::string& a, const std::string& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // tolower is undefined for negative values other than EOF, hence the casts for
                   // characters above 7Fh.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }

    void step(channel_field field) {
        edit::step_choice_field(edit::current_catalogue(), kind_of(field), at_.group, at_.channel,
                                ui::command::f2);
    }

    // The four switches are bits read through the record offset; other fields fall to the channel
    // flag, which is found by group and channel.
    bool bit_of(channel_field field) const {
        const std::uint16_t r = record();
        switch (field) {
            case channel_field::switch_0:
                return model::read_switch(r, model::switch_0);
            case channel_field::switch_1:
                return model::read_switch(r, model::switch_1);
            case channel_field::switch_2:
                return model::read_switch(r, model::switch_2);
            case channel_field::switch_5:
                return model::read_switch(r, model::switch_5);
            default:
                return model::test_channel_flag(at_.group, at_.channel) != 0;
        }
    }

    void set_state(const planned_value& v) {
        // The comparison comes before the lock test, so a locked field that already has the wanted
        // state passes without a problem. The state must be present; enter_value sees to that.
        if (bit_of(v.field) == *v.state || locked(v)) return;
        // One step is enough because the field has two states and is known to be in the other one.
        step(v.field);
    }

    // Steps the field until it shows the text, as Space does on the form.
    void set_choice(const planned_value& v) {
        const std::string wanted = trimmed(v.text);
        // An empty text leaves the field as it is, and a value already shown is accepted even when
        // the field is locked.
        if (wanted.empty() || same_text(shown(v.field), wanted) || locked(v)) return;
        // Each step really changes the image, so the whole radio state is copied to undo the
        // attempts if no value matches.
        const model::radio_state before = model::radio;
        std::string offered = shown(v.field);
        for (int i = 0; i < most_choice_values; ++i) {
            step(v.field);
            const std::string now = shown(v.field);
            if (same_text(now, wanted)) return;
            // Collects the values passed on the way for the message: starting at "Low" and
            // stepping through "High" back to "Low" gives "Low, High".
            if (offered.find(now) == std::string::npos) offered += ", " + now;
        }
        model::radio = before;
        problem(v.column,
                format_text(program_text::cli_entry_no_such_value, field_label(v.field).c_str(),
                            wanted.c_str(), offered.c_str()));
    }

    void enter_value(const planned_value& v) {
        // A state that is absent or off counts as empty, so a blank or switched-off value for a
        // field the model lacks is passed over silently.
        const bool empty = v.text.empty() && !v.state.value_or(false);
        if (!field_in_form(v.field)) {
            if (!empty)
                problem(v.column, format_text(program_text::cli_entry_not_in_model,
                                              field_label(v.field).c_str()));
            return;
        }
        if (v.state) return set_state(v);
        if (!is_typed_field(v.field)) return set_choice(v);
        // A locked typed field is skipped silently when the value is empty and reported otherwise.
        if (edit::field_locked(v.field, record())) {
            if (!empty) locked(v);
            return;
        }
        switch (v.field) {
            case channel_field::transmit_frequency:
                // The frequency parser would have no number to read, so an emptied field goes
                // straight to the editor.
                if (v.text.empty()) return store_typed(v, "", 0);
                store_frequency(v, true);
                return;
            case channel_field::receive_tone:
            case channel_field::transmit_tone:
                return store_tone(v);
            case channel_field::channel_name:
                return store_name(v);
            case channel_field::dtmf_code_a:
            case channel_field::dtmf_code_b:
                if (!check_characters(v, model::max_dtmf_symbols)) return;
                return store_typed(v, v.text.c_str(), static_cast<int>(v.text.size()));
            case channel_field::channel_id:
                // ID mode 1 allows three characters; the other modes allow max_id_digits.
                if (!check_characters(v, model::id_mode() == 1 ? 3 : model::max_id_digits)) return;
                return store_typed(v, v.text.c_str(), static_cast<int>(v.text.size()));
            default: // the option number
                if (!check_characters(v, 3)) return;
                return store_typed(v, v.text.c_str(), static_cast<int>(v.text.size()));
        }
    }
};

} // namespace

std::string field_label(channel_field field) {
    const int kind = kind_of(field);
    // A field outside the current catalogue has no label message, and callers still need text for
    // their reports.
    if (kind < 0) return "?";
    return core::message_text(edit::field_label_message(edit::current_catalogue(), kind));
}

// Decides the route in enter_value: fields listed here are stored as typed text, the rest are
// stepped as choices unless the plan gives a state.
bool is_typed_field(channel_field field) {
    switch (field) {
        case channel_field::receive_frequency:
        case channel_field::transmit_frequency:
        case channel_field::receive_tone:
        case channel_field::transmit_tone:
        case channel_field::channel_name:
        case channel_field::channel_id:
        case channel_field::option_number:
        case channel_field::dtmf_code_a:
        case channel_field::dtmf_code_b:
            return true;
        default:
            return false;
    }
}

// Returns true only if this channel added no problem. Values stored before a later one was refused
// stay in the image, so a false result does not mean that nothing changed.
bool enter_channel(const channel_address& at, const channel_plan& plan,
                   std::vector<row_problem>& problems) {
    // Position and wide group flag are shared state and are set before the first look at the
    // catalogue and the first store.
    edit::edit_positions.current_group = at.group;
    edit::edit_positions.current_channel = at.channel;
    model::recompute_wide_group_flag();
    return channel_entry(at, problems).enter(plan);
}

} // namespace cli
