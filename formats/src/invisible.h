#pragma once

#include <string_view>

namespace quillmere::formats {

// What a character shows of itself where a name is read.
enum class Showing {
    Visible,
    Blank,    // white space: U+0020, U+00A0, U+3000, ... (Unicode White_Space)
    Invisible // takes no room at all: zero-width characters, the byte order
              // mark, bidi controls, variation selectors, fillers
};

Showing showingOf(char32_t code);

// Whether text shows nothing: every character of it blank or invisible, as
// of "", "  ", "\u3000" or "\u200B\uFEFF". Text that is no UTF-8 shows
// something (U+FFFD).
bool showsNothing(std::string_view text);

} // namespace quillmere::formats
