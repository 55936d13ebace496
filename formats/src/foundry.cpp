/*
 * Writes Foundry journal entries as JSON, piece by piece into the output, with each page's HTML
 * first gathered in a buffer of its own and then escaped as one JSON string. A single town becomes
 * an entry with a page for each part of its profile; a book becomes an entry with a page for each
 * town. Page ids are hashed from the town's link and a page key, so nothing random enters the
 * output. The link's flags go on the entry in the first case and on each page in the second.
 */
#include "foundry.h"

#include "peopledocs.h"
#include "profilehtml.h"

#include <quillmere/formats/escape.h>
#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/townsfile.h>

#include <array>

namespace quillmere::formats {

namespace {

// Foundry's spacing of sort values (CONST.SORT_INTEGER_DENSITY).
constexpr std::int64_t kSortStep = 100000;
// CONST.JOURNAL_ENTRY_PAGE_FORMATS.HTML: Foundry converts no Markdown page
// (format 2) to HTML when an entry arrives whole by import.
constexpr int kHtmlFormat = 1;

// Our flags: the layout's version and, of one town, its seed and link.
void appendFlags(TextBuffer &out, const Link *link)
{
    out.put("\"flags\":{\"quillmere\":{\"version\":");
    out.putDecimal(kFoundryFlagsVersion);
    // Without a link two braces close quillmere and flags; with one, the end below needs a third
    // for the link object.
    if (!link) {
        out.put("}}");
        return;
    }
    out.put(",\"seed\":");
    out.putDecimal(link->seed);
    out.put(",\"link\":{");
    bool first = true;
    for (const LinkParameter &parameter : kLinkParameters) {
        out.put(first ? "\"" : ",\"");
        first = false;
        out.put(parameter.name);
        out.put("\":");
        out.putDecimal(valueOf(*link, parameter));
    }
    out.put("}}}");
}

// Closes the pages array that the caller opened, then the entry itself, so it must come last and
// nothing may follow it in the entry.
void appendEntryEnd(TextBuffer &out, const Link *link, std::string_view eol)
{
    out.put("],");
    appendFlags(out, link);
    out.put(",\"_stats\":{\"coreVersion\":");
    appendJsonString(out, kFoundryCoreVersion);
    out.put("}}");
    out.put(eol);
}

// FNV-1a, 64 bits: the same bytes give the same id on every machine.
std::uint64_t hashed(std::uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes) {
        // Whether char is signed depends on the platform; without the cast a byte above 0x7F could
        // flip the upper bits too and give another id there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3u;
    }
    return hash;
}

// SplitMix64's step: spreads the hash over each character drawn from it.
std::uint64_t mixed(std::uint64_t &state)
{
    // The state moves on by a fixed odd step at each call, so one hash yields a fresh value for
    // every character of an id.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The FNV-1a state after a link's part of its pages' ids' key: the same
// for all of a town's pages, so it is hashed once for them.
std::uint64_t linkState(const Link &link)
{
    // The comma after each value keeps neighbours apart: 1 then 23 gives "1,23,", 12 then 3 gives
    // "12,3,". The order and number of kLinkParameters are part of the key, so changing either
    // changes every page id.
    TextBuffer key;
    for (const LinkParameter &parameter : kLinkParameters) {
        key.putDecimal(valueOf(link, parameter));
        key.put(",");
    }
    return hashed(0xCBF29CE484222325u, key.view());
}

using PageId = std::array<char, kFoundryIdLength>;

PageId pageId(std::uint64_t linked, std::string_view page)
{
    // Foundry's randomID alphabet.
    constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // FNV-1a works byte by byte, so going on from the link's state gives the same hash as the
    // link's key and the page's name hashed in one run.
    std::uint64_t state = hashed(linked, page);
    PageId id{};
    for (char &c : id)
        c = kAlphabet[mixed(state) % kAlphabet.size()];
    return id;
}

} // namespace

std::string foundryPageId(const Link &link, std::string_view page)
{
    const PageId id = pageId(linkState(link), page);
    return std::string(id.data(), id.size());
}

void appendFoundryPage(TextBuffer &out, std::string_view id, std::string_view name,
                       std::string_view html, int number, const Link *link)
{
    out.put(number == 1 ? "{\"_id\":" : ",{\"_id\":");
    appendJsonString(out, id);
    out.put(",\"name\":");
    appendJsonString(out, name);
    out.put(",\"type\":\"text\",\"title\":{\"show\":true,\"level\":1},\"text\":{\"format\":");
    out.putDecimal(kHtmlFormat);
    out.put(",\"content\":");
    appendJsonString(out, html);
    out.put("},\"sort\":");
    // Page 3 gets 300000, leaving gaps between neighbouring pages.
    out.putDecimal(number * kSortStep);
    if (link) {
        out.put(",");
        appendFlags(out, link);
    }
    out.put("}");
}

void appendFoundry(TextBuffer &out, const Document &document)
{
    const Profile &profile = document.profile;
    const Link &link = document.town.link;
    out.put("{\"name\":");
    appendJsonString(out, document.town.name);
    out.put(",\"pages\":[");

    // Each page's HTML on one line: a journal needs no line breaks in it.
    TextBuffer html;
    const std::uint64_t linked = linkState(link);
    // Takes whatever html holds at the moment of the call, so each page's content must be appended
    // first and the buffer cleared before the next.
    const auto page = [&](std::string_view name, int number) {
        const PageId id = pageId(linked, name);
        appendFoundryPage(out, {id.data(), id.size()}, name, html.view(), number);
    };
    appendNotesParagraph(html, document.town.notes, "");
    appendFiguresTable(html, profile, "");
    appendRemakeParagraphs(html, document.town.link, document.site, "");
    page("Overview", 1);

    html.clear();
    appendRacesTable(html, profile, "");
    page("Races", 2);

    html.clear();
    appendRosterTable(html, profile, "");
    page("Classes", 3);

    if (document.rolls) {
        html.clear();
        appendDiceList(html, *document.rolls, "");
        page("Dice", 4);
    }
    html.clear();
    appendPeopleTable(html, *document.names, "");
    // The number moves up when there is no Dice page, so the sort values have no hole. The id does
    // not depend on it: People keeps the same id with or without dice.
    page("People", document.rolls ? 5 : 4);

    appendEntryEnd(out, &document.town.link, document.eol);
}

void appendFoundryBook(TextBuffer &out, std::string_view name, std::span<const Town> towns,
                       std::string_view site, std::string_view eol)
{
    out.put("{\"name\":");
    appendJsonString(out, name);
    out.put(",\"pages\":[");
    TextBuffer html;
    int number = 0;
    for (const Town &town : towns) {
        // Only the link, name and notes are kept with a town; its profile and names are worked out
        // again from the link.
        const Profile profile = profileOf(town.link);
        const Names names = namesFor(profile, town.link);
        html.clear();
        appendNotesParagraph(html, town.notes, "");
        appendFiguresTable(html, profile, "");
        html.put("<h2>Races</h2>");
        appendRacesTable(html, profile, "");
        html.put("<h2>Classes</h2>");
        appendRosterTable(html, profile, "");
        appendPeopleSection(html, names);
        appendRemakeParagraphs(html, town.link, site, "");
        // Keyed by kTownPage and not by the title, so a renamed town keeps its page id. The number
        // is raised before use: the first page is 1 and gets no comma before it.
        appendFoundryPage(out, foundryPageId(town.link, kTownPage), nameOf(town, profile, names),
                          html.view(), ++number, &town.link);
    }
    // No single link belongs to a whole book, so the entry's flags carry the version alone.
    appendEntryEnd(out, nullptr, eol);
}

} // namespace quillmere::formats
