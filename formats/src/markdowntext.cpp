#include "quillmere/formats/markdowntext.h"

namespace quillmere::formats {

namespace {

// Characters that open or close markup wherever they stand: escaped with a
// backslash, which any ASCII punctuation takes in CommonMark.
constexpr std::string_view kMarkupAnywhere = "\\`*_[]<>&|~#";
// Characters that open a block only at the start of a line: a list item
// ("- ", "+ "), a heading's underline ("===").
constexpr std::string_view kMarkupAtStart = "-+=";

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

void appendLine(TextBuffer &out, std::string_view line)
{
    std::size_t at = 0;
    // A line starting with a space or tab could start indented code: its
    // first one goes as a character reference, which is no indentation.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        out.put(line.front() == ' ' ? "&#32;" : "&#9;");
        at = 1;
    } else if (!line.empty() && kMarkupAtStart.find(line.front()) != std::string_view::npos) {
        out.put("\\");
    }
    const std::size_t marker = at == 0 ? orderedMarker(line) : 0;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (kMarkupAnywhere.find(c) != std::string_view::npos || (marker > 0 && at == marker))
            out.put("\\");
        char *p = out.claim(1);
        *p++ = c;
        out.commit(p);
    }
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
