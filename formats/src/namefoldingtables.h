#pragma once

#include <array>
#include <cstdint>

namespace quillmere::formats {

// Generated tables (namefoldingtables.cpp, scripts/make_name_folding.py),
// each in order of code.
struct CaseFold
{
    char32_t code;
    char32_t folded;
};
extern const std::array<CaseFold, 1454> kCaseFolds;

// kDecomposed[start, start + length) is code's canonical decomposition.
struct Decomposition
{
    char32_t code;
    std::uint16_t start;
    std::uint8_t length;
};
extern const std::array<Decomposition, 2061> kDecompositions;
extern const std::array<char32_t, 3406> kDecomposed;

} // namespace quillmere::formats
