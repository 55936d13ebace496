/*
 * Writes the notable people in two forms: an HTML table, alone or under a heading, and a YAML list
 * of their names for a note's front matter. Both keep the order of names.people.
 */
#include "peopledocs.h"

#include <quillmere/formats/escape.h>
#include <quillmere/formats/people.h>

namespace quillmere::formats {

void appendPeopleTable(TextBuffer &out, const Names &names, std::string_view eol)
{
    out.put("<table class=\"people\"><thead><tr><th scope=\"col\">Role</th>"
            "<th scope=\"col\">Name</th><th scope=\"col\">Race</th><th scope=\"col\">Class</th>"
            "<th scope=\"col\">Level</th></tr></thead><tbody>");
    out.put(eol);
    // A row in one claim of the buffer: 66 bytes of its own, the line end,
    // and its role, name (at worst six bytes a letter), race, class and level.
    static_assert(std::string_view("Sheriff").size() <= kLongestClass);
    // The row is written through a bare pointer, so this sum must cover its longest case: 80
    // leaves 14 bytes beyond the fixed 66. kLongestClass counts twice, for the role and for the
    // class. Any cell added below needs its room added here.
    const std::size_t room = 80 + eol.size() + kLongestClass + 6 * kMaxNameLength + kLongestRace +
                             kLongestClass + kMaxNumberLength;
    for (const Person &person : names.people) {
        char *p = out.claim(room);
        p = writeText(p, "<tr><th scope=\"row\">");
        p = writeText(p, roleOf(person));
        p = writeText(p, "</th><td>");
        // Only the name is escaped; the other texts come from fixed tables or are "Sheriff".
        p = writeMarkup(p, person.name);
        p = writeText(p, "</td><td>");
        p = writeText(p, personOf(person.race));
        p = writeText(p, "</td><td>");
        p = writeText(p, classRow(person.characterClass).name);
        p = writeText(p, "</td><td>");
        p = writeDecimal(p, person.level);
        p = writeText(p, "</td></tr>");
        p = writeText(p, eol);
        out.commit(p);
    }
    out.put("</tbody></table>");
    out.put(eol);
}

void appendPeopleSection(TextBuffer &out, const Names &names)
{
    out.put("<h2>People</h2>");
    // The empty line end puts the whole table on one line.
    appendPeopleTable(out, names, "");
}

void appendNotePeopleKey(TextBuffer &out, const Names &names, std::string_view eol)
{
    out.put("people: [");
    for (const Person &person : names.people) {
        // Comparing addresses finds the first person, who takes no comma. With no people the
        // result is "people: []".
        if (&person != names.people.data())
            out.put(", ");
        appendYamlString(out, person.name);
    }
    out.put("]");
    out.put(eol);
}

} // namespace quillmere::formats
