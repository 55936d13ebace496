/*
 * Checks JSON text against the grammar, then lets a caller walk it value by value without building
 * a tree. Checker descends recursively over the whole text and says why it fails. JsonReader keeps
 * only a position and tests few bounds, because it relies on text that passed the check. A caller
 * asks for the kind, then reads or skips the value; in a container it begins, then alternates the
 * next call with reading one value until that call returns false.
 */
#include "jsonreader.h"

#include "utf8.h"

#include <charconv>

namespace quillmere::formats {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits of a \u escape at text[at], or -1.
long hexQuad(std::string_view text, std::size_t at)
{
    // The position must not lie past the end, or this unsigned subtraction wraps around.
    if (text.size() - at < 4)
        return -1;
    long value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = hexValue(text[at + i]);
        if (digit < 0)
            return -1;
        // "00e9" runs through 0, 0, 14 and 14 * 16 + 9 = 233. Four digits reach 0xFFFF at most, so
        // -1 stays free for failure.
        value = value * 16 + digit;
    }
    return value;
}

bool isHighSurrogate(long unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(long unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The grammar, checked once over the whole text.
class Checker
{
public:
    explicit Checker(std::string_view checked)
        : text(checked)
    {}

    JsonReader::Check document()
    {
        space();
        if (value(0)) {
            space();
            // Anything but space after the value, as in "1 2", makes the text no JSON.
            if (at == text.size())
                return JsonReader::Check::Json;
        }
        if (loneSurrogate != 0)
            return JsonReader::Check::LoneSurrogate;
        return tooDeep ? JsonReader::Check::TooDeep : JsonReader::Check::NotJson;
    }

private:
    // Starts on the value's first character, with spaces already passed. depth counts the
    // containers already open, and only another container can exceed the limit. That bounds the
    // recursion here and in JsonReader::skip.
    bool value(int depth)
    {
        if (at == text.size())
            return false;
        const bool opens = text[at] == '{' || text[at] == '[';
        if (opens && depth == JsonReader::kMaxDepth) {
            tooDeep = true;
            return false;
        }
        switch (text[at]) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }

    bool object(int depth)
    {
        ++at;
        space();
        // Only here may the brace follow at once: after a comma the loop demands a quote, so
        // {"a":1,} fails. Duplicate keys pass.
        if (take('}'))
            return true;
        do {
            space();
            if (at == text.size() || text[at] != '"' || !string())
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            if (!value(depth))
                return false;
            space();
        } while (take(','));
        return take('}');
    }

    bool array(int depth)
    {
        ++at;
        space();
        if (take(']'))
            return true;
        do {
            space();
            if (!value(depth))
                return false;
            space();
        } while (take(','));
        return take(']');
    }

    bool string()
    {
        ++at;
        while (at < text.size()) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                ++at;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!escape())
                    return false;
            } else if (c < 0x80) {
                // ASCII moves on by one byte here; decodeUtf8 moves the position past a longer
                // character itself.
                ++at;
            } else if (decodeUtf8(text, at) == kNotUtf8) {
                return false;
            }
        }
        return false;
    }

    // A surrogate escape must be half of a pair: a lone one is no character.
    bool escape()
    {
        ++at;
        if (at == text.size())
            return false;
        const char c = text[at++];
        if (c != 'u')
            return std::string_view(R"("\/bfnrt)").find(c) != std::string_view::npos;
        const long unit = hexQuad(text, at);
        if (unit < 0)
            return false;
        // A low half met first has no high half before it.
        if (isLowSurrogate(unit)) {
            loneSurrogate = static_cast<char32_t>(unit);
            return false;
        }
        at += 4;
        if (!isHighSurrogate(unit))
            return true;
        if (text.substr(at, 2) != "\\u" || !isLowSurrogate(hexQuad(text, at + 2))) {
            loneSurrogate = static_cast<char32_t>(unit);
            return false;
        }
        at += 6;
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number()
    {
        take('-');
        // For "01" this stops after the zero and succeeds; the caller then fails on the 1 it finds
        // instead of a delimiter or the end.
        if (take('0')) {
            // no more digits after a leading zero
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return true;
    }

    bool digits()
    {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at > start;
    }

    // Compares only the literal's length, so "nullx" passes here and fails in the caller. Near the
    // end substr gives a shorter piece, which is unequal.
    bool word(std::string_view literal)
    {
        if (text.substr(at, literal.size()) != literal)
            return false;
        at += literal.size();
        return true;
    }

    bool take(char c)
    {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    void space()
    {
        while (at < text.size() && isSpace(text[at]))
            ++at;
    }

    std::string_view text;
    std::size_t at = 0;
    bool tooDeep = false;

public:
    char32_t loneSurrogate = 0; // what stopped the check: half of a pair escaped alone
};

void appendUtf8(std::string &out, char32_t code)
{
    char bytes[4];
    out.append(bytes, encodeUtf8(bytes, code));
}

char unescaped(char c)
{
    switch (c) {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default: // " \ /
        return c;
    }
}

} // namespace

JsonReader::Check JsonReader::check(std::string_view text)
{
    return Checker(text).document();
}

// Runs the whole check again to learn which half stopped it. 0 means none did, as surrogates start
// at 0xD800.
char32_t JsonReader::loneSurrogateIn(std::string_view text)
{
    Checker checker(text);
    return checker.document() == Check::LoneSurrogate ? checker.loneSurrogate : 0;
}

// The text must have passed check: the methods below index it without looking for its end.
JsonReader::JsonReader(std::string_view validText)
    : text(validText)
{}

// Passes over spaces and peeks at the next character without consuming it. At the end of the text
// it gives a null character, which kind reports as a Number.
char JsonReader::here()
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at < text.size() ? text[at] : '\0';
}

JsonReader::Kind JsonReader::kind()
{
    switch (here()) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Boolean;
    case 'n':
        return Kind::Null;
    default:
        return Kind::Number;
    }
}

// Leaves the position directly behind the value, before any space; integer cuts out its literal by
// that.
void JsonReader::skip()
{
    switch (kind()) {
    case Kind::Object: {
        beginObject();
        std::string key;
        while (nextMember(key))
            skip();
        break;
    }
    case Kind::Array:
        beginArray();
        while (nextItem())
            skip();
        break;
    case Kind::String:
        // Past the closing quote: the first one not escaped.
        for (++at; text[at] != '"'; ++at) {
            if (text[at] == '\\')
                ++at;
        }
        ++at;
        break;
    default: // a number or a word: up to the next delimiter
        while (at < text.size() && !isSpace(text[at]) && text[at] != ',' && text[at] != ']' &&
               text[at] != '}')
            ++at;
        break;
    }
}

std::string JsonReader::string()
{
    here();
    std::string out;
    for (++at; text[at] != '"';) {
        if (text[at] != '\\') {
            const std::size_t start = at;
            // A run without escapes is appended in one piece.
            while (text[at] != '"' && text[at] != '\\')
                ++at;
            out.append(text.substr(start, at - start));
            continue;
        }
        const char c = text[at + 1];
        at += 2;
        if (c != 'u') {
            out += unescaped(c);
            continue;
        }
        const long unit = hexQuad(text, at);
        at += 4;
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, static_cast<char32_t>(unit));
            continue;
        }
        // The position is at the second escape's backslash: its digits start 2 further on, and the
        // whole escape is 6 long.
        const long low = hexQuad(text, at + 2);
        at += 6;
        appendUtf8(out, static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
    }
    ++at;
    return out;
}

// Passes over the value even when it yields nothing, so the caller can go on with the next one.
std::optional<std::int64_t> JsonReader::integer()
{
    here();
    const std::size_t start = at;
    skip();
    const std::string_view literal = text.substr(start, at - start);
    std::int64_t value = 0;
    const auto [end, error] =
        std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // from_chars stops at the point of 1.5 and the e of 1e3, so both give nullopt although they
    // are valid JSON; so does a number beyond 64 bits or a value of another kind.
    if (error != std::errc() || end != literal.data() + literal.size())
        return std::nullopt;
    return value;
}

void JsonReader::beginObject()
{
    here();
    ++at;
}

// The previous member's value must have been read or skipped, so that a comma or the closing brace
// comes next. True leaves the position behind the colon, before the value. False has consumed the
// brace, so the object must not be asked again.
bool JsonReader::nextMember(std::string &key)
{
    if (here() == ',')
        ++at;
    if (here() == '}') {
        ++at;
        return false;
    }
    key = string();
    here(); // the colon
    ++at;
    return true;
}

void JsonReader::beginArray()
{
    here();
    ++at;
}

// True consumes no part of the item: the caller must read or skip it before the next call, or the
// position stays where it is. False has consumed the closing bracket.
bool JsonReader::nextItem()
{
    if (here() == ',')
        ++at;
    if (here() == ']') {
        ++at;
        return false;
    }
    return true;
}

} // namespace quillmere::formats
