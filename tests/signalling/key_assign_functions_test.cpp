// Which functions a key row offers, and how Space, Shift+Space and the
// first-letter search move through them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "key_assign_fixture.hpp"
#include "signalling/key_assignment_functions.hpp"
#include "signalling/key_assignment_list.hpp"

namespace {

using signalling::key_context;

// Signalling type 1 stands for DTMF and 0 for sequential tone. Fields not set here keep the
// defaults of key_context.
key_context mobile_128(std::uint8_t signalling_type = 1) {
    key_context c;
    c.mobile = true;
    c.eight_channel = false;
    c.signalling_type = signalling_type;
    return c;
}
key_context portable_8(std::uint8_t signalling_type) {
    key_context c;
    c.mobile = false;
    c.eight_channel = true;
    c.signalling_type = signalling_type;
    return c;
}

// Collects the codes in table order, so a comparison checks the order in which Space offers them
// as well as which ones are offered.
std::vector<std::uint8_t> offered_codes(const key_context& c) {
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < signalling::key_function_count; ++i)
        if (signalling::function_available(i, c))
            codes.push_back(signalling::key_functions[i].code);
    return codes;
}

bool offered(std::uint8_t code, const key_context& c) {
    return signalling::function_available(signalling::function_index_of(code), c);
}

TEST(KeyAssignFunctions, EightChannelPortableOffersOnlyItsFunctions) {
    // The two lists differ by signalling type only: sequential tone adds 0x60 and 0x61 at the
    // front, DTMF adds 0x3F before the unassigned code 0x4F.
    const std::vector<std::uint8_t> sequential = {0x60, 0x61, 0x33, 0x43, 0x42,
                                                  0x46, 0x40, 0x41, 0x4F};
    const std::vector<std::uint8_t> dtmf = {0x33, 0x43, 0x42, 0x46, 0x40, 0x41, 0x3F, 0x4F};
    EXPECT_EQ(offered_codes(portable_8(0)), sequential);
    EXPECT_EQ(offered_codes(portable_8(1)), dtmf);
    // Checking both signalling types shows that these codes are withheld because of the model
    // class.
    for (const std::uint8_t code : {0x37, 0x38, 0x39, 0x45, 0x52}) {
        EXPECT_FALSE(offered(code, portable_8(0))) << int(code);
        EXPECT_FALSE(offered(code, portable_8(1))) << int(code);
    }
}

// The rows below are filled by position. Three flags of the context stand directly before the
// expected result, so a new field must go into the same place in every row.
struct availability_case {
    const char* name;
    std::uint8_t code;
    bool mobile, eight_channel;
    std::uint8_t signalling_type, destination;
    bool option_flag, multi_group, last_row;
    bool available;
};

// Neighbouring rows mostly change one field, which pins the outcome on it. For 0x34 the first row
// is offered; taking away the last row, the destination or the mobile in turn withdraws it. 0x5D
// disappears with either the multi-group option or the bit-7 flag, whereas 0x4D appears only with
// that flag.
const availability_case availability_cases[] = {
    {"0x34 on the last mobile row", 0x34, true, false, 1, 2, false, false, true, true},
    {"0x34 on another mobile row", 0x34, true, false, 1, 2, false, false, false, false},
    {"0x34 with destination K", 0x34, true, false, 1, 0, false, false, true, false},
    {"0x34 on the last portable row", 0x34, false, false, 1, 2, false, false, true, false},
    {"0x34 on the last row of an 8CH mobile", 0x34, true, true, 0, 5, false, false, true, true},
    {"0x5D on a mobile without options", 0x5D, true, false, 1, 2, false, false, false, true},
    {"0x5D with the multi-group option", 0x5D, true, false, 1, 2, false, true, false, false},
    {"0x5D with the bit-7 flag", 0x5D, true, false, 1, 2, true, false, false, false},
    {"0x4D needs the bit-7 flag", 0x4D, true, false, 1, 2, false, false, false, false},
    {"0x4D with the bit-7 flag", 0x4D, false, false, 0, 2, true, false, false, true},
    {"0x52 with destination C", 0x52, true, false, 1, 3, false, false, false, false},
    {"0x52 with destination (N)E", 0x52, true, false, 1, 5, false, false, false, true},
    {"0x4A not on eight-channel models", 0x4A, true, true, 1, 2, false, false, false, false},
    {"0x4A on a 128CH mobile", 0x4A, true, false, 1, 2, false, false, false, true},
    {"0x62 not with DTMF", 0x62, true, false, 1, 2, false, false, false, false},
    {"0x62 with sequential tone", 0x62, true, false, 0, 2, false, false, false, true},
    {"0x3F not with sequential tone", 0x3F, false, false, 0, 2, false, false, false, false},
    {"0x35 on an 8CH mobile", 0x35, true, true, 0, 2, false, false, false, true},
    {"0x35 not on an 8CH portable", 0x35, false, true, 0, 2, false, false, false, false},
    {"0x47 not on eight-channel models", 0x47, true, true, 0, 2, false, false, false, false},
    {"0x46 only on portables", 0x46, true, false, 1, 2, false, false, false, false},
    {"0x3D only on mobiles", 0x3D, false, false, 1, 2, false, false, false, false},
};

TEST(KeyAssignFunctions, AvailabilityFollowsMaskAndCondition) {
    for (const availability_case& t : availability_cases) {
        // A new context for each row keeps a flag set by one case from reaching the next.
        key_context c;
        c.mobile = t.mobile;
        c.eight_channel = t.eight_channel;
        c.signalling_type = t.signalling_type;
        c.destination = t.destination;
        c.option_flag = t.option_flag;
        c.multi_group = t.multi_group;
        c.last_row = t.last_row;
        EXPECT_EQ(offered(t.code, c), t.available) << t.name;
    }
}

TEST(KeyAssignFunctions, StoredCodesAreNamedByFamily) {
    // One stored code can have two names: 0x44 reads as message 230 on mobiles (true) and 228 on
    // portables (false). Codes without a name, such as 0x99 and the erased value 0xFF, fall back
    // to message 256, the text of an unassigned key.
    EXPECT_EQ(signalling::key_code_message(0x44, true), 230);
    EXPECT_EQ(signalling::key_code_message(0x44, false), 228);
    EXPECT_EQ(signalling::key_code_message(0x43, false), 242);
    EXPECT_EQ(signalling::key_code_message(0x99, true), 256);
    EXPECT_EQ(signalling::key_code_message(0xFF, false), 256);
}

// The starting code need not be offered or even be in the table, because a radio image can hold
// such a value.
struct step_case {
    const char* name;
    key_context context;
    std::uint8_t from;
    int command;
    std::uint8_t to;
};

TEST(KeyAssignFunctions, SpaceAndShiftSpaceStepThroughOfferedFunctions) {
    // step_key_code() takes the F2 command as a step forwards, although in the editor the F2 key
    // opens the function list and Space does the stepping.
    const int next = ui::command::f2, previous = ui::command::previous_value;
    // Stepping goes round the table and skips what the context does not offer. On the
    // eight-channel portable, 0x37 is not offered, so the step starts from index 28, wraps to
    // index 0 (0x5D), finds that withheld too and stops at 0x60. Backwards from 0x60 the same skip
    // over index 0 leads to 0x4F at the end.
    const step_case cases[] = {
        {"unavailable code starts from index 28, reaches index 0", mobile_128(), 0x34, next, 0x5D},
        {"code outside the table starts from index 28", mobile_128(), 0x44, next, 0x5D},
        {"backwards from outside the table", mobile_128(), 0x44, previous, 0x51},
        {"an 8CH portable skips index 0", portable_8(0), 0x37, next, 0x60},
        {"an 8CH portable wraps backwards", portable_8(0), 0x60, previous, 0x4F},
        {"forwards past unavailable functions", portable_8(0), 0x33, next, 0x43},
        {"the unassigned key wraps to index 0", mobile_128(), 0x4F, next, 0x5D},
        {"other commands change nothing", mobile_128(), 0x33, ui::command::enter, 0x33},
    };
    for (const step_case& t : cases)
        EXPECT_EQ(int(signalling::step_key_code(t.from, t.context, t.command)), int(t.to))
            << t.name;
}

// The search compares first letters of function names, so these tests need the language file that
// the fixture loads; the stepping tests above work on codes alone.
class KeyAssignSearch : public feature_test::feature_screen {};

TEST_F(KeyAssignSearch, SameLetterCyclesThroughTheOfferedNames) {
    // Names with S offered to a 128CH mobile with sequential tone: Selective
    // Call, Status Send, Scan, Squelch Off, Speaker Mute, Scan Add/Delete.
    const key_context c = mobile_128(0);
    // The search looks behind the current position first. From position 0 it therefore finds 0x60
    // before 0x5D, which sits at index 0 and is reached only after wrapping. The seventh call
    // starts the round again.
    const std::vector<std::uint8_t> expected = {0x60, 0x61, 0x39, 0x42, 0x50, 0x5D, 0x60};
    std::uint8_t code = 0x4F;
    // Passed by reference and kept between calls: each search leaves its place here, and the next
    // one continues from it.
    int position = 0;
    std::vector<std::uint8_t> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        code = signalling::search_key_code(code, c, 'S', position);
        seen.push_back(code);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(KeyAssignSearch, UnmatchedLetters) {
    const key_context c = mobile_128(1);
    int position = 0;
    // No name begins with Z: the code stays and the search stands on it.
    EXPECT_EQ(signalling::search_key_code(0x33, c, 'Z', position), 0x33);
    // Even a failed search moves the position from 0 to the index of the current code.
    EXPECT_EQ(position, signalling::function_index_of(0x33));
    // A code of no function takes the one at the search position when offered…
    position = 5;
    EXPECT_EQ(signalling::search_key_code(0x99, c, 'Z', position), 0x33);
    // … and the unassigned function when that one is not offered here.
    position = 6;
    EXPECT_EQ(signalling::search_key_code(0x99, c, 'Z', position), 0x4F);
}

TEST_F(KeyAssignSearch, ExtraChoiceStepsAndSearchesItsThreeValues) {
    // The values form the ring 0xA1, 0xA2, 0x4F. An unknown value such as 0x12 is treated like
    // 0x4F, so a step forwards from it gives 0xA1.
    EXPECT_EQ(signalling::step_extra_choice(0xA1, ui::command::f2), 0xA2);
    EXPECT_EQ(signalling::step_extra_choice(0x4F, ui::command::f2), 0xA1);
    EXPECT_EQ(signalling::step_extra_choice(0xA1, ui::command::previous_value), 0x4F);
    EXPECT_EQ(signalling::step_extra_choice(0x12, ui::command::f2), 0xA1); // shown as "None"

    int position = 0;
    // Both emergency values begin with E, so repeating the letter alternates between them, while N
    // reaches only 0x4F.
    EXPECT_EQ(signalling::search_extra_choice(0xA1, 'E', position), 0xA2);
    EXPECT_EQ(signalling::search_extra_choice(0xA2, 'E', position), 0xA1);
    EXPECT_EQ(signalling::search_extra_choice(0xA1, 'N', position), 0x4F);
}

TEST(KeyAssignList, ColumnsSplitAtIndex13UnlessEightChannelPortable) {
    const signalling::key_list_entries two = signalling::function_list_entries(mobile_128(1));
    EXPECT_TRUE(two.two_columns);
    // Comparing the two conditions checks both directions: no entry up to index 12 may stand in
    // the right column and none from 13 on in the left.
    for (int e = 0; e < two.count; ++e) EXPECT_EQ(two.index[e] <= 12, e < two.left_count) << e;

    const signalling::key_list_entries one = signalling::function_list_entries(portable_8(1));
    EXPECT_FALSE(one.two_columns);
    EXPECT_EQ(one.left_count, one.count);
    // The same eight functions that the DTMF list of this model holds in the first test.
    EXPECT_EQ(one.count, 8);
}

// The list is built by hand with counts only, because the movement depends on the column sizes and
// not on which functions are listed.
TEST(KeyAssignList, LeftAndRightKeepTheRowOrTakeTheLastOfAShorterColumn) {
    signalling::key_list_entries list;
    list.two_columns = true;
    list.count = 5;
    list.left_count = 2; // left: entries 0-1, right: entries 2-4
    using namespace ui::command;
    struct move {
        int from, command, to;
    };
    // Left and Right both change to the other column. Entry 1 is row 1 on the left, so it goes to
    // 2 + 1 = 3. Entry 4 is row 2 on the right, a row the left column lacks, so it goes to the
    // last left entry, 1. Up and Down follow the entry numbers, from 1 across to 2 and from 4
    // round to 0.
    const move moves[] = {
        {0, right, 2}, {1, right, 3}, {4, left, 1}, {2, left, 0},  {3, right, 1},
        {4, down, 0},  {0, up, 4},    {1, down, 2}, {2, enter, 2},
    };
    for (const move& m : moves)
        EXPECT_EQ(signalling::move_list_selection(list, m.from, m.command), m.to)
            << m.from << " " << m.command;

    // With a single column there is nowhere to go sideways, so Right leaves the selection alone.
    list.two_columns = false;
    EXPECT_EQ(signalling::move_list_selection(list, 1, right), 1);
}

} // namespace
