// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ValidityCase {
    // Becomes part of the test's name, so it must be unique within its list and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    bool valid;
};

class JsonObjectValidity : public ::testing::TestWithParam<ValidityCase> {};

// A refusal is an empty optional, not an exception. The text is printed on failure because the
// outcome can hang on a single byte of it.
TEST_P(JsonObjectValidity, AcceptsExactlyOneStrictObject) {
    EXPECT_EQ(ParseJsonObject(GetParam().text).has_value(), GetParam().valid) << GetParam().text;
}

// Nested(2) is {"a":[[]]}: the object adds one level to the arrays, so Nested(JsonMaxDepth - 1)
// holds exactly JsonMaxDepth levels. A negative depth would turn into a huge size and make the
// string constructor throw.
std::string Nested(int depth) {
    return "{\"a\":" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// The refused texts include forms that lenient parsers let through, such as trailing commas and
// comments, and bytes that are not strict UTF-8: overlong forms, encoded surrogates, values above
// U+10FFFF. A leading byte order mark is accepted. The text 100000 arrays deep must be refused by
// the depth limit, as recursion to its end could exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonObjectValidity,
    ::testing::Values(
        ValidityCase{"Empty", "", false}, ValidityCase{"Blank", " \n\t\r ", false},
        ValidityCase{"EmptyObject", "{}", true},
        ValidityCase{"WhitespaceAround", " \r\n\t{ \"a\" : 1 }\n ", true},
        ValidityCase{"ByteOrderMark", "\xEF\xBB\xBF{}", true}, ValidityCase{"Array", "[1]", false},
        ValidityCase{"String", "\"x\"", false}, ValidityCase{"Number", "2", false},
        ValidityCase{"Null", "null", false},
        ValidityCase{"Truncated", "{\"MidiOut\": \"peer", false},
        ValidityCase{"MissingBrace", "{\"a\": 1", false},
        ValidityCase{"TrailingGarbage", "{} x", false}, ValidityCase{"TwoObjects", "{}{}", false},
        ValidityCase{"TrailingComma", "{\"a\": 1,}", false},
        ValidityCase{"TrailingCommaInArray", "{\"a\": [1,]}", false},
        ValidityCase{"MissingColon", "{\"a\" 1}", false},
        ValidityCase{"UnquotedName", "{a: 1}", false},
        ValidityCase{"SingleQuotes", "{'a': 1}", false},
        ValidityCase{"Comment", "{/* x */}", false},
        ValidityCase{"EveryKind",
                     "{\"s\":\"x\",\"i\":-0,\"f\":2.5e-3,\"t\":true,\"n\":null,\"o\":{\"a\":[1,"
                     "{}]},\"e\":[]}",
                     true},
        ValidityCase{"LeadingZero", "{\"a\": 01}", false},
        ValidityCase{"LeadingPlus", "{\"a\": +1}", false},
        ValidityCase{"BareDot", "{\"a\": 1.}", false},
        ValidityCase{"DotFirst", "{\"a\": .5}", false},
        ValidityCase{"EmptyExponent", "{\"a\": 1e}", false},
        ValidityCase{"Hexadecimal", "{\"a\": 0x10}", false},
        ValidityCase{"Infinity", "{\"a\": Infinity}", false},
        ValidityCase{"MinusAlone", "{\"a\": -}", false},
        ValidityCase{"TruncatedLiteral", "{\"a\": tru}", false},
        ValidityCase{"RawNewlineInString", "{\"a\": \"x\ny\"}", false},
        ValidityCase{"RawTabInString", "{\"a\": \"x\ty\"}", false},
        ValidityCase{"UnknownEscape", "{\"a\": \"\\x\"}", false},
        ValidityCase{"ShortUnicodeEscape", "{\"a\": \"\\u12\"}", false},
        ValidityCase{"AllEscapes", "{\"a\": \"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e9\"}", true},
        ValidityCase{"Utf8Text", "{\"a\": \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB9\"}", true},
        ValidityCase{"Latin1Byte", "{\"a\": \"caf\xE9\"}", false},
        ValidityCase{"OverlongSlash", "{\"a\": \"\xC0\xAF\"}", false},
        ValidityCase{"OverlongThreeBytes", "{\"a\": \"\xE0\x80\xAF\"}", false},
        ValidityCase{"EncodedSurrogate", "{\"a\": \"\xED\xA0\x80\"}", false},
        ValidityCase{"AboveUnicode", "{\"a\": \"\xF4\x90\x80\x80\"}", false},
        ValidityCase{"TruncatedSequence", "{\"a\": \"\xE2\x82\"}", false},
        ValidityCase{"NonAsciiOutsideString", "{\"a\": 1\xC2\xA0}", false},
        ValidityCase{"DeepButAllowed", Nested(JsonMaxDepth - 1), true},
        ValidityCase{"TooDeep", Nested(100000), false}),
    [](const auto& info) { return info.param.name; });

TEST(JsonObjectSplit, KeepsMembersAsWrittenInOrder) {
    const auto members = ParseJsonObject(
        "{ \"Midi\\u004Fut\" :\"a\\\"b\" , \"x\": { \"deep\" : [1, 2] },\"n\":-12}");
    // Both asserts must come before the indexing, which is undefined on an empty optional or past
    // the end of the list.
    ASSERT_TRUE(members.has_value());
    ASSERT_EQ(members->size(), 3U);
    EXPECT_EQ((*members)[0].name, "MidiOut");
    EXPECT_EQ((*members)[0].rawName, "\"Midi\\u004Fut\"");
    EXPECT_EQ((*members)[0].rawValue, "\"a\\\"b\"");
    EXPECT_EQ((*members)[1].name, "x");
    EXPECT_EQ((*members)[1].rawValue, "{ \"deep\" : [1, 2] }");
    EXPECT_EQ((*members)[2].rawValue, "-12");
}

struct QuoteCase {
    const char* name;
    std::string bytes;
    std::string token;
};

class JsonStringQuoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonStringQuoting, WritesValidJsonThatReadsBackTheSameBytes) {
    const std::string token = QuoteJsonString(GetParam().bytes);
    EXPECT_EQ(token, GetParam().token);
    // A token alone is no object, so it is wrapped as a member's value for the parser to judge.
    EXPECT_TRUE(ParseJsonObject("{\"k\":" + token + "}").has_value()) << token;
    EXPECT_EQ(UnquoteJsonString(token), GetParam().bytes);
}

// Each byte of a broken sequence is escaped by itself, so ED A0 80 gives three escapes, while the
// z after E2 82 is kept. The control character row passes its length, 8, because its last byte is
// a NUL, at which a plain literal would end. A hex escape in C++ takes all the hex digits that
// follow, so "\x82z" works only because z is not one.
INSTANTIATE_TEST_SUITE_P(
    Names, JsonStringQuoting,
    ::testing::Values(QuoteCase{"Plain", "peer:in", "\"peer:in\""}, QuoteCase{"Empty", "", "\"\""},
                      QuoteCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      QuoteCase{"ControlCharacters", std::string("\b\f\n\r\t\x01\x1F\0", 8),
                                "\"\\b\\f\\n\\r\\t\\u0001\\u001F\\u0000\""},
                      QuoteCase{"Utf8KeptAsIs", "Caf\xC3\xA9 \xF0\x9F\x8E\xB9",
                                "\"Caf\xC3\xA9 \xF0\x9F\x8E\xB9\""},
                      QuoteCase{"Latin1Byte", "Caf\xE9", "\"Caf\\uDCE9\""},
                      QuoteCase{"LoneContinuationBytes", "\x80\xBF", "\"\\uDC80\\uDCBF\""},
                      QuoteCase{"EncodedSurrogate", "\xED\xA0\x80", "\"\\uDCED\\uDCA0\\uDC80\""},
                      QuoteCase{"TruncatedSequenceThenAscii", "\xE2\x82z", "\"\\uDCE2\\uDC82z\""},
                      QuoteCase{"SlashAndDelete", "a/b\x7F", "\"a/b\x7F\""}),
    [](const auto& info) { return info.param.name; });

struct UnquoteCase {
    const char* name;
    std::string token;
    std::string bytes;
};

class JsonStringUnquoting : public ::testing::TestWithParam<UnquoteCase> {};

// Tested one way only, because a token need not be spelled as QuoteJsonString would write it: \/
// is read as a slash, which that function writes bare.
TEST_P(JsonStringUnquoting, DecodesEscapes) {
    EXPECT_EQ(UnquoteJsonString(GetParam().token), GetParam().bytes);
}

// A pair is joined before its low half can be taken for a byte: D83C DFB9 gives 0x10000 + 0x3C *
// 0x400 + 0x3B9 = U+1F3B9, and DBFF DCFF gives U+10FCFF, not the byte FF. A lone high half, or a
// low one outside the byte range, becomes U+FFFD (EF BF BD), and the x after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Tokens, JsonStringUnquoting,
    ::testing::Values(
        UnquoteCase{"SolidusEscape", "\"a\\/b\"", "a/b"},
        UnquoteCase{"BasicPlane", "\"\\u00e9\\u20AC\"", "\xC3\xA9\xE2\x82\xAC"},
        UnquoteCase{"SurrogatePair", "\"\\uD83C\\uDFB9\"", "\xF0\x9F\x8E\xB9"},
        UnquoteCase{"PairEndingInByteRange", "\"\\uDBFF\\uDCFF\"", "\xF4\x8F\xB3\xBF"},
        UnquoteCase{"LoneHighSurrogate", "\"\\uD800x\"", "\xEF\xBF\xBDx"},
        UnquoteCase{"LoneLowSurrogateOutsideByteRange", "\"\\uDE00\"", "\xEF\xBF\xBD"},
        UnquoteCase{"NulEscape", "\"a\\u0000b\"", std::string("a\0b", 3)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
