#include "jsonstring.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere::formats {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Bytes that a JSON string cannot hold as they are: control characters, the
// quote, the backslash, and (left to the library to check) anything not ASCII.
constexpr auto kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t u = 0; u < table.size(); ++u)
        table[u] = u < 0x20 || u >= 0x7F || u == '"' || u == '\\';
    return table;
}();

bool needsEscape(char c)
{
    return kNeedsEscape[static_cast<unsigned char>(c)];
}

// Length of the run at the start of text that JSON takes unchanged, testing
// byte by byte from position n on.
std::size_t plainRunFrom(std::string_view text, std::size_t n)
{
    while (n < text.size() && !needsEscape(text[n]))
        ++n;
    return n;
}

// The same, sixteen bytes at a time where SSE2 is there (every x86-64): a
// profile is mostly such runs.
std::size_t plainRun(std::string_view text, bool bWideScan)
{
    std::size_t n = 0;
#if defined(__SSE2__)
    if (!bWideScan)
        return plainRunFrom(text, 0);
    // As signed bytes, everything from 0x80 up is below 0x20 too.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (text.size() - n >= sizeof(__m128i)) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + n));
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
        if (const int mask = _mm_movemask_epi8(special); mask != 0)
            return n + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        n += sizeof(__m128i);
    }
#else
    (void)bWideScan;
#endif
    return plainRunFrom(text, n);
}

// text as the body of a JSON string, escaped by the library.
std::string escapedByLibrary(std::string_view text)
{
    // Bytes that are not UTF-8 become U+FFFD instead of an exception.
    const std::string literal = nlohmann::json(std::string(text))
                                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return literal.substr(1, literal.size() - 2); // without the quotes
}

} // namespace

JsonStringWriter::JsonStringWriter(JsonShortcuts shortcuts)
    : m_shortcuts(shortcuts)
{
    const std::string literal = escapedByLibrary(kCrLf);
    if (literal.size() <= m_crLf.size()) {
        std::copy(literal.begin(), literal.end(), m_crLf.begin());
        m_nCrLfSize = literal.size();
    }
}

void JsonStringWriter::append(TextBuffer &out, std::string_view text)
{
    // Room for the quotes and for every byte twice over, which covers an
    // escaped CR LF; other escapes claim room of their own.
    char *p = out.claim(2 * text.size() + 2);
    *p++ = '"';
    for (;;) {
        const std::size_t n = plainRun(text, m_shortcuts.bWideScan);
        p = writeText(p, text.substr(0, n));
        text.remove_prefix(n);
        if (text.empty())
            break;
        if (m_shortcuts.bCache && m_nCrLfSize > 0 && text.starts_with(kCrLf)) {
            // A fixed-size copy: the room claimed covers all four bytes.
            std::memcpy(p, m_crLf.data(), m_crLf.size());
            p += m_nCrLfSize;
            text.remove_prefix(kCrLf.size());
            continue;
        }
        std::size_t k = 0;
        while (k < text.size() && needsEscape(text[k]))
            ++k;
        out.commit(p);
        appendEscaped(out, text.substr(0, k));
        text.remove_prefix(k);
        p = out.claim(2 * text.size() + 1);
    }
    *p++ = '"';
    out.commit(p);
}

void JsonStringWriter::appendEscaped(TextBuffer &out, std::string_view run)
{
    if (!m_shortcuts.bCache) {
        out.put(escapedByLibrary(run));
        return;
    }
    for (const Escaped &known : m_cache) {
        if (known.run == run) {
            out.put(known.literal);
            return;
        }
    }
    constexpr std::size_t kCacheSize = 8;
    Escaped &entry = m_cache.size() < kCacheSize ? m_cache.emplace_back()
                                                 : m_cache[m_nNextEvicted++ % kCacheSize];
    entry.run = run;
    entry.literal = escapedByLibrary(run);
    out.put(entry.literal);
}

} // namespace quillmere::formats
