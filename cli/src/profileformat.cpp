#include "profileformat.h"

#include <quillmere/ruletables.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere::cli {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Room for any 64-bit number, sign included.
constexpr std::size_t kNumberRoom = 24;

char *put(char *p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

char *putNumber(char *p, std::int64_t value)
{
    // Levels and most counts are below 100.
    if (value >= 0 && value < 10) {
        *p = static_cast<char>('0' + value);
        return p + 1;
    }
    if (value >= 10 && value < 100) {
        p[0] = static_cast<char>('0' + value / 10);
        p[1] = static_cast<char>('0' + value % 10);
        return p + 2;
    }
    return std::to_chars(p, p + kNumberRoom, value).ptr;
}

void appendNumber(OutputBuffer &out, std::int64_t value)
{
    out.commit(putNumber(out.claim(kNumberRoom), value));
}

// With commas, as the profile text shows counts.
void appendGrouped(OutputBuffer &out, std::int64_t value)
{
    if (value >= 0 && value < 1000) {
        appendNumber(out, value);
        return;
    }
    std::string digits = std::to_string(value);
    CSettlement::GroupThousands(digits);
    out.append(digits);
}

// "d100 = 63 -> Small Town": the die, its result and what it decided.
void appendRoll(OutputBuffer &out, const DieRoll &roll)
{
    char *p = out.claim(2 * kNumberRoom + 4);
    *p++ = 'd';
    p = putNumber(p, roll.sides);
    p = put(p, " = ");
    out.commit(putNumber(p, roll.result));
    out.append(roll.effect);
}

constexpr CharacterClass classAt(std::size_t i)
{
    return static_cast<CharacterClass>(i);
}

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

// Length of the run at the start of text that JSON takes unchanged. A
// profile is mostly such runs, so where SSE2 is there (every x86-64) sixteen
// bytes are tested at once.
std::size_t plainRun(std::string_view text)
{
    std::size_t n = 0;
#if defined(__SSE2__)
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
#endif
    while (n < text.size() && !needsEscape(text[n]))
        ++n;
    return n;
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

OutputBuffer::OutputBuffer(std::size_t capacity)
    : m_data(std::make_unique_for_overwrite<char[]>(capacity))
    , m_nCapacity(capacity)
{}

void OutputBuffer::append(std::string_view text)
{
    commit(put(claim(text.size()), text));
}

void OutputBuffer::grow(std::size_t n)
{
    const std::size_t capacity = std::max(2 * m_nCapacity, m_nSize + n);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(data.get(), m_data.get(), m_nSize);
    m_data = std::move(data);
    m_nCapacity = capacity;
}

JsonStringWriter::JsonStringWriter()
{
    const std::string literal = escapedByLibrary(kCrLf);
    if (literal.size() <= m_crLf.size()) {
        std::copy(literal.begin(), literal.end(), m_crLf.begin());
        m_nCrLfSize = literal.size();
    }
}

void JsonStringWriter::append(OutputBuffer &out, std::string_view text)
{
    // Room for the quotes and for every byte twice over, which covers an
    // escaped CR LF; other escapes claim room of their own.
    char *p = out.claim(2 * text.size() + 2);
    *p++ = '"';
    for (;;) {
        const std::size_t n = plainRun(text);
        p = put(p, text.substr(0, n));
        text.remove_prefix(n);
        if (text.empty())
            break;
        if (m_nCrLfSize > 0 && text.starts_with(kCrLf)) {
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

void JsonStringWriter::appendEscaped(OutputBuffer &out, std::string_view run)
{
    for (const Escaped &known : m_cache) {
        if (known.run == run) {
            out.append(known.literal);
            return;
        }
    }
    constexpr std::size_t kCacheSize = 8;
    Escaped &entry = m_cache.size() < kCacheSize ? m_cache.emplace_back()
                                                 : m_cache[m_nNextEvicted++ % kCacheSize];
    entry.run = run;
    entry.literal = escapedByLibrary(run);
    out.append(entry.literal);
}

ProfileFormatter::ProfileFormatter(Format format, bool crlf)
    : m_format(format)
    , m_strEol(crlf ? kCrLf : std::string_view("\n"))
{
    // {"class":"Barbarian","levels":{ once for all profiles.
    OutputBuffer opening(64);
    for (std::size_t c = 0; c < kClassCount; ++c) {
        opening.clear();
        opening.append("{\"class\":");
        m_json.append(opening, kClasses[c].name);
        opening.append(",\"levels\":{");
        m_classOpenings[c] = opening.view();
    }
}

void ProfileFormatter::append(OutputBuffer &out, const CSettlement &settlement,
                              std::string_view text, const std::vector<DieRoll> *rolls)
{
    switch (m_format) {
    case Format::Text:
        appendText(out, text, rolls);
        break;
    case Format::Json:
        appendJson(out, settlement, text, rolls);
        break;
    case Format::Markdown:
        appendMarkdown(out, settlement, rolls);
        break;
    }
    m_bFirst = false;
}

void ProfileFormatter::appendLines(OutputBuffer &out, std::string_view text) const
{
    // A line break never grows: CR LF stays or becomes LF.
    char *p = out.claim(text.size());
    if (m_strEol == kCrLf) {
        out.commit(put(p, text));
        return;
    }
    for (;;) {
        const auto *cr = static_cast<const char *>(std::memchr(text.data(), '\r', text.size()));
        if (!cr)
            break;
        const auto at = static_cast<std::size_t>(cr - text.data());
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            p = put(put(p, text.substr(0, at)), m_strEol);
            text.remove_prefix(at + 2);
        } else { // a CR of its own is not a line break
            p = put(p, text.substr(0, at + 1));
            text.remove_prefix(at + 1);
        }
    }
    out.commit(put(p, text));
}

void ProfileFormatter::appendText(OutputBuffer &out, std::string_view text,
                                  const std::vector<DieRoll> *rolls)
{
    if (!m_bFirst)
        out.append(m_strEol);
    appendLines(out, text);
    out.append(m_strEol);
    if (!rolls)
        return;
    out.append(m_strEol);
    out.append("Dice, in the order drawn:");
    out.append(m_strEol);
    for (const DieRoll &roll : *rolls) {
        out.append(roll.purpose);
        out.append(": ");
        appendRoll(out, roll);
        out.append(m_strEol);
    }
}

void ProfileFormatter::appendJson(OutputBuffer &out, const CSettlement &s, std::string_view text,
                                  const std::vector<DieRoll> *rolls)
{
    // Written field by field rather than through a document object: building
    // one per profile cost ten times the generator itself.
    const auto numberField = [&out](std::string_view key, std::int64_t value) {
        out.commit(putNumber(put(out.claim(key.size() + kNumberRoom), key), value));
    };
    const auto stringField = [&](std::string_view key, std::string_view value) {
        out.append(key);
        m_json.append(out, value);
    };
    stringField("{\"size\":", s.sizeName());
    numberField(",\"population\":", s.population());
    stringField(",\"powerCenter\":", s.powerCenter());
    stringField(",\"alignment\":", s.alignment());
    numberField(",\"goldPieceLimit\":", s.goldPieceLimit());
    numberField(",\"readyCash\":", s.readyCash());
    stringField(",\"racialMix\":", s.racialMixName());
    const RaceCounts r = s.races();
    numberField(",\"races\":{\"humans\":", r.humans);
    numberField(",\"halflings\":", r.halflings);
    numberField(",\"elves\":", r.elves);
    numberField(",\"dwarves\":", r.dwarves);
    numberField(",\"gnomes\":", r.gnomes);
    numberField(",\"halfElves\":", r.halfElves);
    numberField(",\"halfOrcs\":", r.halfOrcs);
    numberField(",\"others\":", r.others);
    numberField("},\"guards\":", s.guards());
    numberField(",\"militia\":", s.militia());
    if (s.sheriffLevel() > 0) {
        stringField(",\"sheriff\":{\"class\":", s.sheriffClass());
        numberField(",\"level\":", s.sheriffLevel());
        out.append("}");
    } else {
        out.append(",\"sheriff\":null");
    }

    out.append(",\"classes\":[");
    bool firstClass = true;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        if (!s.classPresent(classAt(c)))
            continue;
        // The whole class in one claim: its opening, then ,"20":1 per level.
        const std::string &opening = m_classOpenings[c];
        char *p = out.claim(opening.size() + 4 + kMaxLevel * (4 + 2 * kNumberRoom));
        if (!firstClass)
            *p++ = ',';
        firstClass = false;
        p = put(p, opening);
        const auto row = s.levelCounts(static_cast<CharacterClass>(c));
        bool firstLevel = true;
        for (int level = kMaxLevel; level >= 1; --level) {
            if (row[level] <= 0)
                continue;
            if (!firstLevel)
                *p++ = ',';
            firstLevel = false;
            *p++ = '"';
            p = put(putNumber(p, level), "\":");
            p = putNumber(p, row[level]);
        }
        out.commit(put(p, "}}"));
    }
    stringField("],\"text\":", text);

    if (rolls) {
        out.append(",\"rolls\":[");
        OutputBuffer effect(256);
        for (std::size_t i = 0; i < rolls->size(); ++i) {
            const DieRoll &roll = (*rolls)[i];
            char die[kNumberRoom + 1] = {'d'};
            stringField(i == 0 ? "{\"die\":" : ",{\"die\":",
                        std::string_view(die, putNumber(die + 1, roll.sides)));
            numberField(",\"result\":", roll.result);
            stringField(",\"purpose\":", roll.purpose);
            effect.clear();
            appendRoll(effect, roll);
            stringField(",\"effect\":", effect.view());
            out.append("}");
        }
        out.append("]");
    }
    out.append("}");
    out.append(m_strEol);
}

void ProfileFormatter::appendMarkdown(OutputBuffer &out, const CSettlement &s,
                                      const std::vector<DieRoll> *rolls)
{
    const std::string_view eol = m_strEol;
    if (!m_bFirst)
        out.append(eol);
    out.append("## ");
    out.append(s.sizeName());
    out.append(", population ");
    appendGrouped(out, s.population());
    out.append(eol);
    out.append(eol);

    const auto item = [&](std::string_view label, std::string_view value) {
        out.append("- ");
        out.append(label);
        out.append(": ");
        out.append(value);
    };
    item("Power center", s.powerCenter());
    out.append(eol);
    item("Alignment", s.alignment());
    out.append(eol);
    item("Gold piece limit", "");
    appendGrouped(out, s.goldPieceLimit());
    out.append(" gp");
    out.append(eol);
    item("Ready cash", "");
    appendGrouped(out, s.readyCash());
    out.append(" gp");
    out.append(eol);
    item("Racial mix", s.racialMixName());
    out.append(eol);
    item("Guards", "");
    appendGrouped(out, s.guards());
    out.append(eol);
    item("Militia", "");
    appendGrouped(out, s.militia());
    out.append(eol);
    if (s.sheriffLevel() > 0) {
        item("Sheriff", s.sheriffClass());
        out.append(", level ");
        appendNumber(out, s.sheriffLevel());
    } else {
        item("Sheriff", "none");
    }
    out.append(eol);
    out.append(eol);

    out.append("| Race | Count |");
    out.append(eol);
    out.append("| :-- | --: |");
    out.append(eol);
    const RaceCounts r = s.races();
    const std::int32_t counts[] = {r.humans, r.halflings, r.elves,    r.dwarves,
                                   r.gnomes, r.halfElves, r.halfOrcs, r.others};
    for (std::size_t i = 0; i < kRaceLabels.size(); ++i) {
        // "; Half-Elves: " -> "Half-Elves": the labels of the text itself.
        std::string_view label = kRaceLabels[i];
        label.remove_prefix(2);
        label.remove_suffix(2);
        out.append("| ");
        out.append(label);
        out.append(" | ");
        appendGrouped(out, counts[i]);
        out.append(" |");
        out.append(eol);
    }

    // Columns: only the levels that some class has, highest first.
    std::vector<int> levels;
    for (int level = kMaxLevel; level >= 1; --level) {
        for (std::size_t c = 0; c < kClassCount; ++c) {
            if (s.levelCounts(static_cast<CharacterClass>(c))[level] > 0) {
                levels.push_back(level);
                break;
            }
        }
    }
    if (!levels.empty()) {
        out.append(eol);
        out.append("| Class |");
        for (const int level : levels) {
            out.append(" Level ");
            appendNumber(out, level);
            out.append(" |");
        }
        out.append(eol);
        out.append("| :-- |");
        for (std::size_t i = 0; i < levels.size(); ++i)
            out.append(" --: |");
        out.append(eol);
        for (std::size_t c = 0; c < kClassCount; ++c) {
            if (!s.classPresent(classAt(c)))
                continue;
            out.append("| ");
            out.append(kClasses[c].name);
            out.append(" |");
            for (const int level : levels) {
                out.append(" ");
                if (const auto n = s.levelCounts(static_cast<CharacterClass>(c))[level]; n > 0) {
                    appendGrouped(out, n);
                    out.append(" ");
                }
                out.append("|");
            }
            out.append(eol);
        }
    }

    if (!rolls)
        return;
    out.append(eol);
    out.append("### Dice, in the order drawn");
    out.append(eol);
    out.append(eol);
    std::size_t number = 0;
    for (const DieRoll &roll : *rolls) {
        appendNumber(out, static_cast<std::int64_t>(++number));
        out.append(". ");
        out.append(roll.purpose);
        out.append(": ");
        appendRoll(out, roll);
        out.append(eol);
    }
}

} // namespace quillmere::cli
