#include "model/image_history.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "model/radio.hpp"

namespace model {
namespace {

struct memory_part {
    void* bytes;
    std::size_t size;
};

// One step: its changed ranges, then the place before and after it and the
// screen, all in one byte vector. A range is a 16-bit offset and a 16-bit
// length, little-endian, followed by the old bytes and then the new bytes.
struct step {
    std::vector<std::uint8_t> bytes;
    std::size_t ranges_size = 0;
};

constexpr std::size_t range_header = 4;
// Equal bytes between two changes shorter than a range header are taken into
// one range: cheaper than a second header.
constexpr std::size_t merge_gap = range_header / 2;

struct history_state {
    std::vector<memory_part> places;
    std::vector<memory_part> screens;
    std::size_t place_size = 0;
    std::size_t screen_size = 0;

    image_bytes boundary_image{};
    std::vector<std::uint8_t> boundary_place; // the place at the last boundary
    image_bytes saved_image{};
    bool saved_known = false;
    std::size_t saves = 0;

    std::deque<step> steps;
    std::size_t undone = 0; // steps at the end that were undone (redo takes them)
    std::size_t memory = 0;
    std::vector<std::uint8_t> applied_screen; // of the last step undone or redone
};

history_state& state() {
    static history_state s;
    return s;
}

std::size_t cost_of(const step& s) {
    return sizeof(step) + s.bytes.capacity();
}

void append_parts(const std::vector<memory_part>& parts, std::vector<std::uint8_t>& out) {
    for (const memory_part& part : parts) {
        const auto* p = static_cast<const std::uint8_t*>(part.bytes);
        out.insert(out.end(), p, p + part.size);
    }
}

void take_applied_screen(const std::uint8_t* screen) {
    state().applied_screen.assign(screen, screen + state().screen_size);
}

void restore_parts(const std::vector<memory_part>& parts, const std::uint8_t* from) {
    for (const memory_part& part : parts) {
        std::memcpy(part.bytes, from, part.size);
        from += part.size;
    }
}

// The place now, into the copy of the last boundary (no allocation per key).
void take_boundary_place() {
    auto& h = state();
    h.boundary_place.clear();
    append_parts(h.places, h.boundary_place);
}

void put_word(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::size_t word_at(const std::uint8_t* p) {
    return static_cast<std::size_t>(p[0] | (p[1] << 8));
}

// Blocks of equal bytes are passed over with memcmp: an edit changes a few
// bytes of 32768, and the scan runs at every key that changed something.
constexpr std::size_t scan_block = 64;

std::size_t next_difference(const image_bytes& before, const image_bytes& after, std::size_t i) {
    while (i % scan_block != 0 && i < image_size && before[i] == after[i]) ++i;
    while (i + scan_block <= image_size &&
           std::memcmp(before.data() + i, after.data() + i, scan_block) == 0)
        i += scan_block;
    while (i < image_size && before[i] == after[i]) ++i;
    return i;
}

// The changed ranges between the boundary copy and the image.
void append_ranges(const image_bytes& before, const image_bytes& after,
                   std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    for (;;) {
        i = next_difference(before, after, i);
        if (i >= image_size) return;
        const std::size_t start = i;
        std::size_t end = i + 1; // one past the last changed byte
        for (std::size_t j = end; j < image_size && j <= end + merge_gap; ++j)
            if (before[j] != after[j]) end = j + 1;
        // Ranges never reach 65536 bytes: the image is 32768.
        put_word(out, start);
        put_word(out, end - start);
        out.insert(out.end(), before.begin() + static_cast<std::ptrdiff_t>(start),
                   before.begin() + static_cast<std::ptrdiff_t>(end));
        out.insert(out.end(), after.begin() + static_cast<std::ptrdiff_t>(start),
                   after.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
}

// Writes the old (undo) or new (redo) bytes of every range into the image and
// the boundary copy.
void apply_ranges(const step& s, bool old_bytes) {
    auto& h = state();
    const std::uint8_t* p = s.bytes.data();
    const std::uint8_t* end = p + s.ranges_size;
    while (p < end) {
        const std::size_t offset = word_at(p);
        const std::size_t length = word_at(p + 2);
        const std::uint8_t* bytes = p + range_header + (old_bytes ? 0 : length);
        std::memcpy(radio.image.data() + offset, bytes, length);
        std::memcpy(h.boundary_image.data() + offset, bytes, length);
        p += range_header + 2 * length;
    }
}

const std::uint8_t* place_before(const step& s) {
    return s.bytes.data() + s.ranges_size;
}
const std::uint8_t* place_after(const step& s) {
    return place_before(s) + state().place_size;
}
const std::uint8_t* screen_of(const step& s) {
    return place_after(s) + state().place_size;
}

void drop_redo_steps() {
    auto& h = state();
    for (; h.undone > 0; --h.undone) {
        h.memory -= cost_of(h.steps.back());
        h.steps.pop_back();
    }
}

void keep_within_limits() {
    auto& h = state();
    while (!h.steps.empty() &&
           (h.steps.size() > history_step_limit || h.memory > history_byte_budget)) {
        h.memory -= cost_of(h.steps.front());
        h.steps.pop_front();
    }
}

void take_boundary_copies() {
    auto& h = state();
    h.boundary_image = radio.image;
    take_boundary_place();
}

bool registered(const std::vector<memory_part>& parts, const void* part) {
    return std::any_of(parts.begin(), parts.end(),
                       [part](const memory_part& p) { return p.bytes == part; });
}

// False when the part was registered already.
bool add_place(void* part, std::size_t size) {
    if (registered(state().places, part)) return false;
    state().places.push_back({part, size});
    state().place_size += size;
    return true;
}

} // namespace

void history_register_place(void* part, std::size_t size) {
    if (add_place(part, size)) history_restart();
}

// Each new beginning copies the image twice: one for all of them at start.
void history_register_places(std::initializer_list<history_place> places) {
    bool added = false;
    for (const history_place& place : places) added = add_place(place.part, place.size) || added;
    if (added) history_restart();
}

void history_register_screen(const void* part, std::size_t size) {
    if (registered(state().screens, part)) return;
    state().screens.push_back({const_cast<void*>(part), size});
    state().screen_size += size;
    history_restart();
}

void history_restart() {
    auto& h = state();
    h.steps.clear();
    h.undone = 0;
    h.memory = 0;
    take_boundary_copies();
    h.saved_image = radio.image;
    h.saved_known = true;
}

bool history_boundary() {
    auto& h = state();
    if (h.boundary_image == radio.image) {
        take_boundary_place();
        return false;
    }
    step s;
    append_ranges(h.boundary_image, radio.image, s.bytes);
    s.ranges_size = s.bytes.size();
    s.bytes.insert(s.bytes.end(), h.boundary_place.begin(), h.boundary_place.end());
    append_parts(h.places, s.bytes);
    append_parts(h.screens, s.bytes);
    s.bytes.shrink_to_fit();
    drop_redo_steps();
    h.memory += cost_of(s);
    h.steps.push_back(std::move(s));
    keep_within_limits();
    take_boundary_copies();
    return true;
}

void history_mark_saved() {
    auto& h = state();
    // A save changes only the file's date in the image; the steps keep their
    // bytes, and the next boundary must not see the save as an edit.
    h.boundary_image = radio.image;
    h.saved_image = radio.image;
    h.saved_known = true;
    ++h.saves;
}

void history_take_derived_bytes() {
    state().boundary_image = radio.image;
}

void history_mark_unsaved() {
    state().saved_known = false;
}

bool history_undo() {
    history_boundary();
    auto& h = state();
    if (h.undone == h.steps.size()) return false;
    ++h.undone;
    const step& s = h.steps[h.steps.size() - h.undone];
    apply_ranges(s, true);
    restore_parts(h.places, place_before(s));
    take_applied_screen(screen_of(s));
    take_boundary_place();
    return true;
}

bool history_redo() {
    history_boundary();
    auto& h = state();
    if (h.undone == 0) return false;
    const step& s = h.steps[h.steps.size() - h.undone];
    --h.undone;
    apply_ranges(s, false);
    restore_parts(h.places, place_after(s));
    take_applied_screen(screen_of(s));
    take_boundary_place();
    return true;
}

std::size_t history_undo_count() {
    return state().steps.size() - state().undone;
}

std::size_t history_redo_count() {
    return state().undone;
}

std::size_t history_memory_bytes() {
    return state().memory;
}

void history_applied_screen(void* out, std::size_t size) {
    const auto& screen = state().applied_screen;
    std::memcpy(out, screen.data(), std::min(size, screen.size()));
}

std::size_t history_save_count() {
    return state().saves;
}

bool image_unsaved() {
    const auto& h = state();
    return !h.saved_known || h.saved_image != radio.image;
}

} // namespace model
