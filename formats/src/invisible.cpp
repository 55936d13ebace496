#include "invisible.h"

#include "utf8.h"

#include <algorithm>
#include <iterator>

namespace quillmere::formats {

namespace {

struct ShowingRange
{
    char32_t first;
    char32_t last;
    Showing showing;
};

// In order of first. White_Space is Unicode's list; the invisible are the
// format characters (Cf) and the other default-ignorable code points.
constexpr ShowingRange kShowings[] = {
    {0x0009, 0x000D, Showing::Blank},       {0x0020, 0x0020, Showing::Blank},
    {0x0085, 0x0085, Showing::Blank},       {0x00A0, 0x00A0, Showing::Blank},
    {0x00AD, 0x00AD, Showing::Invisible},   // soft hyphen
    {0x034F, 0x034F, Showing::Invisible},   // combining grapheme joiner
    {0x061C, 0x061C, Showing::Invisible},   // Arabic letter mark
    {0x115F, 0x1160, Showing::Invisible},   // Hangul fillers
    {0x1680, 0x1680, Showing::Blank},       // Ogham space mark
    {0x17B4, 0x17B5, Showing::Invisible},   // Khmer inherent vowels
    {0x180B, 0x180F, Showing::Invisible},   // Mongolian selectors, vowel separator
    {0x2000, 0x200A, Showing::Blank},       // en quad ... hair space
    {0x200B, 0x200F, Showing::Invisible},   // zero width space ... right-to-left mark
    {0x2028, 0x2029, Showing::Blank},       // line and paragraph separators
    {0x202A, 0x202E, Showing::Invisible},   // bidi embeddings and overrides
    {0x202F, 0x202F, Showing::Blank},       // narrow no-break space
    {0x205F, 0x205F, Showing::Blank},       // medium mathematical space
    {0x2060, 0x206F, Showing::Invisible},   // word joiner ... bidi isolates
    {0x3000, 0x3000, Showing::Blank},       // ideographic space
    {0x3164, 0x3164, Showing::Invisible},   // Hangul filler
    {0xFE00, 0xFE0F, Showing::Invisible},   // variation selectors
    {0xFEFF, 0xFEFF, Showing::Invisible},   // byte order mark
    {0xFFA0, 0xFFA0, Showing::Invisible},   // halfwidth Hangul filler
    {0xFFF0, 0xFFF8, Showing::Invisible},   // unassigned specials
    {0x1BCA0, 0x1BCA3, Showing::Invisible}, // shorthand format controls
    {0x1D173, 0x1D17A, Showing::Invisible}, // musical format controls
    {0xE0000, 0xE0FFF, Showing::Invisible}, // tags, variation selectors supplement
};

} // namespace

Showing showingOf(char32_t code)
{
    const auto after =
        std::upper_bound(std::begin(kShowings), std::end(kShowings), code,
                         [](char32_t c, const ShowingRange &range) { return c < range.first; });
    if (after == std::begin(kShowings))
        return Showing::Visible;
    const ShowingRange &range = *std::prev(after);
    return code <= range.last ? range.showing : Showing::Visible;
}

bool showsNothing(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = decodeUtf8(text, at);
        if (code == kNotUtf8 || showingOf(code) == Showing::Visible)
            return false;
    }
    return true;
}

} // namespace quillmere::formats
