#include "quillmere/formats/townbook.h"

#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/markdowntext.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townsfile.h>

namespace quillmere::formats {

namespace {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

} // namespace

void appendTownBook(TextBuffer &out, std::span<const Town> towns, std::string_view address,
                    std::string_view eol)
{
    bool first = true;
    for (const Town &town : towns) {
        if (!first)
            out.put(eol);
        first = false;
        out.put("# ");
        appendMarkdownText(out, townTitle(town), eol);
        out.put(eol);
        out.put(eol);
        if (const std::string_view notes = trimmed(town.notes); !notes.empty()) {
            appendMarkdownText(out, notes, eol);
            out.put(eol);
            out.put(eol);
        }
        out.put("Link: <");
        out.put(address);
        out.put("?");
        appendLinkQuery(out, town.link);
        out.put(">");
        out.put(eol);
        out.put(eol);
        ProfileWriter(Format::Markdown, eol).append(out, profileOf(town.link), town);
    }
}

} // namespace quillmere::formats
