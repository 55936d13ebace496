/*
 * Turns a name into a form for comparing: each character is decoded, decomposed by the Hangul rule
 * or by table, and every resulting code is case-folded and encoded again. Decomposing comes first,
 * so that a capital with an accent folds through its base letter: "É" becomes "e" and U+0301.
 */
#include "namefolding.h"

#include "namefoldingtables.h"
#include "utf8.h"

#include <algorithm>

namespace quillmere::formats {

namespace {

// Hangul syllables decompose by rule into their leading consonant, vowel and
// trailing consonant (Unicode's chapter 3.12).
constexpr char32_t kHangulFirst = 0xAC00;
constexpr char32_t kHangulCount = 11172;
constexpr char32_t kVowels = 21;
constexpr char32_t kTrailing = 28;

char32_t folded(char32_t code)
{
    // The binary search relies on the table being in order of code. A code without a row folds to
    // itself.
    const auto row =
        std::lower_bound(kCaseFolds.begin(), kCaseFolds.end(), code,
                         [](const CaseFold &fold, char32_t c) { return fold.code < c; });
    return row != kCaseFolds.end() && row->code == code ? row->folded : code;
}

void appendFolded(std::string &out, char32_t code)
{
    // Four bytes hold any one code point in UTF-8.
    char bytes[4];
    out.append(bytes, encodeUtf8(bytes, folded(code)));
}

} // namespace

std::string foldedName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const char32_t code = decodeUtf8(name, at);
        if (code == kNotUtf8) {
            // The position is stepped here by one byte, so decoding resumes at the next.
            out += name[at++];
            continue;
        }
        if (code >= kHangulFirst && code < kHangulFirst + kHangulCount) {
            // For U+D55C the index is 10588: 10588 / 588 = 18 gives U+1112, the remainder 4 / 28 =
            // 0 gives U+1161, and 10588 % 28 = 4 gives U+11AB. A last remainder of 0 means there
            // is no trailing consonant.
            const char32_t index = code - kHangulFirst;
            appendFolded(out, 0x1100 + index / (kVowels * kTrailing));
            appendFolded(out, 0x1161 + index % (kVowels * kTrailing) / kTrailing);
            if (index % kTrailing != 0)
                appendFolded(out, 0x11A7 + index % kTrailing);
            continue;
        }
        const auto row = std::lower_bound(
            kDecompositions.begin(), kDecompositions.end(), code,
            [](const Decomposition &decomposition, char32_t c) { return decomposition.code < c; });
        if (row != kDecompositions.end() && row->code == code) {
            for (std::size_t i = 0; i < row->length; ++i)
                appendFolded(out, kDecomposed[row->start + i]);
        } else {
            appendFolded(out, code);
        }
    }
    return out;
}

} // namespace quillmere::formats
