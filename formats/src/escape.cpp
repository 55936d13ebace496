// The markup, YAML and file name escapers. Both read UTF-8 strictly (no overlong forms,
// no surrogates, nothing above U+10FFFF), so that what they write is valid
// UTF-8 whatever they were given.
#include "quillmere/formats/escape.h"

#include "invisible.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace quillmere::formats {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kHex = "0123456789ABCDEF";

// The code point of the UTF-8 sequence at text[i] (which is 0x80 or more),
// and its length; an invalid sequence is one byte of kReplacement.
struct Decoded
{
    char32_t code;
    std::size_t length;
};

Decoded decode(std::string_view text, std::size_t i)
{
    std::size_t at = i;
    const char32_t code = decodeUtf8(text, at);
    return code == kNotUtf8 ? Decoded{kReplacement, 1} : Decoded{code, at - i};
}

// "\x1B", "\u0085": a YAML escape of code, which is below U+10000.
char *writeYamlEscape(char *p, char32_t code)
{
    *p++ = '\\';
    const int digits = code < 0x100 ? 2 : 4;
    *p++ = digits == 2 ? 'x' : 'u';
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *p++ = kHex[(code >> shift) & 0xF];
    return p;
}

// What an ASCII byte becomes in markup: empty when it stays as it is.
constexpr auto kMarkupAscii = [] {
    std::array<std::string_view, 128> table{};
    for (std::size_t c = 0; c < 0x20; ++c)
        table[c] = "\xEF\xBF\xBD"; // U+FFFD
    table['\t'] = "&#9;";
    table['\n'] = "&#10;";
    table['\r'] = "&#13;";
    table['&'] = "&amp;";
    table['<'] = "&lt;";
    table['>'] = "&gt;";
    table['"'] = "&quot;";
    table['\''] = "&#39;";
    table[0x7F] = "\xEF\xBF\xBD";
    return table;
}();

// What an ASCII byte becomes in a double-quoted YAML scalar: empty when it
// stays as it is.
constexpr auto kYamlAscii = [] {
    std::array<std::string_view, 128> table{};
    constexpr std::string_view kControls[] = {
        "\\0",   "\\x01", "\\x02", "\\x03", "\\x04", "\\x05", "\\x06", "\\a",
        "\\b",   "\\t",   "\\n",   "\\v",   "\\f",   "\\r",   "\\x0E", "\\x0F",
        "\\x10", "\\x11", "\\x12", "\\x13", "\\x14", "\\x15", "\\x16", "\\x17",
        "\\x18", "\\x19", "\\x1A", "\\e",   "\\x1C", "\\x1D", "\\x1E", "\\x1F"};
    for (std::size_t c = 0; c < 0x20; ++c)
        table[c] = kControls[c];
    table['"'] = "\\\"";
    table['\\'] = "\\\\";
    table[0x7F] = "\\x7F";
    return table;
}();

// Code points at or above U+0080 that a YAML reader does not take as they
// stand: the C1 controls (U+0085 is a line break to YAML 1.1), the line and
// paragraph separators, the byte order mark and the non-characters U+FFFE,
// U+FFFF.
bool yamlEscapes(char32_t code)
{
    return code <= 0x9F || code == 0x2028 || code == 0x2029 || code == 0xFEFF || code == 0xFFFE ||
           code == 0xFFFF;
}

} // namespace

// The bytes that markup takes as they are: printable ASCII but & < > " '.
constexpr auto kMarkupPlain = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0x20; c < 0x7F; ++c)
        table[c] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    return table;
}();

void appendMarkup(TextBuffer &out, std::string_view text)
{
    // At worst every byte becomes a six-character reference.
    out.commit(writeMarkup(out.claim(6 * text.size()), text));
}

char *writeMarkup(char *p, std::string_view text)
{
    // Most text holds nothing to escape: its plain start goes in one copy.
    std::size_t plain = 0;
    while (plain < text.size() && kMarkupPlain[static_cast<unsigned char>(text[plain])])
        ++plain;
    p = writeText(p, text.substr(0, plain));
    for (std::size_t i = plain; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            const std::string_view escaped = kMarkupAscii[c];
            if (escaped.empty())
                *p++ = static_cast<char>(c);
            else
                p = writeText(p, escaped);
            ++i;
            continue;
        }
        Decoded decoded = decode(text, i);
        if (decoded.code <= 0x9F || decoded.code == 0xFFFE || decoded.code == 0xFFFF)
            decoded.code = kReplacement;
        p = encodeUtf8(p, decoded.code);
        i += decoded.length;
    }
    return p;
}

void appendYamlString(TextBuffer &out, std::string_view text)
{
    // At worst every byte becomes \uFFFD, six characters.
    char *p = out.claim(6 * text.size() + 2);
    *p++ = '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            const std::string_view escaped = kYamlAscii[c];
            if (escaped.empty())
                *p++ = static_cast<char>(c);
            else
                p = writeText(p, escaped);
            ++i;
            continue;
        }
        const Decoded decoded = decode(text, i);
        if (decoded.code == kReplacement && decoded.length == 1)
            p = writeYamlEscape(p, kReplacement);
        else if (yamlEscapes(decoded.code))
            p = writeYamlEscape(p, decoded.code);
        else
            p = encodeUtf8(p, decoded.code);
        i += decoded.length;
    }
    *p++ = '"';
    out.commit(p);
}

namespace {

// The names Windows keeps for devices, whatever follows them after a dot.
constexpr std::array<std::string_view, 30> kDeviceNames{
    "CON",  "PRN",  "AUX",         "NUL",         "CONIN$",      "CONOUT$",    "COM0", "COM1",
    "COM2", "COM3", "COM4",        "COM5",        "COM6",        "COM7",       "COM8", "COM9",
    "LPT0", "LPT1", "LPT2",        "LPT3",        "LPT4",        "LPT5",       "LPT6", "LPT7",
    "LPT8", "LPT9", "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9"};

bool isDeviceName(std::string_view name)
{
    for (const std::string_view device : kDeviceNames) {
        if (device.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char c = name[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            same = c == device[i];
        }
        if (same)
            return true;
    }
    return false;
}

// Windows's forbidden characters, and those that end or break a wikilink
// to the file in a notes vault ([[name#heading]], [[name^block]], [[name|shown]]).
constexpr std::string_view kForbiddenInNames = "<>:\"/\\|?*#[]^";
constexpr std::string_view kTrimmedFromNames = " .";

} // namespace

std::string fileStem(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kTrimmedFromNames);
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    // Room for the _ a device's name gains.
    constexpr std::size_t kLongest = kMaxFileStemBytes - 1;
    std::string stem;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (stem.size() + 1 > kLongest)
                break;
            const bool replaced =
                c < 0x20 || c == 0x7F ||
                kForbiddenInNames.find(static_cast<char>(c)) != std::string_view::npos;
            stem += replaced ? '_' : static_cast<char>(c);
            ++i;
            continue;
        }
        const Decoded decoded = decode(text, i);
        // Invisible characters too: a bidi control would make a name seem
        // to end in another extension, a zero-width one would tell two
        // names apart that look the same.
        const bool replaced = decoded.code <= 0x9F ||
                              (decoded.code == kReplacement && decoded.length == 1) ||
                              showingOf(decoded.code) == Showing::Invisible;
        const std::size_t length = replaced ? 1 : decoded.length;
        if (stem.size() + length > kLongest)
            break;
        if (replaced)
            stem += '_';
        else
            stem.append(text.substr(i, decoded.length));
        i += decoded.length;
    }
    stem.erase(std::min(stem.size(), stem.find_last_not_of(kTrimmedFromNames) + 1));
    // Windows reads the part before the first dot, blanks at its end left out.
    std::string_view head = std::string_view(stem).substr(0, stem.find('.'));
    while (head.ends_with(' '))
        head.remove_suffix(1);
    if (isDeviceName(head)) {
        // Put together, not inserted: GCC 12 wrongly warns of an overlapping
        // copy in an insert at -O3.
        std::string marked(stem, 0, head.size());
        marked += '_';
        marked.append(stem, head.size());
        stem = std::move(marked);
    }
    return stem;
}

} // namespace quillmere::formats
