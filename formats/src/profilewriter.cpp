#include "quillmere/formats/profilewriter.h"

#include "document.h"
#include "foundry.h"
#include "htmlpage.h"
#include "json.h"
#include "markdown.h"
#include "note.h"
#include "svg.h"

#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/profiletext.h>

namespace quillmere::formats {

ProfileWriter::ProfileWriter(Format chosen, std::string_view lineEnd, std::string_view site)
    : format(chosen)
    , eol(lineEnd)
    , address(site)
{}

void ProfileWriter::append(TextBuffer &out, const Profile &profile, const Town &town,
                           const std::vector<DieRoll> *rolls)
{
    if (first)
        appendHeader(out);
    else
        appendSeparator(out);
    first = false;
    // A document names the town by its title, so a blank name is never written.
    const Town named =
        formatRow(format).document ? Town{townTitle(town), town.notes, town.link} : Town{};
    const Document document{profile, rolls, named, address, eol};
    switch (format) {
    case Format::Text:
        writeProfileText(out, profile, eol);
        out.put(eol);
        if (rolls) {
            out.put(eol);
            appendExplainedRolls(out, *rolls, eol);
        }
        break;
    case Format::Json:
        appendJson(out, profile, rolls);
        out.put(eol);
        break;
    case Format::Markdown:
        appendMarkdown(out, profile, rolls, eol);
        break;
    case Format::Foundry:
        appendFoundry(out, document);
        break;
    case Format::Note:
        appendNote(out, document);
        break;
    case Format::Svg:
        appendSvg(out, profile, named.name, "", eol);
        break;
    case Format::Html:
        appendHtmlPage(out, document);
        break;
    }
}

// No format has a header line yet: one that has writes it here.
void ProfileWriter::appendHeader(TextBuffer &) const
{}

void ProfileWriter::appendSeparator(TextBuffer &out) const
{
    // A blank line between the profiles of a stream; JSON Lines need none.
    if (format != Format::Json)
        out.put(eol);
}

} // namespace quillmere::formats
