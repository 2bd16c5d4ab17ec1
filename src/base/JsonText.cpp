// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/JsonText.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence that starts at pos (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0 when the bytes
// there are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos) {
    // Past the end this gives -1, which fails every range test below, so a sequence cut short
    // counts as invalid. The cast matters where char is signed: 0xC3 would otherwise be negative.
    auto at = [&](std::size_t i) -> int {
        return pos + i < s.size() ? static_cast<unsigned char>(s[pos + i]) : -1;
    };
    auto in = [](int byte, int low, int high) { return byte >= low && byte <= high; };
    const int lead = at(0);
    if (in(lead, 0x00, 0x7F)) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so two-byte leads begin at 0xC2.
    if (in(lead, 0xC2, 0xDF)) {
        return in(at(1), 0x80, 0xBF) ? 2 : 0;
    }
    if (in(lead, 0xE0, 0xEF)) {
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate, as ED A0 80 would U+D800.
        const int low = lead == 0xE0 ? 0xA0 : 0x80;
        const int high = lead == 0xED ? 0x9F : 0xBF;
        return in(at(1), low, high) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
        // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last there is.
        const int low = lead == 0xF0 ? 0x90 : 0x80;
        const int high = lead == 0xF4 ? 0x8F : 0xBF;
        return in(at(1), low, high) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The -1 is what Escape rejects a bad digit by; ReadUnit does not test for it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Encodes whatever it is given, so the caller has to keep surrogates out. U+20AC takes the
// three-byte branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C, which is E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The low surrogates that stand for single bytes that are not valid UTF-8.
constexpr std::uint32_t ByteEscapeFirst = 0xDC80;
// Byte b is written as 0xDC00 + b. The range starts at 0x80 because a lower byte is valid UTF-8 by
// itself.
constexpr std::uint32_t ByteEscapeLast = 0xDCFF;

// A recursive-descent validator over the whole grammar. Only the top-level
// object is split into members; everything below it is only checked.
class Parser {
  public:
    // Keeps only a view, so the text must outlive the parser; the members it returns are copies.
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<std::vector<JsonMember>> TopObject() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        std::vector<JsonMember> members;
        SkipWhitespace();
        if (!Object(1, &members)) {
            return std::nullopt;
        }
        SkipWhitespace();
        // Anything but whitespace after the closing brace makes the whole text invalid, and the
        // members read so far are dropped.
        if (pos_ != text_.size()) {
            return std::nullopt;
        }
        return members;
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Has no bounds check; test AtEnd first, as Take does.
    char Current() const { return text_[pos_]; }
    bool Take(char c) {
        if (!AtEnd() && Current() == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void SkipWhitespace() {
        while (!AtEnd() &&
               (Current() == ' ' || Current() == '\t' || Current() == '\n' || Current() == '\r')) {
            ++pos_;
        }
    }

    // depth is that of the container around the value, and only an object or array adds to it. A
    // character that starts no other value goes to Number, which fails when it finds no digit.
    bool Value(int depth) {
        if (AtEnd()) {
            return false;
        }
        switch (Current()) {
            case '{':
                return Object(depth + 1, nullptr);
            case '[':
                return Array(depth + 1);
            case '"':
                return String();
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default:
                return Number();
        }
    }

    bool Object(int depth, std::vector<JsonMember>* members) {
        // The depth limit also bounds the recursion, and with it the stack that nested input can
        // use. A container at JsonMaxDepth is still accepted, one deeper is not.
        if (depth > JsonMaxDepth || !Take('{')) {
            return false;
        }
        SkipWhitespace();
        if (Take('}')) {
            return true;
        }
        // After a comma the loop demands another member, so {"a":1,} fails when String meets the
        // brace.
        do {
            SkipWhitespace();
            const std::size_t nameStart = pos_;
            if (!String()) {
                return false;
            }
            const std::string_view rawName = text_.substr(nameStart, pos_ - nameStart);
            SkipWhitespace();
            if (!Take(':')) {
                return false;
            }
            SkipWhitespace();
            const std::size_t valueStart = pos_;
            if (!Value(depth)) {
                return false;
            }
            if (members != nullptr) {
                // The name goes in decoded and also raw with its quotes; the value is its exact
                // source text without the whitespace around it. A repeated name gives a second
                // entry, in the order of the text.
                members->push_back({UnquoteJsonString(rawName), std::string(rawName),
                                    std::string(text_.substr(valueStart, pos_ - valueStart))});
            }
            SkipWhitespace();
        } while (Take(','));
        return Take('}');
    }

    bool Array(int depth) {
        if (depth > JsonMaxDepth || !Take('[')) {
            return false;
        }
        SkipWhitespace();
        if (Take(']')) {
            return true;
        }
        do {
            SkipWhitespace();
            if (!Value(depth)) {
                return false;
            }
            SkipWhitespace();
        } while (Take(','));
        return Take(']');
    }

    bool String() {
        if (!Take('"')) {
            return false;
        }
        while (!AtEnd()) {
            const auto c = static_cast<unsigned char>(Current());
            if (c == '"') {
                ++pos_;
                return true;
            }
            // Control characters are valid in a string only as escapes.
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (!Escape()) {
                    return false;
                }
                continue;
            }
            const std::size_t length = Utf8SequenceLength(text_, pos_);
            if (length == 0) {
                return false;
            }
            pos_ += length;
        }
        return false;
    }

    // Entered with pos_ on the backslash; on success pos_ is just past the escape.
    bool Escape() {
        ++pos_;
        if (AtEnd()) {
            return false;
        }
        const char c = Current();
        ++pos_;
        switch (c) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                return true;
            case 'u':
                // Checks only for four hex digits. A surrogate without its partner passes here,
                // and UnquoteJsonString decides what becomes of it.
                for (int i = 0; i < 4; ++i, ++pos_) {
                    if (AtEnd() || HexDigit(Current()) < 0) {
                        return false;
                    }
                }
                return true;
            default:
                return false;
        }
    }

    bool Digits() {
        const std::size_t start = pos_;
        while (!AtEnd() && Current() >= '0' && Current() <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }

    bool Number() {
        Take('-');
        // A leading zero must stand alone: 0, -0 and 0.5 pass, 01 does not.
        if (Take('0')) {
            if (!AtEnd() && Current() >= '0' && Current() <= '9') {
                return false;
            }
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            // Takes one sign at most: in 1e+-5 the plus is taken and Digits then fails on the
            // minus.
            if (!Take('+')) {
                Take('-');
            }
            return Digits();
        }
        return true;
    }

    // Looks no further than the word itself; in "truex" the x is left for the caller, which finds
    // no comma or closing bracket there.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Needs four hex digits at pos, already checked by the parser.
std::uint32_t ReadUnit(std::string_view s, std::size_t pos) {
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        unit = unit * 16 + static_cast<std::uint32_t>(HexDigit(s[pos + i]));
    }
    return unit;
}

}  // namespace

// An empty object gives an empty list, while invalid text, or a top-level value that is no object,
// gives nullopt.
std::optional<std::vector<JsonMember>> ParseJsonObject(std::string_view text) {
    return Parser(text).TopObject();
}

// The token must be a string the parser has accepted, quotes included: the reads after a backslash
// are not checked against the end.
std::string UnquoteJsonString(std::string_view token) {
    const std::string_view s = token.substr(1, token.size() - 2);
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '\\') {
            // Copying byte by byte keeps multi-byte characters whole, since none of their bytes
            // can equal a backslash.
            out += s[i++];
            continue;
        }
        const char c = s[i + 1];
        i += 2;
        switch (c) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                const std::uint32_t unit = ReadUnit(s, i);
                i += 4;
                // The length test comes first, as it keeps the reads that follow within the
                // string.
                const bool pairFollows = i + 6 <= s.size() && s[i] == '\\' && s[i + 1] == 'u' &&
                                         IsLowSurrogate(ReadUnit(s, i + 2));
                if (IsHighSurrogate(unit) && pairFollows) {
                    const std::uint32_t low = ReadUnit(s, i + 2);
                    i += 6;
                    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                } else if (unit >= ByteEscapeFirst && unit <= ByteEscapeLast) {
                    out += static_cast<char>(unit - 0xDC00);
                } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
                    AppendUtf8(out, 0xFFFD);
                } else {
                    AppendUtf8(out, unit);
                }
                break;
            }
            default:  // '"', '\\' and '/' stand for themselves
                out += c;
                break;
        }
    }
    return out;
}

// UnquoteJsonString gives back the same bytes, even those that are not UTF-8. No high surrogate is
// ever written as an escape, so an escaped byte cannot be mistaken for the second half of a pair.
std::string QuoteJsonString(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            out += "\\uDC";
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += Hex[c >> 4];
                    out += Hex[c & 0x0F];
                } else {
                    out += static_cast<char>(c);
                }
                break;
        }
    }
    out += '"';
    return out;
}
