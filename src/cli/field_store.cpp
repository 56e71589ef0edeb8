/*
 * Tries a value on the live image and decides afterwards whether the result may stay. Both entry
 * points copy the bytes the field's store may touch, run that store and then judge the outcome.
 * Applying a value rolls back only a refusal, while testing a field's own text rolls back every
 * time.
 */
#include "cli/field_store.hpp"

#include <cstdint>
#include <vector>

#include "cli/session.hpp"
#include "cli/text_helpers.hpp"
#include "model/radio.hpp"

namespace cli {

namespace {

struct saved_bytes {
    std::vector<byte_span> spans;
    std::vector<std::uint8_t> bytes;
};

// Runs before the store. The spans are kept beside the bytes, so comparing and restoring later
// walk the same places in the same order with one running index.
saved_bytes save_touched(const image_field& field) {
    saved_bytes saved{touched_bytes(field), {}};
    for (const byte_span& s : saved.spans)
        saved.bytes.insert(saved.bytes.end(), model::radio.image.begin() + s.offset,
                           model::radio.image.begin() + s.offset + s.length);
    return saved;
}

bool unchanged(const saved_bytes& saved) {
    std::size_t at = 0;
    for (const byte_span& s : saved.spans)
        for (std::size_t i = 0; i < s.length; ++i)
            if (model::radio.image[s.offset + i] != saved.bytes[at++]) return false;
    return true;
}

void restore(const saved_bytes& saved) {
    std::size_t at = 0;
    for (const byte_span& s : saved.spans)
        for (std::size_t i = 0; i < s.length; ++i)
            model::radio.image[s.offset + i] = saved.bytes[at++];
}

} // namespace

std::string apply_field_value(const image_field& field, std::string_view value) {
    const saved_bytes saved = save_touched(field);
    editor_feedback.clear();
    std::string refusal = store_field(field, value);
    if (refusal.empty()) return {};
    restore(saved);
    // Compared only after the restore, so that format_field shows the old value and not a
    // half-stored one.
    if (same_ignoring_case(format_field(field), value)) return {};
    return refusal;
}

own_text_store store_own_text(const image_field& field, std::string_view text) {
    const saved_bytes saved = save_touched(field);
    editor_feedback.clear();
    const bool stored = store_field(field, text).empty();
    // Must precede restore, after which the comparison would always succeed.
    const bool same = unchanged(saved);
    restore(saved);
    if (!stored) return own_text_store::refused;
    return same ? own_text_store::reproduces : own_text_store::changes;
}

} // namespace cli
