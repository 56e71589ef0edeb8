/*
 * Converts between channels of the image and rows of a CSV format with 21 fixed columns. Writing
 * takes a channel's record apart and fills one row. Reading finds columns by their header names
 * and collects values and problems in a channel_plan, without touching the image. Before rows are
 * read, the highest wattage of the whole document has to be known, since it decides which power
 * texts mean high. Within a row the frequencies come first, because the tones depend on whether
 * the channel transmits.
 */
#include "cli/chirp_format.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "cli/frequency_text.hpp"
#include "cli/problems.hpp"
#include "model/channel_record.hpp"
#include "model/directory.hpp"
#include "model/frequency_digits.hpp"
#include "model/model_description.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"
#include "model/tone_codec.hpp"

namespace cli {
namespace {

using core::program_text;
using edit::channel_field;

// The format's usual values of the tone columns a row does not use.
constexpr const char* default_tone = "88.5";
constexpr const char* default_code = "023";
constexpr const char* default_polarity = "NN";
constexpr const char* default_cross_mode = "Tone->Tone";
constexpr const char* zero_offset = "0.000000";

// The enumerators index both the written rows and header_names, so the order of the two lists must
// stay the same. Comment is column 16; the last four columns have no enumerator and stay empty in
// written rows.
enum column : std::size_t {
    location,
    name,
    frequency,
    duplex,
    offset,
    tone_mode,
    r_tone_freq,
    c_tone_freq,
    dtcs_code,
    dtcs_polarity,
    rx_dtcs_code,
    cross_mode,
    mode,
    t_step,
    skip,
    power,
    comment,
    column_count = 21,
};

// --- One side's squelch: none, a tone in hertz, or a code with its polarity ---

enum class squelch_kind { none, tone, code };

struct squelch {
    squelch_kind kind = squelch_kind::none;
    std::string value;   // "88.5" or "023"
    // A side without a squelch keeps N, so the two letters of the polarity column can be joined
    // without asking what each side uses.
    char polarity = 'N'; // N or R
};

// The word is first turned into the text the screens show and then taken apart. "D023I" gives the
// code 023 with polarity R, "D023N" the same code with N, and "88.5" a tone. Blank text means no
// squelch.
squelch squelch_of(std::uint16_t word) {
    char text[6];
    model::format_tone_word(word, text);
    const std::string shown = trimmed(text);
    if (shown.empty()) return {};
    // Code texts have a fixed form of five characters: the D, three digits at positions 1 to 3,
    // and the polarity letter at position 4.
    if (shown[0] == 'D')
        return {squelch_kind::code, shown.substr(1, 3), shown[4] == 'I' ? 'R' : 'N'};
    return {squelch_kind::tone, shown, 'N'};
}

// No squelch gives an empty name, which leaves its side of the arrow blank, as in "Tone->" or
// "->DTCS".
const char* cross_name(const squelch& s) {
    return s.kind == squelch_kind::tone ? "Tone" : s.kind == squelch_kind::code ? "DTCS" : "";
}

void put_tone_columns(std::vector<std::string>& row, const squelch& tx, const squelch& rx) {
    using k = squelch_kind;
    // The unused columns carry usual values instead of blanks, so all of them are filled first and
    // the cases below overwrite only what they use.
    row[r_tone_freq] = row[c_tone_freq] = default_tone;
    row[dtcs_code] = row[rx_dtcs_code] = default_code;
    row[dtcs_polarity] = default_polarity;
    row[cross_mode] = default_cross_mode;
    row[tone_mode] = "";
    if (tx.kind == k::none && rx.kind == k::none) return;
    if (tx.kind == k::tone && rx.kind == k::none) {
        row[tone_mode] = "Tone";
        row[r_tone_freq] = tx.value;
        return;
    }
    // TSQL has a single tone for both directions, so it fits only when the two tones are equal.
    // Tones of 88.5 out and 100.0 in go on to the cross mode.
    if (tx.kind == k::tone && rx.kind == k::tone && tx.value == rx.value) {
        row[tone_mode] = "TSQL";
        row[c_tone_freq] = rx.value;
        return;
    }
    // The letter for transmit comes first, then the one for receive. It is set after the plain
    // tone cases have returned, so those keep "NN".
    row[dtcs_polarity] = std::string{tx.polarity, rx.polarity};
    // Only the code numbers are compared. Code 023 with N out and R in is still DTCS, because the
    // polarity column keeps "NR".
    if (tx.kind == k::code && rx.kind == k::code && tx.value == rx.value) {
        row[tone_mode] = "DTCS";
        row[dtcs_code] = tx.value;
        return;
    }
    // What is left has sides that differ, or a receive squelch or a transmit code alone. Only
    // columns of a side in use are written; a receive tone of 88.5 alone gives "->Tone".
    row[tone_mode] = "Cross";
    row[cross_mode] = std::string(cross_name(tx)) + "->" + cross_name(rx);
    if (tx.kind == k::tone) row[r_tone_freq] = tx.value;
    if (tx.kind == k::code) row[dtcs_code] = tx.value;
    if (rx.kind == k::tone) row[c_tone_freq] = rx.value;
    if (rx.kind == k::code) row[rx_dtcs_code] = rx.value;
}

// --- Frequencies ---------------------------------------------------------------

// Within the band the model line names ("VHF : 146 - 174MHz").
bool within_band(std::uint64_t hertz) {
    char band[64];
    model::describe_model(true, band, sizeof band);
    double low = 0, high = 0;
    // The limits are read back from the model's description, in megahertz. If two numbers are not
    // found there, no frequency counts as inside the band, and a differing transmit frequency is
    // then written as split.
    if (std::sscanf(band, "%*s : %lf - %lf", &low, &high) != 2) return false;
    return hertz >= static_cast<std::uint64_t>(low * 1e6) &&
           hertz <= static_cast<std::uint64_t>(high * 1e6);
}

void put_duplex_columns(std::vector<std::string>& row, std::size_t record) {
    const auto& img = model::radio.image;
    // The record counts in steps of 10 Hz, so the unpacked number times ten gives hertz. The
    // factor is unsigned long long, so the product is formed in that type.
    const std::uint64_t rx =
        model::unpack_frequency(&img[record + model::receive_frequency_field]) * 10ull;
    row[offset] = zero_offset;
    if (!model::has_transmit_frequency(record)) {
        row[duplex] = "off";
        return;
    }
    const std::uint64_t tx =
        model::unpack_frequency(&img[record + model::transmit_frequency_field]) * 10ull;
    // With equal frequencies the duplex column stays empty and the offset stays at zero, which
    // row_reader reads back as transmitting on the receive frequency.
    if (tx == rx) return;
    // For split, the offset column holds the transmit frequency itself and not a difference.
    if (!within_band(tx)) {
        row[duplex] = "split";
        row[offset] = mhz_text(tx);
        return;
    }
    row[duplex] = tx > rx ? "+" : "-";
    // The smaller frequency is taken from the larger, as an unsigned difference would wrap.
    // Receiving on 146.52 MHz and sending on 147.12 MHz gives "+" and an offset of 0.6 MHz.
    row[offset] = mhz_text(tx > rx ? tx - rx : rx - tx);
}

// --- Reading ----------------------------------------------------------------------

const char* const header_names[column_count] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE",
};

// Blanks around the first text and upper or lower case make no difference. Both texts must end
// together, so "Tone" does not match "Tone->".
bool same_name(const std::string& a, const char* b) {
    const std::string t = trimmed(a);
    std::size_t i = 0;
    for (; i < t.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == t.size() && b[i] == '\0';
}

// The field of a column in a row; nullptr when the header lacks the column
// or the row is shorter.
class row_view {
  public:
    row_view(const csv_record& header, const csv_record& row) : row_(row) {
        for (std::size_t c = 0; c < column_count; ++c) {
            index_[c] = -1;
            // The search runs through the whole header without stopping, so if a name occurs
            // twice, the last column with it is used.
            for (std::size_t i = 0; i < header.fields.size(); ++i)
                if (same_name(header.fields[i].text, header_names[c]))
                    index_[c] = static_cast<long>(i);
        }
    }
    bool has(column c) const { return index_[c] >= 0; }
    const csv_field* field(column c) const {
        if (index_[c] < 0 || static_cast<std::size_t>(index_[c]) >= row_.fields.size())
            return nullptr;
        return &row_.fields[static_cast<std::size_t>(index_[c])];
    }
    // The fallback stands in only for a field that is not there. A field that is present but blank
    // gives an empty string.
    std::string text(column c, const char* otherwise = "") const {
        const csv_field* f = field(c);
        return f ? trimmed(f->text) : otherwise;
    }
    long column_of(column c) const {
        const csv_field* f = field(c);
        // A field that is missing from the row has no place of its own, so a problem with it is
        // reported at column 1.
        return f ? f->column : 1;
    }

  private:
    // The row is held by reference and has to outlive the view; the header is needed only while
    // the view is built.
    const csv_record& row_;
    long index_[column_count];
};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "50W", "5.0 W", "1w": the watts; nullopt for any other text.
std::optional<double> watts_of(const std::string& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        // At least one digit is required on each side of a point, so "5." and ".5" are refused.
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i > from;
    };
    if (!digits()) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) return std::nullopt;
    }
    const std::size_t number_end = i;
    while (i < text.size() && text[i] == ' ') ++i;
    // After the number and optional blanks exactly one character may remain, a W in either case.
    // "5.0 W" gives 5.0, while "5" and "5 watts" give no value.
    if (i + 1 != text.size() || (text[i] != 'W' && text[i] != 'w')) return std::nullopt;
    return std::strtod(text.substr(0, number_end).c_str(), nullptr);
}

class row_reader {
  public:
    row_reader(const csv_record& header, const csv_record& row, double highest_watts)
        : view_(header, row), highest_watts_(highest_watts) {
        plan_.line = row.line;
    }

    // The plan is moved out at the end, so a reader serves one row and one call. Values are added
    // with the receive frequency first, which is also the value that creates the channel on entry.
    channel_plan read() {
        const auto rx = read_frequencies();
        // Without a receive frequency no channel can be created, so the rest of the row is left
        // unread and only this problem is reported.
        if (!rx) return std::move(plan_);
        read_tones();
        // When the header has the column, even a blank name is planned, as an empty text. Without
        // the column, the plan has no entry for the name.
        if (view_.has(name)) add(channel_field::channel_name, view_.text(name), name);
        read_two_way(mode, channel_field::switch_2, "fm", "nfm",
                     program_text::cli_chirp_unknown_mode);
        read_power();
        if (view_.has(skip))
            read_two_way(skip, channel_field::channel_flag, "", "s",
                         program_text::cli_chirp_unknown_skip);
        return std::move(plan_);
    }

  private:
    row_view view_;
    double highest_watts_;
    channel_plan plan_;
    bool transmits_ = true;

    void problem(column c, program_text text, const std::string& value) {
        plan_.problems.push_back({view_.column_of(c), format_text(text, value.c_str())});
    }
    void add(channel_field field, const std::string& text, column c) {
        plan_.values.push_back({field, text, std::nullopt, view_.column_of(c)});
    }
    void add_state(channel_field field, bool on, column c) {
        plan_.values.push_back({field, "", on, view_.column_of(c)});
    }

    std::optional<std::uint64_t> read_frequencies() {
        const std::string rx_text = view_.text(frequency);
        const auto rx = hertz_of_mhz_text(rx_text);
        if (!rx) {
            problem(frequency, program_text::cli_bad_frequency, rx_text);
            return std::nullopt;
        }
        // The frequency is planned in the text of the row. The transmit frequency further down is
        // calculated and has to be written out anew.
        add(channel_field::receive_frequency, rx_text, frequency);
        const std::string how = lower(view_.text(duplex));
        // A missing offset and a blank one both count as zero.
        const std::string offset_text = view_.text(offset, "0");
        const auto shift = hertz_of_mhz_text(offset_text.empty() ? "0" : offset_text);
        // This case leaves before the offset is judged, so unreadable text there does no harm. No
        // transmit frequency is planned, and read_tones learns from transmits_ to leave out the
        // transmit tone.
        if (how == "off") {
            transmits_ = false;
            return rx;
        }
        if (how != "" && how != "+" && how != "-" && how != "split") {
            problem(duplex, program_text::cli_chirp_unknown_duplex, view_.text(duplex));
            // Duplex and offset problems still return the receive frequency, so read() goes on and
            // reports further problems of the same row.
            return rx;
        }
        // An unreadable offset matters only when the duplex column makes use of it.
        if (!shift && how != "") {
            problem(offset, program_text::cli_bad_frequency, offset_text);
            return rx;
        }
        std::uint64_t tx = *rx;
        if (how == "+") tx = *rx + *shift;
        if (how == "split") tx = *shift;
        if (how == "-") {
            // The numbers are unsigned, so an offset larger than the receive frequency would wrap
            // round to a huge value instead of going below zero.
            if (*shift > *rx) {
                problem(offset, program_text::cli_bad_frequency, offset_text);
                return rx;
            }
            tx = *rx - *shift;
        }
        // With a blank duplex the value was taken from the frequency, so a problem found later
        // should point at that column and not at the offset.
        add(channel_field::transmit_frequency, mhz_text(tx), how == "" ? frequency : offset);
        return rx;
    }

    // The tone text of a side: "88.5", or "D023N" from a code and a polarity letter.
    std::optional<std::string> side_text(bool code, column value, char polarity) {
        std::string text = view_.text(value, code ? default_code : default_tone);
        if (!code) return text;
        // One to three digits are accepted and filled up with zeros in front, so "23" becomes
        // "023". With polarity R the finished text is "D023I".
        if (text.empty() || text.size() > 3 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            problem(value, program_text::cli_chirp_bad_code, text);
            return std::nullopt;
        }
        text.insert(0, 3 - text.size(), '0');
        // Only capital N and R pass. The "?" that read_tones puts in for a polarity text of the
        // wrong length ends up here as well.
        if (polarity != 'N' && polarity != 'R') {
            problem(dtcs_polarity, program_text::cli_chirp_bad_polarity, view_.text(dtcs_polarity));
            return std::nullopt;
        }
        return "D" + text + (polarity == 'R' ? "I" : "N");
    }

    // Where one side's squelch comes from: a tone or a code, and its column.
    struct side {
        // A side that is not used keeps its other members at their defaults, and read_tones does
        // not look at them.
        bool used = false, code = false;
        column source = c_tone_freq;
    };
    struct sides {
        side tx, rx;
    };

    // Tone: rToneFreq out; TSQL: cToneFreq both ways; DTCS: DtcsCode both
    // ways; Cross: rToneFreq or DtcsCode out, cToneFreq or RxDtcsCode in.
    std::optional<sides> sides_of_mode(const std::string& mode_text) {
        const std::string m = lower(mode_text);
        const side tone_out{true, false, r_tone_freq}, tone_in{true, false, c_tone_freq},
            code_out{true, true, dtcs_code}, code_in{true, true, rx_dtcs_code};
        // No tone mode is a valid choice with both sides unused, unlike nullopt, which means that
        // a problem has been recorded.
        if (m.empty()) return sides{};
        if (m == "tone") return sides{tone_out, {}};
        if (m == "tsql") return sides{tone_in, tone_in};
        if (m == "dtcs") return sides{code_out, code_out};
        if (m == "cross") {
            // The fallback applies when the field is missing from the row. A cross mode that is
            // present but blank matches none of the pairs and is reported.
            const std::string cross = view_.text(cross_mode, default_cross_mode);
            const struct {
                const char* name;
                side tx, rx;
            } crossings[] = {
                {"Tone->Tone", tone_out, tone_in}, {"Tone->DTCS", tone_out, code_in},
                {"DTCS->Tone", code_out, tone_in}, {"DTCS->DTCS", code_out, code_in},
                {"Tone->", tone_out, {}},          {"DTCS->", code_out, {}},
                {"->Tone", {}, tone_in},           {"->DTCS", {}, code_in},
            };
            for (const auto& c : crossings)
                if (same_name(cross, c.name)) return sides{c.tx, c.rx};
            problem(cross_mode, program_text::cli_chirp_unknown_cross_mode, cross);
            return std::nullopt;
        }
        // These two modes get a message of their own, so that a known mode is not reported as an
        // unknown word.
        if (m == "tsql-r" || m == "dtcs-r") {
            problem(tone_mode, program_text::cli_chirp_reverse_squelch, mode_text);
            return std::nullopt;
        }
        problem(tone_mode, program_text::cli_chirp_unknown_tone_mode, mode_text);
        return std::nullopt;
    }

    void read_tones() {
        const auto chosen = sides_of_mode(view_.text(tone_mode));
        if (!chosen) return;
        const std::string polarity = view_.text(dtcs_polarity, default_polarity);
        // A polarity text that is not two letters long is not refused here, because it matters
        // only to a side that uses a code. Rows with plain tones pass whatever stands in that
        // column.
        const char tx_polarity = polarity.size() == 2 ? polarity[0] : '?';
        const char rx_polarity = polarity.size() == 2 ? polarity[1] : '?';
        if (chosen->rx.used) {
            const auto text = side_text(chosen->rx.code, chosen->rx.source, rx_polarity);
            if (text) add(channel_field::receive_tone, *text, chosen->rx.source);
        }
        // A channel that does not transmit has no transmit squelch to keep.
        if (chosen->tx.used && transmits_) {
            const auto text = side_text(chosen->tx.code, chosen->tx.source, tx_polarity);
            if (text) add(channel_field::transmit_tone, *text, chosen->tx.source);
        }
    }

    void read_two_way(column c, channel_field field, const char* off, const char* on,
                      program_text unknown) {
        // A column missing from the header leaves the field alone. A column that the header has
        // but a short row does not reach is read as blank.
        if (!view_.field(c) && !view_.has(c)) return;
        const std::string value = lower(view_.text(c));
        // The comparison with the off word comes before the test for blank text. For skip the off
        // word is itself empty, so a blank clears the flag; for mode a blank matches neither word
        // and plans nothing.
        if (value == off) return add_state(field, false, c);
        if (value == on) return add_state(field, true, c);
        if (value.empty()) return;
        problem(c, unknown, view_.text(c));
    }

    void read_power() {
        const std::string value = lower(view_.text(power));
        if (value.empty()) return;
        if (value == "high" || value == "hi" || value == "h")
            return add_state(channel_field::switch_0, true, power);
        if (value == "low" || value == "lo" || value == "l")
            return add_state(channel_field::switch_0, false, power);
        if (const auto watts = watts_of(value))
            return add_state(channel_field::switch_0, *watts >= highest_watts_, power);
        problem(power, program_text::cli_chirp_unknown_power, view_.text(power));
    }
};

} // namespace

const std::vector<std::string>& chirp_header() {
    // The list is built once, on the first call, so the returned reference stays valid for later
    // use.
    static const std::vector<std::string> header(std::begin(header_names), std::end(header_names));
    return header;
}

std::vector<std::string> chirp_row(const channel_address& address, int location_number) {
    std::vector<std::string> row(column_count);
    // The channel has to exist, as those from existing_channels do; the offset is used without a
    // test for zero.
    const std::uint16_t record = model::get_channel_record_offset(address.group, address.channel);
    const auto& img = model::radio.image;
    row[location] = std::to_string(location_number);
    row[name] = channel_name_text(address);
    row[frequency] =
        mhz_text(model::unpack_frequency(&img[record + model::receive_frequency_field]) * 10ull);
    put_duplex_columns(row, record);
    // The transmit squelch is the first argument and the receive squelch the second. Exchanging
    // them would swap the tone columns and turn the cross mode round.
    put_tone_columns(row, squelch_of(model::read_word(img, record + model::transmit_tone_word)),
                     squelch_of(model::read_word(img, record + model::receive_tone_word)));
    row[mode] = model::read_switch(record, model::switch_2) ? "NFM" : "FM";
    char step[16];
    // Two decimals after dividing by 1000: a step of 12500 is written as "12.50".
    std::snprintf(step, sizeof step, "%.2f",
                  model::step_of_code(img[record + model::receive_step_byte]) / 1000.0);
    row[t_step] = step;
    // An eight-channel model is not asked for the channel flag, and its skip column stays blank.
    const bool not_scanned = !model::is_eight_channel_model() &&
                             model::test_channel_flag(address.group, address.channel) != 0;
    row[skip] = not_scanned ? "S" : "";
    row[power] = model::read_switch(record, model::switch_0) ? "High" : "Low";
    const std::string group_name = group_name_text(address.group);
    row[comment] =
        "group " + std::to_string(address.group + 1) + (group_name.empty() ? "" : " " + group_name);
    return row;
}

bool is_chirp_header(const csv_record& header) {
    // The frequency column alone decides, since it is the one value a row cannot do without.
    for (const csv_field& f : header.fields)
        if (same_name(f.text, "Frequency")) return true;
    return false;
}

double highest_chirp_watts(const csv_document& document) {
    double highest = 0;
    // Record 0 is the header. A document with no records, or without a readable wattage, gives 0.
    for (std::size_t i = 1; i < document.records.size(); ++i) {
        const row_view view(document.records[0], document.records[i]);
        if (const auto watts = watts_of(view.text(power))) highest = std::max(highest, *watts);
    }
    return highest;
}

channel_plan read_chirp_row(const csv_record& header, const csv_record& row, double highest_watts) {
    return row_reader(header, row, highest_watts).read();
}

} // namespace cli
