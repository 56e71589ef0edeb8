// The input decoder. One item is taken from the front of the buffered bytes at a
// time: a sequence, a control byte or a UTF-8 character. An item that is cut off
// at the end of the buffer waits for more bytes (or the timeout); a malformed
// one is dropped without trace.
#include "platform/terminal/input_decoder.hpp"

#include <array>
#include <cstring>

namespace platform::terminal {
namespace {

using event = terminal_event;
constexpr std::uint8_t esc = 0x1B;
constexpr std::size_t max_sequence = 128; // longer sequences are garbage

// --- Tables ------------------------------------------------------------------

struct final_key {
    char final;
    pc_key key;
    std::uint8_t modifiers;
};

// CSI [1;m] <final>: xterm cursor and function keys, rxvt shifted arrows.
constexpr final_key csi_letter_keys[] = {
    {'A', pc_key::grey_up, 0},
    {'B', pc_key::grey_down, 0},
    {'C', pc_key::grey_right, 0},
    {'D', pc_key::grey_left, 0},
    {'H', pc_key::grey_home, 0},
    {'F', pc_key::grey_end, 0},
    {'E', pc_key::keypad_5, 0},
    {'G', pc_key::keypad_5, 0},
    {'P', pc_key::f1, 0},
    {'Q', pc_key::f2, 0},
    {'R', pc_key::f3, 0},
    {'S', pc_key::f4, 0},
    {'Z', pc_key::tab, key_modifier::shift},
    {'a', pc_key::grey_up, key_modifier::shift},
    {'b', pc_key::grey_down, key_modifier::shift},
    {'c', pc_key::grey_right, key_modifier::shift},
    {'d', pc_key::grey_left, key_modifier::shift},
};

// SS3 <final>: application cursor keys, F1-F4, the application keypad and
// rxvt's Ctrl+arrows.
constexpr final_key ss3_keys[] = {
    {'A', pc_key::grey_up, 0},
    {'B', pc_key::grey_down, 0},
    {'C', pc_key::grey_right, 0},
    {'D', pc_key::grey_left, 0},
    {'H', pc_key::grey_home, 0},
    {'F', pc_key::grey_end, 0},
    {'E', pc_key::keypad_5, 0},
    {'P', pc_key::f1, 0},
    {'Q', pc_key::f2, 0},
    {'R', pc_key::f3, 0},
    {'S', pc_key::f4, 0},
    {'M', pc_key::keypad_enter, 0},
    {'j', pc_key::keypad_multiply, 0},
    {'k', pc_key::keypad_plus, 0},
    {'m', pc_key::keypad_minus, 0},
    {'o', pc_key::keypad_divide, 0},
    {'n', pc_key::keypad_full_stop, 0},
    {'p', pc_key::keypad_0, 0},
    {'q', pc_key::keypad_1, 0},
    {'r', pc_key::keypad_2, 0},
    {'s', pc_key::keypad_3, 0},
    {'t', pc_key::keypad_4, 0},
    {'u', pc_key::keypad_5, 0},
    {'v', pc_key::keypad_6, 0},
    {'w', pc_key::keypad_7, 0},
    {'x', pc_key::keypad_8, 0},
    {'y', pc_key::keypad_9, 0},
    {'a', pc_key::grey_up, key_modifier::ctrl},
    {'b', pc_key::grey_down, key_modifier::ctrl},
    {'c', pc_key::grey_right, key_modifier::ctrl},
    {'d', pc_key::grey_left, key_modifier::ctrl},
};

// Linux console: ESC [ [ A-E.
constexpr final_key console_function_keys[] = {
    {'A', pc_key::f1, 0}, {'B', pc_key::f2, 0}, {'C', pc_key::f3, 0},
    {'D', pc_key::f4, 0}, {'E', pc_key::f5, 0},
};

struct numbered_key {
    int number;
    pc_key key;
    std::uint8_t modifiers;
    std::int8_t keypad_digit = 0;
};

// CSI n [;m] ~ (VT220 / xterm), including the codes the Linux console sends for
// Shift+F3 ... Shift+F10 (its F13-F20).
constexpr numbered_key tilde_keys[] = {
    {1, pc_key::grey_home, 0},
    {2, pc_key::grey_insert, 0},
    {3, pc_key::grey_delete, 0},
    {4, pc_key::grey_end, 0},
    {5, pc_key::grey_page_up, 0},
    {6, pc_key::grey_page_down, 0},
    {7, pc_key::grey_home, 0},
    {8, pc_key::grey_end, 0},
    {11, pc_key::f1, 0},
    {12, pc_key::f2, 0},
    {13, pc_key::f3, 0},
    {14, pc_key::f4, 0},
    {15, pc_key::f5, 0},
    {17, pc_key::f6, 0},
    {18, pc_key::f7, 0},
    {19, pc_key::f8, 0},
    {20, pc_key::f9, 0},
    {21, pc_key::f10, 0},
    {23, pc_key::f11, 0},
    {24, pc_key::f12, 0},
    {25, pc_key::f3, key_modifier::shift},
    {26, pc_key::f4, key_modifier::shift},
    {28, pc_key::f5, key_modifier::shift},
    {29, pc_key::f6, key_modifier::shift},
    {31, pc_key::f7, key_modifier::shift},
    {32, pc_key::f8, key_modifier::shift},
    {33, pc_key::f9, key_modifier::shift},
    {34, pc_key::f10, key_modifier::shift},
};

// rxvt: CSI n $ (Shift), CSI n ^ (Ctrl), CSI n @ (Ctrl+Shift).
constexpr final_key rxvt_tilde_finals[] = {
    {'$', pc_key::none, key_modifier::shift},
    {'^', pc_key::none, key_modifier::ctrl},
    {'@', pc_key::none, key_modifier::ctrl | key_modifier::shift},
};

// kitty: key codes of CSI code u that are not text.
constexpr numbered_key kitty_keys[] = {
    {27, pc_key::escape, 0},
    {13, pc_key::enter, 0},
    {9, pc_key::tab, 0},
    {127, pc_key::backspace, 0},
    {8, pc_key::backspace, 0},
    {57358, pc_key::caps_lock, 0},
    {57359, pc_key::scroll_lock, 0},
    {57360, pc_key::num_lock, 0},
    {57399, pc_key::keypad_0, 0, 1},
    {57400, pc_key::keypad_1, 0, 1},
    {57401, pc_key::keypad_2, 0, 1},
    {57402, pc_key::keypad_3, 0, 1},
    {57403, pc_key::keypad_4, 0, 1},
    {57404, pc_key::keypad_5, 0, 1},
    {57405, pc_key::keypad_6, 0, 1},
    {57406, pc_key::keypad_7, 0, 1},
    {57407, pc_key::keypad_8, 0, 1},
    {57408, pc_key::keypad_9, 0, 1},
    {57409, pc_key::keypad_full_stop, 0, 1},
    {57410, pc_key::keypad_divide, 0},
    {57411, pc_key::keypad_multiply, 0},
    {57412, pc_key::keypad_minus, 0},
    {57413, pc_key::keypad_plus, 0},
    {57414, pc_key::keypad_enter, 0},
    {57417, pc_key::keypad_4, 0, -1}, // KP_LEFT and the others: NumLock off
    {57418, pc_key::keypad_6, 0, -1},
    {57419, pc_key::keypad_8, 0, -1},
    {57420, pc_key::keypad_2, 0, -1},
    {57421, pc_key::keypad_9, 0, -1},
    {57422, pc_key::keypad_3, 0, -1},
    {57423, pc_key::keypad_7, 0, -1},
    {57424, pc_key::keypad_1, 0, -1},
    {57425, pc_key::keypad_0, 0, -1},
    {57426, pc_key::keypad_full_stop, 0, -1},
    {57427, pc_key::keypad_5, 0, -1},
    {57441, pc_key::left_shift, 0},
    {57442, pc_key::left_ctrl, 0},
    {57443, pc_key::left_alt, 0},
    {57447, pc_key::right_shift, 0},
    {57448, pc_key::right_ctrl, 0},
    {57449, pc_key::right_alt, 0},
};

// Control bytes 00h-1Fh: Ctrl with the key that types them.
constexpr std::array<pc_key, 26> letter_keys = {
    pc_key::letter_a, pc_key::letter_b, pc_key::letter_c, pc_key::letter_d, pc_key::letter_e,
    pc_key::letter_f, pc_key::letter_g, pc_key::letter_h, pc_key::letter_i, pc_key::letter_j,
    pc_key::letter_k, pc_key::letter_l, pc_key::letter_m, pc_key::letter_n, pc_key::letter_o,
    pc_key::letter_p, pc_key::letter_q, pc_key::letter_r, pc_key::letter_s, pc_key::letter_t,
    pc_key::letter_u, pc_key::letter_v, pc_key::letter_w, pc_key::letter_x, pc_key::letter_y,
    pc_key::letter_z,
};

struct control_byte {
    std::uint8_t byte;
    pc_key key;
    std::uint8_t modifiers;
};
constexpr control_byte special_control_bytes[] = {
    {0x08, pc_key::backspace, 0},
    {0x09, pc_key::tab, 0},
    {0x0D, pc_key::enter, 0},
    {0x0A, pc_key::enter, key_modifier::ctrl}, // LF: Ctrl+Enter (and tmux's keypad Enter)
    {0x1B, pc_key::escape, 0},
    {0x1C, pc_key::backslash, key_modifier::ctrl},
    {0x1D, pc_key::right_bracket, key_modifier::ctrl},
    {0x1E, pc_key::digit_6, key_modifier::ctrl},
    {0x1F, pc_key::minus, key_modifier::ctrl},
    {0x7F, pc_key::backspace, 0},
};

template <typename Row, std::size_t N>
const Row* find_final(const Row (&table)[N], char final) {
    for (const Row& row : table)
        if (row.final == final) return &row;
    return nullptr;
}

template <std::size_t N>
const numbered_key* find_number(const numbered_key (&table)[N], long number) {
    for (const numbered_key& row : table)
        if (row.number == number) return &row;
    return nullptr;
}

// --- Parameters of a CSI sequence ---------------------------------------------

constexpr int max_params = 4, max_subparams = 4;
constexpr long absent = -1;
constexpr long value_cap = 0x7FFFFF;

struct csi_params {
    std::array<std::array<long, max_subparams>, max_params> value{};
    char marker = 0;       // '?', '>', '<', '=' before the parameters
    char intermediate = 0; // a byte 20h-2Fh before the final
    char final = 0;

    long get(int param, int sub = 0) const { return value[param][sub]; }
};

void parse_params(const std::uint8_t* p, std::size_t n, csi_params& out) {
    for (auto& param : out.value) param.fill(absent);
    int param = 0, sub = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = p[i];
        if (c >= '0' && c <= '9') {
            if (param >= max_params || sub >= max_subparams) continue;
            long& v = out.value[param][sub];
            v = v == absent ? c - '0' : v * 10 + (c - '0');
            if (v > value_cap) v = value_cap;
        } else if (c == ';') {
            ++param;
            sub = 0;
        } else if (c == ':') {
            ++sub;
        }
    }
}

// Modifier bits from an xterm/kitty modifier parameter (1 + bits).
std::uint8_t modifiers_from_param(long m) {
    if (m < 1) return 0;
    const long bits = (m - 1) & 0xFF;
    return static_cast<std::uint8_t>(bits &
                                     (key_modifier::shift | key_modifier::alt | key_modifier::ctrl |
                                      key_modifier::caps_lock | key_modifier::num_lock));
}

key_action action_from_param(long e) {
    if (e == 2) return key_action::repeat;
    if (e == 3) return key_action::release;
    return key_action::press;
}

event key_event(pc_key key, std::uint8_t modifiers, const csi_params* params) {
    event e;
    e.what = event::kind::key;
    e.key = key;
    e.modifiers = modifiers;
    if (params != nullptr && params->get(1) != absent) {
        e.modifiers |= modifiers_from_param(params->get(1));
        e.locks_known = true;
        e.action = action_from_param(params->get(1, 1));
    }
    return e;
}

event text_event(char32_t ch, std::uint8_t modifiers) {
    event e;
    e.what = event::kind::text;
    e.text = ch;
    e.modifiers = modifiers;
    e.exact_text = true;
    return e;
}

bool valid_code_point(long cp) {
    return cp >= 0x20 && cp <= 0x10FFFF && cp != 0x7F && !(cp >= 0xD800 && cp <= 0xDFFF) &&
           !(cp >= 0x80 && cp < 0xA0);
}

// kitty CSI code[:shifted[:base]] ; mods[:event] ; text u
bool decode_kitty_key(const csi_params& params, std::vector<event>& out) {
    const long code = params.get(0);
    if (const numbered_key* row = find_number(kitty_keys, code)) {
        event e = key_event(row->key, row->modifiers, &params);
        e.keypad_digit = row->keypad_digit;
        out.push_back(e);
        return true;
    }
    if (!valid_code_point(code)) return false;
    event e = key_event(pc_key::none, 0, &params);
    e.what = event::kind::text;
    const bool command = e.modifiers & (key_modifier::ctrl | key_modifier::alt);
    const long base = params.get(0, 2), typed = params.get(2);
    if (command) {
        // Ctrl/Alt name the key, not the text: the unshifted key, or its place
        // on a US keyboard when the layout's key is not ASCII.
        e.text = static_cast<char32_t>(
            code >= 0x80 && valid_code_point(base) && base < 0x80 ? base : code);
    } else if (valid_code_point(typed)) {
        e.text = static_cast<char32_t>(typed);
        e.exact_text = true;
    } else {
        e.text = static_cast<char32_t>(code);
    }
    out.push_back(e);
    return true;
}

void decode_csi(const csi_params& params, std::vector<event>& out) {
    if (params.marker == '?') {
        if (params.final == 'u') {
            event e;
            e.what = event::kind::kitty_flags;
            e.value = params.get(0) == absent ? 0 : static_cast<int>(params.get(0));
            out.push_back(e);
        } else if (params.final == 'c') {
            event e;
            e.what = event::kind::device_attrs;
            out.push_back(e);
        }
        return;
    }
    if (params.marker != 0) return;
    if (params.final == 'u' && params.intermediate == 0) {
        decode_kitty_key(params, out);
        return;
    }
    if (params.final == '~' && params.intermediate == 0) {
        if (params.get(0) == 27) { // xterm modifyOtherKeys: CSI 27 ; m ; code ~
            const long code = params.get(2);
            if (valid_code_point(code)) {
                out.push_back(text_event(static_cast<char32_t>(code),
                                         modifiers_from_param(params.get(1)) & 0x07));
            } else if (const numbered_key* row = find_number(kitty_keys, code)) {
                out.push_back(
                    key_event(row->key, modifiers_from_param(params.get(1)) & 0x07, nullptr));
            }
            return;
        }
        if (const numbered_key* row = find_number(tilde_keys, params.get(0)))
            out.push_back(key_event(row->key, row->modifiers, &params));
        return;
    }
    if (const final_key* rxvt = find_final(rxvt_tilde_finals, params.final)) {
        if (params.intermediate != 0 && params.final != '$') return;
        if (const numbered_key* row = find_number(tilde_keys, params.get(0)))
            out.push_back(key_event(row->key, row->modifiers | rxvt->modifiers, nullptr));
        return;
    }
    if (params.intermediate != 0) return;
    // CSI row ; column R is a cursor position report, not F3.
    if (params.final == 'R' && params.get(0) != absent && params.get(0) != 1) return;
    if (const final_key* row = find_final(csi_letter_keys, params.final))
        out.push_back(key_event(row->key, row->modifiers, &params));
}

// --- Items ---------------------------------------------------------------------

enum : std::size_t { incomplete = 0 };

// ESC [ ... : returns the bytes taken (incomplete when cut off).
std::size_t take_csi(const std::uint8_t* p, std::size_t n, std::uint8_t alt,
                     std::vector<event>& out) {
    if (n >= 3 && p[2] == '[') { // Linux console F1-F5: ESC [ [ A-E
        if (n < 4) return incomplete;
        if (const final_key* row = find_final(console_function_keys, static_cast<char>(p[3])))
            out.push_back(key_event(row->key, alt, nullptr));
        return 4;
    }
    csi_params params;
    std::size_t i = 2;
    if (i < n && p[i] >= '<' && p[i] <= '?') params.marker = static_cast<char>(p[i++]);
    const std::size_t params_start = i;
    while (i < n && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
    const std::size_t params_end = i;
    // rxvt ends CSI n $ with '$', which is an intermediate byte elsewhere
    // (as in the mode reports CSI ? n ; m $ y).
    if (i < n && p[i] == '$' && params_end > params_start && params.marker == 0 &&
        std::memchr(p + params_start, ';', params_end - params_start) == nullptr) {
        params.final = '$';
        parse_params(p + params_start, params_end - params_start, params);
        const std::size_t before = out.size();
        decode_csi(params, out);
        for (std::size_t k = before; k < out.size(); ++k) out[k].modifiers |= alt;
        return i + 1;
    }
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F) {
        params.intermediate = static_cast<char>(p[i]);
        ++i;
    }
    if (i >= n) return n >= max_sequence ? n : incomplete;
    if (p[i] < 0x40 || p[i] > 0x7E) return i; // broken off: drop what came so far
    params.final = static_cast<char>(p[i]);
    parse_params(p + params_start, params_end - params_start, params);
    const std::size_t before = out.size();
    decode_csi(params, out);
    for (std::size_t k = before; k < out.size(); ++k) out[k].modifiers |= alt;
    return i + 1;
}

// ESC O [digits] final
std::size_t take_ss3(const std::uint8_t* p, std::size_t n, std::uint8_t alt,
                     std::vector<event>& out) {
    std::size_t i = 2;
    long m = absent;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        m = (m == absent ? 0 : m * 10) + (p[i] - '0');
        if (m > value_cap) m = value_cap;
        ++i;
    }
    if (i >= n) return n >= max_sequence ? n : incomplete;
    if (p[i] == esc) return i; // broken off by the next sequence: keep that one whole
    if (const final_key* row = find_final(ss3_keys, static_cast<char>(p[i])))
        out.push_back(
            key_event(row->key, row->modifiers | alt | (modifiers_from_param(m) & 0x07), nullptr));
    return i + 1;
}

// A UTF-8 character: bytes taken, or incomplete; invalid lead bytes take 1.
std::size_t take_utf8(const std::uint8_t* p, std::size_t n, std::uint8_t alt,
                      std::vector<event>& out) {
    const std::uint8_t lead = p[0];
    std::size_t length;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= n) return incomplete;
        if ((p[i] & 0xC0) != 0x80) return i;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp >= minimum && valid_code_point(cp)) out.push_back(text_event(cp, alt));
    return length;
}

std::size_t take_control(std::uint8_t byte, std::uint8_t alt, std::vector<event>& out) {
    if (byte == 0x00) {
        event e;
        e.what = event::kind::lone_alt;
        out.push_back(e);
        return 1;
    }
    for (const control_byte& row : special_control_bytes) {
        if (row.byte == byte) {
            out.push_back(key_event(row.key, row.modifiers | alt, nullptr));
            return 1;
        }
    }
    if (byte >= 0x01 && byte <= 0x1A)
        out.push_back(key_event(letter_keys[byte - 1], key_modifier::ctrl | alt, nullptr));
    return 1;
}

std::size_t take_item(input_decoder& decoder, const std::uint8_t* p, std::size_t n,
                      std::vector<event>& out);

// ESC followed by something: a sequence, or Alt with the item after it.
std::size_t take_escape(input_decoder& decoder, const std::uint8_t* p, std::size_t n,
                        std::vector<event>& out) {
    if (n < 2) return incomplete;
    const std::uint8_t alt = decoder.alt_prefix ? key_modifier::alt : 0;
    if (p[1] == '[') return take_csi(p, n, alt, out);
    if (p[1] == 'O') return take_ss3(p, n, alt, out);
    if (p[1] == esc) {
        if (decoder.alt_prefix) { // ESC ESC ESC: the first pair is Alt+Esc
            out.push_back(key_event(pc_key::escape, key_modifier::alt, nullptr));
            decoder.alt_prefix = false;
            return 1;
        }
        decoder.alt_prefix = true; // ESC ESC [ A is Alt+Up in some terminals
        const std::size_t taken = take_item(decoder, p + 1, n - 1, out);
        if (taken == incomplete) {
            decoder.alt_prefix = false;
            return incomplete;
        }
        decoder.alt_prefix = false;
        return taken + 1;
    }
    if (decoder.alt_prefix) return 1; // ESC ESC <other>: nothing sensible
    if (p[1] == 0x00) return 2;       // Alt+Ctrl+Space: no such PC key
    if (p[1] < 0x20 || p[1] == 0x7F) return 1 + take_control(p[1], key_modifier::alt, out);
    if (p[1] < 0x80) {
        out.push_back(text_event(p[1], key_modifier::alt));
        return 2;
    }
    const std::size_t taken = take_utf8(p + 1, n - 1, key_modifier::alt, out);
    return taken == incomplete ? incomplete : taken + 1;
}

std::size_t take_item(input_decoder& decoder, const std::uint8_t* p, std::size_t n,
                      std::vector<event>& out) {
    const std::uint8_t byte = p[0];
    if (byte == esc) return take_escape(decoder, p, n, out);
    if (byte < 0x20 || byte == 0x7F) return take_control(byte, 0, out);
    if (byte < 0x80) {
        out.push_back(text_event(byte, 0));
        return 1;
    }
    return take_utf8(p, n, 0, out);
}

void decode_buffer(input_decoder& decoder, std::vector<event>& out) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(decoder.pending.data());
    const std::size_t n = decoder.pending.size();
    std::size_t at = 0;
    while (at < n) {
        const std::size_t taken = take_item(decoder, p + at, n - at, out);
        if (taken == incomplete) break;
        at += taken;
    }
    decoder.pending.erase(0, at);
}

} // namespace

void decode_bytes(input_decoder& decoder, const std::uint8_t* data, std::size_t size,
                  std::vector<terminal_event>& out) {
    if (size == 0) return;
    decoder.pending.append(reinterpret_cast<const char*>(data), size);
    decode_buffer(decoder, out);
}

bool decoder_pending(const input_decoder& decoder) {
    return !decoder.pending.empty();
}

void decode_timeout(input_decoder& decoder, std::vector<terminal_event>& out) {
    const std::string& p = decoder.pending;
    if (p == "\x1b") {
        out.push_back(key_event(pc_key::escape, 0, nullptr));
    } else if (p == "\x1b\x1b") {
        out.push_back(key_event(pc_key::escape, key_modifier::alt, nullptr));
    } else if (p == "\x1b[" || p == "\x1bO") {
        out.push_back(text_event(static_cast<unsigned char>(p[1]), key_modifier::alt));
    }
    decoder.reset();
}

} // namespace platform::terminal
