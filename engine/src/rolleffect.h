#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Pieces of the roll log's effect texts.
namespace quillmere {

// " + 2" or " - 3": a term of an explained sum.
std::string signedTerm(std::int32_t value);
// " -> Village": what a die decided.
std::string arrowTo(std::string_view what);
// Grouped digits of value appended to out.
void appendGrouped(std::string &out, std::int64_t value);

} // namespace quillmere
