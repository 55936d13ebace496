#include "rolleffect.h"

#include <quillmere/numberformat.h>

namespace quillmere {

std::string signedTerm(std::int32_t value)
{
    const std::int64_t wide = value;
    std::string term = wide < 0 ? " - " : " + ";
    char digits[kMaxNumberLength];
    term.append(digits, writeDecimal(digits, wide < 0 ? -wide : wide));
    return term;
}

std::string arrowTo(std::string_view what)
{
    return std::string(" -> ").append(what);
}

void appendGrouped(std::string &out, std::int64_t value)
{
    char digits[kMaxNumberLength];
    out.append(digits, writeGrouped(digits, value));
}

} // namespace quillmere
