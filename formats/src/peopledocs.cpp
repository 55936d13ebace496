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
    for (const Person &person : names.people) {
        out.put("<tr><th scope=\"row\">");
        out.put(roleOf(person));
        out.put("</th><td>");
        appendMarkup(out, person.name);
        out.put("</td><td>");
        out.put(personOf(person.race));
        out.put("</td><td>");
        out.put(classRow(person.characterClass).name);
        out.put("</td><td>");
        out.putDecimal(person.level);
        out.put("</td></tr>");
        out.put(eol);
    }
    out.put("</tbody></table>");
    out.put(eol);
}

void appendPeopleSection(TextBuffer &out, const Names &names)
{
    out.put("<h2>People</h2>");
    appendPeopleTable(out, names, "");
}

void appendNotePeopleKey(TextBuffer &out, const Names &names, std::string_view eol)
{
    out.put("people: [");
    for (const Person &person : names.people) {
        if (&person != names.people.data())
            out.put(", ");
        appendYamlString(out, person.name);
    }
    out.put("]");
    out.put(eol);
}

} // namespace quillmere::formats
