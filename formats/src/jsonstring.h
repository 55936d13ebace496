#pragma once

#include <quillmere/textbuffer.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::formats {

// Two ways around the library's escaping that bench/formats_bench.cpp weighs:
// each must keep earning its place there. Both are on outside the benchmark.
struct JsonShortcuts
{
    bool bWideScan = true; // find plain runs sixteen bytes at a time (SSE2)
    bool bCache = true;    // escape CR LF and repeated runs only once
};

// Appends JSON string literals. nlohmann does all the escaping; runs of bytes
// that JSON takes unchanged skip it, because the library's byte-by-byte path
// took longer than generating the whole profile.
class JsonStringWriter
{
public:
    explicit JsonStringWriter(JsonShortcuts shortcuts = {});

    void append(TextBuffer &out, std::string_view text);

private:
    void appendEscaped(TextBuffer &out, std::string_view run);

    JsonShortcuts m_shortcuts;

    // The line break of every profile text, escaped once; it takes no more
    // room than two bytes copied twice over (0 when it would).
    std::array<char, 4> m_crLf{};
    std::size_t m_nCrLfSize = 0;

    // Any other run that needs escaping; names and texts repeat, so the
    // library escapes each only once.
    struct Escaped
    {
        std::string run;
        std::string literal;
    };
    std::vector<Escaped> m_cache;
    std::size_t m_nNextEvicted = 0;
};

} // namespace quillmere::formats
