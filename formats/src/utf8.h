#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere::formats {

// The code point of the UTF-8 sequence at text[at], advancing at past it, or
// kNotUtf8 (at unchanged) where the bytes there are not one: overlong forms,
// surrogates and code points past U+10FFFF included.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
char32_t decodeUtf8(std::string_view text, std::size_t &at);

// Writes code (a code point, no surrogate) as UTF-8 at p, at most 4 bytes,
// and returns the end of what it wrote.
char *encodeUtf8(char *p, char32_t code);

} // namespace quillmere::formats
