// The population box's reading against strtol with the same rules: C-locale
// blanks, an optional minus sign (no plus), ASCII digits, and 0 for anything
// that is no number or does not fit in 32 bits.
#include "populationtext.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using quillmere::LeadingNumber;

namespace {

LeadingNumber reference(const std::u16string &text)
{
    // strtol reads narrow text up to a NUL; anything outside ASCII is neither
    // blank nor digit for the box either, so it becomes a plain letter.
    std::string narrow;
    for (char16_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : 'x';
    const char *start = narrow.c_str();
    const char *p = start;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+')
        return {};
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start)
        return {};
    if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN)
        return {LeadingNumber::Kind::OutOfRange, 0};
    return {LeadingNumber::Kind::Number, static_cast<std::int32_t>(value)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);

    const LeadingNumber actual = quillmere::readLeadingNumber(text);
    const LeadingNumber expected = reference(text);
    if (actual.kind != expected.kind || actual.value != expected.value) {
        std::fprintf(stderr, "kind %d value %d, strtol says kind %d value %d\n",
                     static_cast<int>(actual.kind), actual.value, static_cast<int>(expected.kind),
                     expected.value);
        std::abort();
    }
    const std::int32_t population = quillmere::readPopulation(text);
    if (population != (expected.kind == LeadingNumber::Kind::Number ? expected.value : 0))
        std::abort();
    return 0;
}
