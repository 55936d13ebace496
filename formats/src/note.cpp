/*
 * Writes a settlement as a note: a YAML block between two "---" lines, then the Markdown of the
 * same profile, rolls and names. Free text goes through appendYamlString and numbers are written
 * bare, so that a YAML parser reads them as numbers. The link's parameters come from the same
 * table that the query is built from, so a new row there also appears here.
 */
#include "note.h"

#include "markdown.h"
#include "peopledocs.h"

#include <quillmere/formats/escape.h>
#include <quillmere/formats/linkparameters.h>

#include <algorithm>
#include <iterator>

namespace quillmere::formats {

namespace {

// The plain words a YAML 1.1 parser reads as a boolean or null rather than
// as text: a key among them would come back as true, false or null.
constexpr std::string_view kYaml11Words[] = {
    "y",  "Y",    "yes",  "Yes",  "YES",   "n",     "N",     "no", "No",
    "NO", "true", "True", "TRUE", "false", "False", "FALSE", "on", "On",
    "ON", "off",  "Off",  "OFF",  "null",  "Null",  "NULL",  "~"};

void appendKey(TextBuffer &out, std::string_view key)
{
    // The match is exact and takes in the case: "n" goes through appendYamlString, while "seed" is
    // written as it stands. Any key passed here must therefore be plain YAML apart from these
    // words.
    if (std::find(std::begin(kYaml11Words), std::end(kYaml11Words), key) != std::end(kYaml11Words))
        appendYamlString(out, key);
    else
        out.put(key);
    // The space belongs to the syntax: YAML would read an unquoted "seed:5" as one piece of text.
    out.put(": ");
}

void appendText(TextBuffer &out, std::string_view key, std::string_view value, std::string_view eol)
{
    appendKey(out, key);
    appendYamlString(out, value);
    out.put(eol);
}

void appendNumber(TextBuffer &out, std::string_view key, std::int64_t value, std::string_view eol)
{
    appendKey(out, key);
    out.putDecimal(value);
    out.put(eol);
}

} // namespace

void appendNote(TextBuffer &out, const Document &document)
{
    const Profile &profile = document.profile;
    const Town &town = document.town;
    const std::string_view eol = document.eol;
    // Front matter counts only when its "---" is the first line of the note, so out should hold
    // nothing before this call.
    out.put("---");
    out.put(eol);
    out.put("tags: [settlement]");
    out.put(eol);
    out.put("aliases: [");
    appendYamlString(out, town.name);
    out.put("]");
    out.put(eol);
    appendText(out, "size", profile.size, eol);
    appendNumber(out, "population", profile.population, eol);
    appendText(out, "powerCenter", profile.powerCenter, eol);
    appendText(out, "alignment", profile.alignment, eol);
    appendText(out, "racialMix", profile.racialMix, eol);
    appendNumber(out, "gpLimit", profile.goldPieceLimit, eol);
    appendNumber(out, "readyCash", profile.readyCash, eol);
    appendNumber(out, "guards", profile.guards, eol);
    appendNumber(out, "militia", profile.militia, eol);
    // The key is written either way, so every note has the field: the class name, a space and the
    // level as one text, or a bare null, which YAML reads as no value rather than as a word.
    if (profile.sheriff) {
        TextBuffer sheriff;
        sheriff.put(classRow(profile.sheriff->characterClass).name);
        sheriff.put(" ");
        sheriff.putDecimal(profile.sheriff->level);
        appendText(out, "sheriff", sheriff.view(), eol);
    } else {
        out.put("sheriff: null");
        out.put(eol);
    }
    appendNumber(out, "seed", town.link.seed, eol);
    // The seven as a mapping: "size" is the size's name above.
    out.put("link: {");
    // The separator goes before each entry but the first, which leaves no comma before the closing
    // brace.
    bool first = true;
    for (const LinkParameter &parameter : kLinkParameters) {
        out.put(first ? "" : ", ");
        first = false;
        appendKey(out, parameter.name);
        out.putDecimal(valueOf(town.link, parameter));
    }
    out.put("}");
    out.put(eol);
    // The address is built in a buffer of its own because it has to be escaped as one whole value.
    TextBuffer address;
    appendLinkAddress(address, document.site, town.link);
    appendText(out, "url", address.view(), eol);
    if (!town.notes.empty())
        appendText(out, "notes", town.notes, eol);
    // The names are dereferenced here, so a note needs document.names to be set. The rolls may be
    // null, which leaves the dice out of the Markdown below.
    appendNotePeopleKey(out, *document.names, eol);
    out.put("---");
    out.put(eol);
    appendMarkdown(out, profile, document.rolls, eol, document.names);
}

} // namespace quillmere::formats
