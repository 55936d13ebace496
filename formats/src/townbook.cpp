/*
 * Writes one town or a list of them in a chosen format, and picks a file name for each. A Town
 * holds its name, notes and link but no profile, so the writing paths here rebuild that from the
 * link with profileOf. The book and the single file share appendMarkdownTown, while the book's
 * HTML and Foundry output have writers of their own. File names are settled for the whole list at
 * once, since each depends on those before it.
 */
#include "quillmere/formats/townbook.h"

#include "document.h"
#include "foundry.h"
#include "htmlpage.h"
#include "namefolding.h"

#include <quillmere/formats/escape.h>
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/markdowntext.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/profilewriter.h>
#include <quillmere/formats/townsfile.h>

#include <algorithm>
#include <set>

namespace quillmere::formats {

namespace {

// The notes without the blank lines around them: the blanks that start or
// end their first and last lines stay, as a game master typed them.
std::string_view trimmed(std::string_view text)
{
    // For "\n\n  a\nb \n\n" first is 4 and last is 6, so start is 2 and end is 8, which leaves "
    // a\nb ".
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t lineStart = text.rfind('\n', first);
    const std::size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    const std::size_t last = text.find_last_not_of(" \t\n");
    // Without a break after the last line find gives npos, and min turns that into the end of the
    // text.
    const std::size_t end = std::min(text.find('\n', last), text.size());
    return text.substr(start, end - start);
}

// The town as documents name it: by the town's name where a game master
// has given it none of their own.
Town titled(const Town &town)
{
    const Profile profile = profileOf(town.link);
    return {std::string(nameOf(town, profile, namesFor(profile, town.link))), town.notes,
            town.link};
}

// A town book is read at the table: its Markdown always names the people.
void appendMarkdownTown(TextBuffer &out, const Town &town, std::string_view address,
                        std::string_view eol)
{
    out.put("# ");
    appendMarkdownText(out, titled(town).name, eol);
    out.put(eol);
    out.put(eol);
    if (const std::string_view notes = trimmed(town.notes); !notes.empty()) {
        appendMarkdownText(out, notes, eol);
        out.put(eol);
        out.put(eol);
    }
    out.put("Link: <");
    appendLinkAddress(out, address, town.link);
    out.put(">");
    out.put(eol);
    out.put(eol);
    // The address stays empty here because the link already stands above.
    ProfileWriter(Format::Markdown, eol, "", true).append(out, profileOf(town.link), town);
}

void appendHtmlBook(TextBuffer &out, std::span<const Town> towns, std::string_view address,
                    std::string_view eol)
{
    appendHtmlHead(out, kTownBookTitle, eol);
    // One buffer serves all towns, so it must be cleared each time or the prefixes would pile up.
    TextBuffer prefix;
    std::size_t number = 0;
    for (const Town &town : towns) {
        const Profile profile = profileOf(town.link);
        const Names names = namesFor(profile, town.link);
        const Town named{std::string(nameOf(town, profile, names)), town.notes, town.link};
        // Each town's ids its own: "town3-name", "town3-races".
        prefix.clear();
        prefix.put("town");
        prefix.putDecimal(static_cast<std::int64_t>(++number));
        prefix.put("-");
        appendHtmlTown(out, {profile, nullptr, named, address, eol, &names}, prefix.view());
    }
    appendHtmlEnd(out, eol);
}

} // namespace

// Only Text and Json heed people; Note and Svg write nothing.
void appendTownBook(TextBuffer &out, std::span<const Town> towns, Format format,
                    std::string_view address, std::string_view eol, bool people)
{
    switch (format) {
    case Format::Text:
    case Format::Json: {
        ProfileWriter writer(format, eol, "", people);
        for (const Town &town : towns)
            writer.append(out, profileOf(town.link), town);
        break;
    }
    case Format::Markdown:
        for (const Town &town : towns) {
            // town refers into the span itself, so its address equals data() for the first town
            // alone: the extra eol falls between towns.
            if (&town != towns.data())
                out.put(eol);
            appendMarkdownTown(out, town, address, eol);
        }
        break;
    case Format::Foundry:
        appendFoundryBook(out, kTownBookTitle, towns, address, eol);
        break;
    case Format::Html:
        appendHtmlBook(out, towns, address, eol);
        break;
    case Format::Note:
    case Format::Svg:
        break; // one town's each
    }
}

// Markdown gets the town as it is because appendMarkdownTown titles it itself; the other formats
// get the titled copy.
void appendTownFile(TextBuffer &out, const Town &town, Format format, std::string_view address,
                    std::string_view eol, bool people)
{
    if (format == Format::Markdown)
        appendMarkdownTown(out, town, address, eol);
    else
        ProfileWriter(format, eol, address, people).append(out, profileOf(town.link), titled(town));
}

// The names come in the order of the towns, and no two are equal once folded.
std::vector<std::string> townFileNames(std::span<const Town> towns, std::string_view extension)
{
    std::vector<std::string> names;
    std::set<std::string> taken; // folded, as Windows and macOS compare them
    for (const Town &town : towns) {
        std::string stem = fileStem(titled(town).name);
        if (stem.empty()) {
            stem = fileNameOf(town.link, extension);
            // Cuts the dot and the extension off again, as the loop below adds them:
            // "quillmere-7-2.md" becomes "quillmere-7-2".
            stem.resize(stem.size() - extension.size() - 1);
        }
        std::string name;
        // Counting starts afresh for each town: three towns with the stem "Ash" get "Ash.md", "Ash
        // 2.md" and "Ash 3.md".
        for (std::size_t number = 1;; ++number) {
            name = stem;
            if (number > 1)
                name.append(" ").append(std::to_string(number));
            name.append(".").append(extension);
            // insert reports false for a name already taken, which sends the loop on to the next
            // number.
            if (taken.insert(foldedName(name)).second)
                break;
        }
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace quillmere::formats
