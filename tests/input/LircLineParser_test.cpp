// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/LircLineParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each row feeds one text to ParseRemoteLine and checks both results, the returned key and the
// count written through the reference. The tests below the table cover a count that already holds
// a value, and the filter that takes such a key and count.
struct ParseCase {
    const char* name;
    std::string text;
    // The first character of the third field, or 0 when the line gives no key.
    char key;
    // Separate from the key: "0003 00 1\n" yields count 0 but no key, because no space follows the
    // name.
    std::optional<std::uint16_t> count;
};

class ARemoteLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ARemoteLine, GivesItsKeyAndCount) {
    const ParseCase& c = GetParam();
    // Starts empty, so a row expecting nullopt fails if a rejected count is written.
    std::optional<std::uint16_t> count;
    EXPECT_EQ(ParseRemoteLine(c.text, count), c.key);
    EXPECT_EQ(count, c.count);
}

// 299 characters; the key is still the leading '-', and the remote's name after it must still be
// found.
const std::string LongName = "-" + std::string(298, 'x');
const std::string LongCode = std::string(300, '7');

// Counts are hexadecimal and keep their low 16 bits, so 12345 gives 0x2345, but a value above
// FFFFFFFF is rejected, not cut. Leading zeros don't count towards that limit.
INSTANTIATE_TEST_SUITE_P(
    Remote, ARemoteLine,
    ::testing::Values(
        ParseCase{"FirstPress", "0000000000000001 00 1 kestrune\n", '1', 0},
        ParseCase{"UpperHex", "0000000000000003 0A /slash kestrune\n", '/', 10},
        ParseCase{"LowerHex", "0000000000000003 0b /slash kestrune\n", '/', 11},
        ParseCase{"MixedCaseHex", "0003 aB x r\n", 'x', 0xAB},
        ParseCase{"LowSixteenBitsKept", "0003 12345 x r\n", 'x', 0x2345},
        ParseCase{"LargestValue", "0003 FFFFFFFF x r\n", 'x', 0xFFFF},
        ParseCase{"LeadingZerosDoNotOverflow", "0003 0000000000000001 x r\n", 'x', 1},
        ParseCase{"ValueAboveFFFFFFFF", "0003 100000000 x r\n", 0, std::nullopt},
        ParseCase{"LettersInCount", "0003 zz x r\n", 0, std::nullopt},
        ParseCase{"HexThenLetter", "0003 1g x r\n", 0, std::nullopt},
        ParseCase{"PrefixedCount", "0003 0x1 x r\n", 0, std::nullopt},
        ParseCase{"SignedCount", "0003 -1 x r\n", 0, std::nullopt},
        ParseCase{"EmptyCount", "0003  x r\n", 0, std::nullopt},
        ParseCase{"EmptyName", "0003 00  r\n", 0, std::nullopt},
        ParseCase{"EmptyNameOfARepeat", "0003 05  r\n", 0, std::nullopt},
        ParseCase{"NoRemoteName", "0003 00 1\n", 0, 0},
        ParseCase{"EndsWithSpaceAfterName", "0003 00 1 ", 0, 0},
        ParseCase{"OneCharacterAfterName", "0003 00 1 \n", '1', 0},
        ParseCase{"OneSpace", "0003 00\n", 0, std::nullopt},
        ParseCase{"Empty", "", 0, std::nullopt},
        ParseCase{"TabsAreNoSeparators", "0003\t00\t1\tr\n", 0, std::nullopt},
        ParseCase{"TabInCount", "0003 00\t1 r\n", 0, std::nullopt},
        ParseCase{"CarriageReturnBeforeLineFeed", "0003 01 -minus kestrune\r\n", '-', 1},
        ParseCase{"LongNamePastScanLimit", "0003 03 " + LongName + " kestrune\n", '-', 3},
        ParseCase{"LongCodePastScanLimit", LongCode + " 05 /slash kestrune\n", '/', 5},
        ParseCase{"FirstOfTwoLines", "0001 00 1 r\n0002 00 2 r\n", '1', 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseRemoteLine, LeavesCountUnwrittenWithoutFieldTwo) {
    // A preset 7 tells "left alone" from "reset to empty", which the table's empty start cannot.
    std::optional<std::uint16_t> count = 7;
    EXPECT_EQ(ParseRemoteLine("0003 zz x r\n", count), 0);
    EXPECT_EQ(ParseRemoteLine("0003\n", count), 0);
    EXPECT_EQ(count, 7);
}

struct FilterCase {
    char key;
    std::uint16_t count;
    bool passes;
};

// Count 0 passes for each key listed, even key 0. Later counts pass only for '-' and '/', and only
// when odd: 11 passes, 10 does not.
TEST(RepeatFilter, PassesFirstEventsAndOddWindRepeats) {
    const FilterCase cases[] = {
        {'-', 0, true},   {'-', 1, true},  {'-', 2, false}, {'-', 5, true},
        {'/', 10, false}, {'/', 11, true}, {'1', 0, true},  {'1', 1, false},
        {'+', 3, false},  {'*', 2, false}, {0, 0, true},    {'-', 0xFFFF, true},
    };
    for (const FilterCase& c : cases) {
        // The key prints as a number, since key 0 has no visible character.
        EXPECT_EQ(PassesRepeatFilter(c.key, c.count), c.passes)
            << "key " << int{c.key} << " count " << c.count;
    }
}

}  // namespace
