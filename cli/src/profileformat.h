#pragma once

#include <quillmere/cli/commandline.h>
#include <quillmere/dieroll.h>
#include <quillmere/settlement.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::cli {

// Output on its way to the sink, filled through a raw pointer: a profile is
// several hundred short pieces, and std::string's append costs a call and a
// check for each of them.
class OutputBuffer
{
public:
    explicit OutputBuffer(std::size_t capacity);

    // Room for n more bytes at the returned position; commit() the new end.
    char *claim(std::size_t n)
    {
        if (n > m_nCapacity - m_nSize) [[unlikely]]
            grow(n);
        return m_data.get() + m_nSize;
    }
    void commit(char *end) { m_nSize = static_cast<std::size_t>(end - m_data.get()); }

    void append(std::string_view text);

    std::string_view view() const { return {m_data.get(), m_nSize}; }
    std::size_t size() const { return m_nSize; }
    void clear() { m_nSize = 0; }

private:
    void grow(std::size_t n);

    std::unique_ptr<char[]> m_data;
    std::size_t m_nSize = 0;
    std::size_t m_nCapacity;
};

// Appends JSON string literals. nlohmann does all the escaping; runs of bytes
// that JSON takes unchanged skip it, because the library's byte-by-byte path
// took longer than generating the whole profile.
class JsonStringWriter
{
public:
    JsonStringWriter();

    void append(OutputBuffer &out, std::string_view text);

private:
    void appendEscaped(OutputBuffer &out, std::string_view run);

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

// Lays out generated profiles in one of the output formats.
class ProfileFormatter
{
public:
    ProfileFormatter(Format format, bool crlf);

    // One profile: the generator after Generate, the text Generate returned
    // (CR LF line breaks) and, for --explain, the dice it drew.
    void append(OutputBuffer &out, const CSettlement &settlement, std::string_view text,
                const std::vector<DieRoll> *rolls);

private:
    void appendText(OutputBuffer &out, std::string_view text, const std::vector<DieRoll> *rolls);
    void appendJson(OutputBuffer &out, const CSettlement &settlement, std::string_view text,
                    const std::vector<DieRoll> *rolls);
    void appendMarkdown(OutputBuffer &out, const CSettlement &settlement,
                        const std::vector<DieRoll> *rolls);
    // text with each CR LF replaced by the output's line break.
    void appendLines(OutputBuffer &out, std::string_view text) const;

    JsonStringWriter m_json;
    std::array<std::string, kClassCount> m_classOpenings; // JSON, up to the levels
    Format m_format;
    std::string_view m_strEol;
    bool m_bFirst = true;
};

} // namespace quillmere::cli
