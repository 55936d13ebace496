#include "quillmere/formats/markdowntext.h"

namespace quillmere::formats {

namespace {

// Characters that open or close markup wherever they stand: escaped with a
// backslash, which any ASCII punctuation takes in CommonMark.
constexpr std::string_view kMarkupAnywhere = "\\`*_[]<>&|~#";
// Characters that open a block only at the start of a line: a list item
// ("- ", "+ "), a heading's underline ("===").
constexpr std::string_view kMarkupAtStart = "-+=";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// "12." or "3)" and then a space or the end: an ordered list's marker. The
// length of the digits, or 0.
std::size_t orderedMarker(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && digits < 10 && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 9 || digits == line.size())
        return 0;
    if (line[digits] != '.' && line[digits] != ')')
        return 0;
    const std::size_t after = digits + 1;
    return after == line.size() || line[after] == ' ' || line[after] == '\t' ? digits : 0;
}

// What a character becomes where an autolinker (GitHub's, markdown-it's
// linkify, marked's) could take the text around it for an address: a
// character reference, which each reads as the character, not as part of
// an address. Empty where it stays as it is.
std::string_view linkBreaker(std::string_view line, std::size_t at)
{
    const char c = line[at];
    const auto next = [&] { return at + 1 < line.size() ? line[at + 1] : '\0'; };
    const auto previous = [&] { return at > 0 ? line[at - 1] : '\0'; };
    const auto alphanumeric = [](char x) {
        return (x >= '0' && x <= '9') || (x >= 'a' && x <= 'z') || (x >= 'A' && x <= 'Z') ||
               static_cast<unsigned char>(x) >= 0x80;
    };
    switch (c) {
    case '.':
        return alphanumeric(next()) ? "&#46;" : "";
    case ':':
        return next() == '/' ? "&#58;" : "";
    case '/':
        return previous() == '/' || previous() == ':' ? "&#47;" : "";
    case '@':
        return "&#64;";
    default:
        return "";
    }
}

void appendLine(TextBuffer &out, std::string_view line)
{
    std::size_t at = 0;
    // Blanks that start a line would start indented code, or be dropped:
    // no-break spaces keep the indentation as it is shown (a tab as four).
    for (; at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at)
        out.put(line[at] == ' ' ? "&#160;" : "&#160;&#160;&#160;&#160;");
    if (at == 0 && !line.empty() && kMarkupAtStart.find(line.front()) != std::string_view::npos)
        out.put("\\");
    // Blanks that end it would be dropped (a heading's always): references.
    std::size_t end = line.size();
    while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    const std::size_t marker = at == 0 ? orderedMarker(line) : 0;
    for (; at < end; ++at) {
        const char c = line[at];
        if (kMarkupAnywhere.find(c) != std::string_view::npos || (marker > 0 && at == marker))
            out.put("\\");
        if (const std::string_view breaker = linkBreaker(line, at); !breaker.empty()) {
            out.put(breaker);
            continue;
        }
        // A byte order mark at a line's start is dropped by some renderers.
        if (line.substr(at).starts_with(kByteOrderMark)) {
            out.put("&#xFEFF;");
            at += kByteOrderMark.size() - 1;
            continue;
        }
        char *p = out.claim(1);
        *p++ = c;
        out.commit(p);
    }
    for (; end < line.size(); ++end)
        out.put(line[end] == ' ' ? "&#32;" : "&#9;");
}

} // namespace

void appendMarkdownText(TextBuffer &out, std::string_view text, std::string_view eol)
{
    bool first = true;
    bool previousBlank = true;
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const bool blank = isBlank(line);
        if (!first) {
            // A line that follows another in the same paragraph: a hard
            // break, so that it stays a line of its own when rendered.
            if (!blank && !previousBlank)
                out.put("\\");
            out.put(eol);
        }
        first = false;
        if (!blank)
            appendLine(out, line);
        previousBlank = blank;
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

} // namespace quillmere::formats
