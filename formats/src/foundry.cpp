#include "foundry.h"

#include "profilehtml.h"

#include <quillmere/formats/escape.h>
#include <quillmere/formats/linkparameters.h>

namespace quillmere::formats {

namespace {

// Foundry's spacing of sort values (CONST.SORT_INTEGER_DENSITY).
constexpr std::int64_t kSortStep = 100000;
// CONST.JOURNAL_ENTRY_PAGE_FORMATS.HTML: Foundry converts no Markdown page
// (format 2) to HTML when an entry arrives whole by import.
constexpr int kHtmlFormat = 1;

void appendFlags(TextBuffer &out, const Link &link)
{
    out.put("\"flags\":{\"quillmere\":{\"version\":");
    out.putDecimal(kFoundryFlagsVersion);
    out.put(",\"seed\":");
    out.putDecimal(link.seed);
    out.put(",\"link\":{");
    bool first = true;
    for (const LinkParameter &parameter : kLinkParameters) {
        out.put(first ? "\"" : ",\"");
        first = false;
        out.put(parameter.name);
        out.put("\":");
        out.putDecimal(valueOf(link, parameter));
    }
    out.put("}}}");
}

} // namespace

void appendFoundryPage(TextBuffer &out, std::string_view name, std::string_view html, int number)
{
    out.put(number == 1 ? "{\"name\":" : ",{\"name\":");
    appendJsonString(out, name);
    out.put(",\"type\":\"text\",\"title\":{\"show\":true,\"level\":1},\"text\":{\"format\":");
    out.putDecimal(kHtmlFormat);
    out.put(",\"content\":");
    appendJsonString(out, html);
    out.put("},\"sort\":");
    out.putDecimal(number * kSortStep);
    out.put("}");
}

void appendFoundry(TextBuffer &out, const Document &document)
{
    const Profile &profile = document.profile;
    out.put("{\"name\":");
    appendJsonString(out, document.town.name);
    out.put(",\"pages\":[");

    // Each page's HTML on one line: a journal needs no line breaks in it.
    TextBuffer html;
    appendNotesParagraph(html, document.town.notes, "");
    appendFiguresTable(html, profile, "");
    appendRemakeParagraphs(html, document.town.link, document.site, "");
    appendFoundryPage(out, "Overview", html.view(), 1);

    html.clear();
    appendRacesTable(html, profile, "");
    appendFoundryPage(out, "Races", html.view(), 2);

    html.clear();
    appendRosterTable(html, profile, "");
    appendFoundryPage(out, "Classes", html.view(), 3);

    if (document.rolls) {
        html.clear();
        appendDiceList(html, *document.rolls, "");
        appendFoundryPage(out, "Dice", html.view(), 4);
    }

    out.put("],");
    appendFlags(out, document.town.link);
    out.put(",\"_stats\":{\"coreVersion\":");
    appendJsonString(out, kFoundryCoreVersion);
    out.put("}}");
    out.put(document.eol);
}

} // namespace quillmere::formats
