/*
 * Fills the frequency table of the image with six default entries picked by band, destination and
 * family. load_default_frequency_table blanks the whole table, then takes the entries from
 * choose_table, which walks table_choices from the top and stops at the first matching row. The
 * row order is therefore part of the logic: a row for particular destinations has to stand above
 * the any_destination row of the same band and family. The model is read from shared state and not
 * passed in, so it has to be set before the table is loaded.
 */
#include <cstring>

#include "model/default_image.hpp"
#include "model/frequency_digits.hpp"
#include "model/image_layout.hpp"
#include "model/model_table.hpp"
#include "model/radio.hpp"

namespace model {

namespace {

struct default_entry {
    std::uint32_t receive, transmit; // units of 10 Hz
    // The steps are kept as characters and stored that way, so the image receives 0x35 for '5' and
    // not the number 5.
    char receive_step, transmit_step;
};
using default_table = default_entry[6];

// Frequencies in MHz x 100000.
constexpr default_table band4_e_mobile = {
    {16005000, 16010000, '6', '2'}, {14605000, 14610000, '5', '3'}, {17395000, 17390000, '5', '2'},
    {16000000, 16000000, '5', '2'}, {16020000, 16020000, '6', '3'}, {16040000, 16040000, '5', '2'}};
// Receive frequencies equal those of the mobile table, but the offsets are reversed: the first
// pair transmits at 160.00 MHz, 50 kHz below receive, where the mobile transmits at 160.10 MHz, 50
// kHz above. The last three entries use one frequency for both directions.
constexpr default_table band4_e_portable = {
    {16005000, 16000000, '6', '2'}, {14605000, 14600000, '5', '2'}, {17395000, 17400000, '5', '3'},
    {16000000, 16000000, '5', '2'}, {16020000, 16020000, '6', '3'}, {16040000, 16040000, '5', '2'}};
constexpr default_table band4_other_mobile = {
    {16105000, 16110000, '5', '3'}, {14805000, 14810000, '6', '2'}, {17395000, 17390000, '5', '2'},
    {16100000, 16100000, '5', '2'}, {16120000, 16120000, '5', '2'}, {16140000, 16140000, '6', '3'}};
constexpr default_table band4_other_portable = {
    {16205000, 16200000, '5', '3'}, {15005000, 15000000, '5', '3'}, {17395000, 17400000, '5', '3'},
    {16200000, 16200000, '6', '3'}, {16220000, 16220000, '5', '2'}, {16240000, 16240000, '5', '2'}};
// Serves both families for dest_e_or_ne and also portables of the other destinations, so an edit
// here reaches all of them.
constexpr default_table band5_e = {{14305000, 14300000, '5', '2'}, {13605000, 13600000, '6', '2'},
                                   {14995000, 15000000, '5', '3'}, {14300000, 14300000, '5', '2'},
                                   {14320000, 14320000, '5', '2'}, {14340000, 14340000, '6', '3'}};
constexpr default_table band5_other_mobile = {
    {14905000, 14910000, '5', '3'}, {13605000, 13610000, '6', '2'}, {16195000, 16190000, '5', '2'},
    {14900000, 14900000, '5', '2'}, {14920000, 14920000, '5', '2'}, {14940000, 14940000, '6', '3'}};
constexpr default_table band6_e_mobile = {
    {45505000, 45510000, '5', '2'}, {44005000, 44010000, '5', '2'}, {46995000, 46990000, '6', '2'},
    {45500000, 45500000, '5', '2'}, {45520000, 45520000, '5', '2'}, {45540000, 45540000, '6', '2'}};
constexpr default_table band6_e_portable = {
    {45505000, 45500000, '5', '2'}, {44005000, 44000000, '5', '2'}, {46995000, 47000000, '6', '2'},
    {45500000, 45500000, '5', '2'}, {45520000, 45520000, '5', '2'}, {45540000, 45540000, '6', '2'}};
constexpr default_table band6_other_mobile = {
    {47005000, 47010000, '5', '2'}, {45005000, 45010000, '5', '2'}, {48995000, 48990000, '5', '2'},
    {47000000, 47000000, '5', '2'}, {47020000, 47020000, '5', '2'}, {47040000, 47040000, '6', '2'}};
constexpr default_table band6_other_portable = {
    {46005000, 46000000, '6', '2'}, {45005000, 45000000, '5', '2'}, {46995000, 47000000, '6', '2'},
    {46000000, 46000000, '5', '2'}, {46020000, 46020000, '6', '2'}, {46040000, 46040000, '5', '2'}};
constexpr default_table band7_k_mobile = {
    {49855000, 49860000, '5', '2'}, {48505000, 48510000, '5', '2'}, {51195000, 51190000, '6', '2'},
    {49850000, 49850000, '5', '2'}, {49870000, 49870000, '5', '2'}, {49890000, 49890000, '6', '2'}};
constexpr default_table band7_other_mobile = {
    {50255000, 50260000, '5', '2'}, {48505000, 48510000, '5', '2'}, {51995000, 51990000, '5', '2'},
    {50200000, 50200000, '5', '2'}, {50220000, 50220000, '6', '2'}, {50240000, 50240000, '5', '2'}};
// No row singles out a destination for portables on this band, so dest_k portables get this table
// too, unlike dest_k mobiles.
constexpr default_table band7_portable = {
    {48005000, 48000000, '5', '2'}, {47005000, 47000000, '5', '2'}, {48995000, 49000000, '5', '2'},
    {48000000, 48000000, '6', '2'}, {48020000, 48020000, '5', '2'}, {48040000, 48040000, '5', '2'}};
constexpr default_table band8_mobile = {
    {41505000, 41510000, '6', '2'}, {40005000, 40010000, '6', '2'}, {42995000, 42990000, '5', '2'},
    {41500000, 41500000, '5', '2'}, {41520000, 41520000, '6', '2'}, {41540000, 41540000, '5', '2'}};
constexpr default_table band8_k_portable = {
    {50105000, 50100000, '5', '2'}, {49005000, 49000000, '6', '2'}, {51195000, 51200000, '6', '2'},
    {50100000, 50100000, '6', '2'}, {50120000, 50120000, '5', '2'}, {50140000, 50140000, '5', '2'}};
constexpr default_table band8_m_portable = {
    {50505000, 50500000, '6', '2'}, {49005000, 49000000, '6', '2'}, {51995000, 52000000, '5', '2'},
    {50500000, 50500000, '5', '2'}, {50520000, 50520000, '6', '2'}, {50540000, 50540000, '5', '2'}};
constexpr default_table band9_c = {{41005000, 41000000, '5', '2'}, {40005000, 40000000, '6', '2'},
                                   {41995000, 42000000, '5', '2'}, {41000000, 41000000, '5', '2'},
                                   {41020000, 41020000, '5', '2'}, {41040000, 41040000, '6', '2'}};
constexpr default_table band9_other = {
    {41655000, 41650000, '6', '2'}, {40305000, 40300000, '6', '2'}, {42995000, 43000000, '5', '2'},
    {41600000, 41600000, '5', '2'}, {41620000, 41620000, '5', '2'}, {41640000, 41640000, '6', '2'}};

// Sixteen bits cover destination codes 0 to 15; code 16 would shift the mask to 0 and match no
// row.
constexpr std::uint16_t any_destination = 0xFFFF;
// The bit position has to equal the value of destination_code(), because choose_table shifts the
// mask right by that code and tests bit 0. Code 3 thus selects dest_c, 1 << 3.
constexpr std::uint16_t dest_k = 1u << 0, dest_m = 1u << 1, dest_c = 1u << 3;
constexpr std::uint16_t dest_e_or_ne = (1u << 2) | (1u << 5);
// Bit flags, so that both_families (1 | 2) passes the AND test for either family.
constexpr std::uint8_t mobile_only = 1, portable_only = 2, both_families = 3;

// One rule of the choice. All three conditions must hold, and a matching row with a null table
// still ends the search, which is how band 8 portables outside dest_k and dest_m end up without
// defaults.
struct table_choice {
    std::uint8_t band;
    std::uint16_t destinations;
    std::uint8_t families;
    const default_entry* table; // nullptr: no default table
};

// The first matching row chooses the table; a band with no matching row gets none.
constexpr table_choice table_choices[] = {
    {4, dest_e_or_ne, mobile_only, band4_e_mobile},
    {4, dest_e_or_ne, portable_only, band4_e_portable},
    {4, any_destination, mobile_only, band4_other_mobile},
    {4, any_destination, portable_only, band4_other_portable},
    {5, dest_e_or_ne, both_families, band5_e},
    {5, any_destination, mobile_only, band5_other_mobile},
    {5, any_destination, portable_only, band5_e},
    {6, dest_e_or_ne, mobile_only, band6_e_mobile},
    {6, dest_e_or_ne, portable_only, band6_e_portable},
    {6, any_destination, mobile_only, band6_other_mobile},
    {6, any_destination, portable_only, band6_other_portable},
    {7, dest_k, mobile_only, band7_k_mobile},
    {7, any_destination, mobile_only, band7_other_mobile},
    {7, any_destination, portable_only, band7_portable},
    {8, any_destination, mobile_only, band8_mobile},
    {8, dest_k, portable_only, band8_k_portable},
    {8, dest_m, portable_only, band8_m_portable},
    {8, any_destination, portable_only, nullptr},
    {9, dest_c, both_families, band9_c},
    {9, any_destination, both_families, band9_other},
};

// Example: band 4, destination code 2, portable. The first row fails because mobile_only &
// portable_only is 0; the second passes the band, has bit 2 set and fits the family, so
// band4_e_portable is returned before the any_destination rows are reached.
const default_entry* choose_table() {
    const std::uint8_t band = band_code(), destination = destination_code();
    const std::uint8_t family_bit = is_mobile_model() ? mobile_only : portable_only;
    for (const auto& c : table_choices)
        if (c.band == band && ((c.destinations >> destination) & 1) && (c.families & family_bit))
            return c.table;
    // A band without rows gives the same result as a row with a null table, so the caller has one
    // case to handle.
    return nullptr;
}

} // namespace

void load_default_frequency_table() {
    std::uint8_t* table = &radio.image[frequency_table];
    // Blanking comes before the choice, so a model without defaults ends with an empty table
    // instead of the frequencies of the previous model, and the entries after the sixth stay 0xFF.
    std::memset(table, 0xFF, frequency_table_entries * frequency_table_entry_size);
    const default_entry* defaults = choose_table();
    if (!defaults) return;
    // The pointer from choose_table carries no length; 6 has to match the extent of default_table.
    for (std::size_t i = 0; i < 6; ++i) {
        std::uint8_t* entry = table + i * frequency_table_entry_size;
        // Entry layout: receive from byte 0, transmit from byte 4, then the two step characters in
        // bytes 8 and 9.
        pack_frequency(entry, defaults[i].receive);
        pack_frequency(entry + 4, defaults[i].transmit);
        entry[8] = static_cast<std::uint8_t>(defaults[i].receive_step);
        entry[9] = static_cast<std::uint8_t>(defaults[i].transmit_step);
    }
}

} // namespace model
