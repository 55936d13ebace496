#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::formats {

// Reads JSON (RFC 8259, UTF-8) a value at a time, for a reader that knows
// the shape it expects: what it does not ask for is skipped, never stored,
// so a file costs no more memory than the values taken from it. The text is
// checked whole first (check()); reading then trusts its grammar.
class JsonReader
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    // Deeper than any file read here nests; deeper text is not read at all.
    static constexpr int kMaxDepth = 32;

    // LoneSurrogate: JSON to RFC 8259's grammar, which a browser reads, but
    // a string escapes half of a surrogate pair alone ("\uD800"), which is
    // no character and has no UTF-8.
    enum class Check { Json, NotJson, TooDeep, LoneSurrogate };
    // Whether text is one JSON value in UTF-8, nested at most kMaxDepth deep,
    // its escapes all characters.
    static Check check(std::string_view text);
    static bool valid(std::string_view text) { return check(text) == Check::Json; }
    // The half of a pair that makes check() say LoneSurrogate, or 0.
    static char32_t loneSurrogateIn(std::string_view text);

    // A reader of text that check() found JSON, at its first value.
    explicit JsonReader(std::string_view validText);

    Kind kind();
    // Past the value here.
    void skip();
    // The string here, unescaped; the reader moves past it.
    std::string string();
    // The number here when it is written as a whole number that fits, as
    // 7 or -12 (not 7.0 or 7e0); the reader moves past it either way.
    std::optional<std::int64_t> integer();

    // An object's members: begin at its "{", then each nextMember() reads
    // a key and leaves the reader at that member's value, which the caller
    // reads or skips; false at the "}".
    void beginObject();
    bool nextMember(std::string &key);
    // An array's items likewise: each nextItem() leaves the reader at one.
    void beginArray();
    bool nextItem();

private:
    char here();
    std::string_view text;
    std::size_t at = 0;
};

} // namespace quillmere::formats
