/*
 * Turns a profile, its dice, its notes and its link into HTML fragments, each appended to the
 * caller's buffer with no state kept between calls. The tables' values are built in a scratch
 * buffer and written unescaped, while dice texts, notes and the site's address pass through
 * appendMarkup. The roster and the notes write nothing at all when they are empty, so a caller
 * needs no check of its own.
 */
#include "profilehtml.h"

#include "figures.h"
#include "plainnames.h"

#include <quillmere/choices.h>
#include <quillmere/formats/escape.h>
#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/linkparameters.h>

namespace quillmere::formats {

namespace {

// A link's query and its command line are these words and digits: plain
// markup, written as they are.
static_assert([] {
    // Checked while compiling: a choice whose parameter or option would need escaping stops the
    // build instead of spoiling a link.
    for (const Choice &named : kChoices) {
        if (!isPlainMarkup(named.param) || !isPlainMarkup(named.option))
            return false;
    }
    return isPlainMarkup(kPopulationChoice.param) && isPlainMarkup(kPopulationChoice.option) &&
           isPlainMarkup(kCommandName);
}());

// <th scope="row">label</th><td>value</td> as a row. Both are made of the
// rule tables' names (plainnames.h), digits and the writer's own words.
void appendRow(TextBuffer &out, std::string_view label, std::string_view value,
               std::string_view eol)
{
    out.put("<tr><th scope=\"row\">");
    out.put(label);
    out.put("</th><td>");
    out.put(value);
    out.put("</td></tr>");
    out.put(eol);
}

// The digits live in a local buffer, which outlasts the view that appendRow copies from.
void appendCountRow(TextBuffer &out, std::string_view label, std::int64_t count,
                    std::string_view eol)
{
    TextBuffer value;
    value.putGrouped(count);
    appendRow(out, label, value.view(), eol);
}

} // namespace

void appendFiguresTable(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    out.put("<table class=\"figures\"><tbody>");
    out.put(eol);
    appendRow(out, "Size", profile.size, eol);
    appendCountRow(out, "Population", profile.population, eol);
    // One buffer serves every row below, so it is cleared before each value; without that a row
    // would repeat the values of the rows above it.
    TextBuffer value;
    for (const Figure &figure : figuresOf(profile)) {
        value.clear();
        appendFigureValue(value, figure);
        appendRow(out, figure.label, value.view(), eol);
    }
    value.clear();
    appendSheriff(value, profile, "None");
    appendRow(out, "Sheriff", value.view(), eol);
    out.put("</tbody></table>");
    out.put(eol);
}

void appendRacesTable(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    out.put("<table class=\"races\"><thead><tr><th scope=\"col\">Race</th>"
            "<th scope=\"col\">Count</th></tr></thead><tbody>");
    out.put(eol);
    // Names and counts share the race's index, and a race with a count of 0 still gets its row.
    for (std::size_t i = 0; i < kRaceCount; ++i)
        appendCountRow(out, kRaceNames[i], profile.races[i], eol);
    out.put("</tbody></table>");
    out.put(eol);
}

void appendRosterTable(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    const HeldLevels held = heldLevels(profile);
    const std::size_t levelCount = held.count;
    const auto &levels = held.levels;
    // Leaves before the first tag, so that no table with an empty level heading is written.
    if (levelCount == 0)
        return;

    // The class heading spans both header rows, so the second row holds levels alone. Levels 5, 3
    // and 1 give a colspan of 3, then the cells 5, 3, 1.
    out.put("<table class=\"roster\"><thead><tr><th scope=\"col\" rowspan=\"2\">Class</th>"
            "<th scope=\"colgroup\" colspan=\"");
    out.putDecimal(static_cast<std::int64_t>(levelCount));
    out.put("\">Inhabitants at level</th></tr>");
    out.put(eol);
    out.put("<tr>");
    for (std::size_t i = 0; i < levelCount; ++i) {
        out.put("<th scope=\"col\">");
        out.putDecimal(levels[i]);
        out.put("</th>");
    }
    out.put("</tr></thead><tbody>");
    out.put(eol);
    for (std::size_t c = 0; c < kClassCount; ++c) {
        // The same index picks the class and its row in kClasses, so the two must keep one order.
        const auto characterClass = static_cast<CharacterClass>(c);
        if (!profile.hasMembers(characterClass))
            continue;
        out.put("<tr><th scope=\"row\">");
        out.put(kClasses[c].name);
        out.put("</th>");
        for (std::size_t i = 0; i < levelCount; ++i) {
            // <td>12</td>, or <td></td>, in one go: a roster is mostly these.
            char *p = writeText(out.claim(kMaxNumberLength + 9), "<td>");
            // A level without members still gets its cell, left empty, or the later counts would
            // slide under the wrong level. The 9 claimed beyond the number are 4 characters for
            // the opening tag and 5 for the closing one.
            if (const auto n = profile.count(characterClass, levels[i]); n > 0)
                p = writeGrouped(p, n);
            out.commit(writeText(p, "</td>"));
        }
        out.put("</tr>");
        out.put(eol);
    }
    out.put("</tbody></table>");
    out.put(eol);
}

void appendDiceList(TextBuffer &out, const std::vector<DieRoll> &rolls, std::string_view eol)
{
    out.put("<ol class=\"dice\">");
    out.put(eol);
    TextBuffer result;
    for (const DieRoll &roll : rolls) {
        out.put("<li>");
        appendMarkup(out, roll.purpose);
        out.put(": ");
        result.clear();
        appendRollResult(result, roll);
        // The result is put together apart from the output so that it can be escaped as a whole.
        appendMarkup(out, result.view());
        out.put("</li>");
        out.put(eol);
    }
    out.put("</ol>");
    out.put(eol);
}

void appendNotesParagraph(TextBuffer &out, std::string_view notes, std::string_view eol)
{
    if (notes.empty())
        return;
    out.put("<p class=\"notes\">");
    for (std::size_t start = 0;;) {
        std::size_t end = notes.find('\n', start);
        // On the last line end is npos, and substr cuts the oversized length to what is left.
        // "a\r\nb" gives "a", a break, then "b"; notes ending in a line feed end with a break and
        // an empty line.
        std::string_view line = notes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Escaped line by line, so that the breaks put between the lines stay markup.
        appendMarkup(out, line);
        if (end == std::string_view::npos)
            break;
        // No eol after it: the notes keep their blanks (white-space:
        // pre-wrap), where a line break in the source would show too.
        out.put("<br>");
        start = end + 1;
    }
    out.put("</p>");
    out.put(eol);
}

void appendRemakeParagraphs(TextBuffer &out, const Link &link, std::string_view site,
                            std::string_view eol)
{
    // The address: the site escaped, the query made of plain names and
    // digits with &amp; between, written twice; then the command, plain too.
    TextBuffer address;
    appendMarkup(address, site);
    address.put("?");
    // The separators come escaped already, so the finished address is put as it is: a second pass
    // through appendMarkup would escape them twice.
    appendLinkQuery(address, link, "&amp;");
    out.put("<p class=\"remake\">Seed ");
    out.putDecimal(link.seed);
    out.put(", profile ");
    out.putDecimal(link.n);
    out.put(": <a href=\"");
    out.put(address.view());
    out.put("\">");
    out.put(address.view());
    out.put("</a></p>");
    out.put(eol);
    out.put("<p class=\"remake\">The last profile of <code>");
    appendLinkCommand(out, link);
    out.put("</code></p>");
    out.put(eol);
}

} // namespace quillmere::formats
