#include "quillmere/formats/profilewriter.h"

#include "document.h"
#include "foundry.h"
#include "htmlpage.h"
#include "json.h"
#include "markdown.h"
#include "note.h"
#include "svg.h"

#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/townsfile.h>
#include <quillmere/profiletext.h>

namespace quillmere::formats {

ProfileWriter::ProfileWriter(Format chosen, std::string_view lineEnd, std::string_view site,
                             bool people)
    : format(chosen)
    , eol(lineEnd)
    , address(site)
    , withPeople(people)
{}

void ProfileWriter::append(TextBuffer &out, const Profile &profile, const Town &town,
                           const std::vector<DieRoll> *rolls)
{
    if (first)
        appendHeader(out);
    else
        appendSeparator(out);
    first = false;
    // A document always has the names, and goes by the town's name unless
    // a game master has given it one of their own.
    // The picture shows the town's name alone, which is drawn without the people.
    const bool isDocument = formatRow(format).document;
    const Names *named = nullptr;
    if (format == Format::Svg) {
        names.town = townNameOf(town.link.seed, town.link.n, town.link.request);
        names.people.clear();
        named = &names;
    } else if (withPeople || isDocument) {
        namesFor(names, profile, town.link);
        named = &names;
    }
    const Town titled = isDocument
                            ? Town{std::string(nameOf(town, profile, names)), town.notes, town.link}
                            : Town{};
    const Document document{profile, rolls, isDocument ? titled : town, address, eol, named};
    switch (format) {
    case Format::Text:
        writeProfileText(out, profile, eol);
        out.put(eol);
        if (named) {
            out.put(eol);
            appendPeopleText(out, *named, eol);
        }
        if (rolls) {
            out.put(eol);
            appendExplainedRolls(out, *rolls, eol);
        }
        break;
    case Format::Json:
        appendJson(out, profile, rolls, named);
        out.put(eol);
        break;
    case Format::Markdown:
        appendMarkdown(out, profile, rolls, eol, named);
        break;
    case Format::Foundry:
        appendFoundry(out, document);
        break;
    case Format::Note:
        appendNote(out, document);
        break;
    case Format::Svg:
        appendSvg(out, profile, titled.name, "", eol);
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
