#include "quillmere/formats/people.h"

#include "invisible.h"
#include "peopledocs.h"

#include <quillmere/formats/escape.h>
#include <quillmere/formats/linkparameters.h>

#include <string>

namespace quillmere::formats {

Names namesFor(const Profile &profile, const Link &link)
{
    return nameProfile(profile, link.seed, link.n, link.request);
}

void namesFor(Names &names, const Profile &profile, const Link &link)
{
    nameProfile(names, profile, link.seed, link.n, link.request);
}

std::string_view nameOf(const Town &town, const Profile &profile, const Names &names)
{
    if (showsNothing(town.name) || town.name == townOf(profile.size, town.link).name)
        return names.town;
    return town.name;
}

std::string townTitle(const Town &town)
{
    // townOf's default name ends with the seed: any other name that shows
    // something is the game master's own.
    const std::string seed = std::to_string(town.link.seed);
    const std::string_view name = town.name;
    if (!showsNothing(name) &&
        !(name.ends_with(seed) && name.substr(0, name.size() - seed.size()).ends_with(' ')))
        return town.name;
    const Profile profile = profileOf(town.link);
    return std::string(nameOf(town, profile, namesFor(profile, town.link)));
}

std::string_view roleOf(const Person &person)
{
    return person.sheriff ? std::string_view("Sheriff") : classRow(person.characterClass).name;
}

void appendPersonSummary(TextBuffer &out, const Person &person)
{
    out.put(person.name);
    out.put(", ");
    out.put(personOf(person.race));
    out.put(" ");
    out.put(classRow(person.characterClass).name);
    out.put(" lvl-");
    out.putDecimal(person.level);
}

void appendPeopleText(TextBuffer &out, const Names &names, std::string_view eol)
{
    out.put("Town Name: ");
    out.put(names.town);
    out.put(eol);
    out.put("Notable People:");
    out.put(eol);
    for (const Person &person : names.people) {
        appendPersonSummary(out, person);
        if (person.sheriff)
            out.put(", Sheriff");
        out.put(eol);
    }
}

void appendPeopleMarkdown(TextBuffer &out, const Names &names, std::string_view eol)
{
    out.put(eol);
    out.put("### People of ");
    out.put(names.town);
    out.put(eol);
    out.put(eol);
    for (const Person &person : names.people) {
        out.put("- ");
        out.put(roleOf(person));
        out.put(": ");
        appendPersonSummary(out, person);
        out.put(eol);
    }
}

// Names are letters, spaces, hyphens and apostrophes (the engine's sweep of
// 100,000 links holds it to that), and races and classes the tables' plain
// names: none needs a JSON escape, so all are written as they are, which
// took the people's JSON from half of --people's cost to a fifth.
void appendPeopleJson(TextBuffer &out, const Names &names)
{
    out.put(",\"name\":\"");
    out.put(names.town);
    out.put("\",\"people\":[");
    // A person's line in one claim of the buffer: 62 bytes of its own and
    // its name, race, class and level.
    constexpr std::size_t kRoom =
        80 + kMaxNameLength + kLongestRace + kLongestClass + kMaxNumberLength;
    for (const Person &person : names.people) {
        char *p = out.claim(kRoom);
        p = writeText(p, &person == names.people.data() ? "{\"name\":\"" : ",{\"name\":\"");
        p = writeText(p, person.name);
        p = writeText(p, "\",\"race\":\"");
        p = writeText(p, personOf(person.race));
        p = writeText(p, "\",\"class\":\"");
        p = writeText(p, classRow(person.characterClass).name);
        p = writeText(p, "\",\"level\":");
        p = writeDecimal(p, person.level);
        p = writeText(p, person.sheriff ? ",\"sheriff\":true}" : ",\"sheriff\":false}");
        out.commit(p);
    }
    out.put("]");
}

} // namespace quillmere::formats
