#include "populationtext.h"

namespace quillmere {

namespace {

constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

constexpr bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

LeadingNumber readLeadingNumber(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const bool bNegative = i < text.size() && text[i] == u'-';
    if (bNegative)
        ++i;
    if (i == text.size() || !isDigit(text[i]))
        return {};

    // The magnitude may reach 2^31 for a negative number. Reading stops as
    // soon as it is past that, so any length of text is safe and leading
    // zeros never count as overflow.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t nMagnitude = 0;
    bool bOverflow = false;
    for (; i < text.size() && isDigit(text[i]) && !bOverflow; ++i) {
        nMagnitude = nMagnitude * 10 + (text[i] - u'0');
        bOverflow = nMagnitude > kLimit;
    }
    if (bOverflow || (!bNegative && nMagnitude == kLimit))
        return {LeadingNumber::Kind::OutOfRange, 0};
    return {LeadingNumber::Kind::Number,
            static_cast<std::int32_t>(bNegative ? -nMagnitude : nMagnitude)};
}

std::int32_t readPopulation(std::u16string_view text)
{
    return readLeadingNumber(text).value;
}

} // namespace quillmere
