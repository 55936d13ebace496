#pragma once

// A town's notable people as the documents write them: each writer calls
// one of these in one line, beside its own parts.
#include <quillmere/names.h>
#include <quillmere/nametables.h>
#include <quillmere/ruletables.h>
#include <quillmere/textbuffer.h>

#include <algorithm>
#include <string_view>

namespace quillmere::formats {

// The longest words of the tables that a person's line holds, for its room
// in the buffer: one of a race ("Half-Orc"), a class's name.
inline constexpr std::size_t kLongestRace = [] {
    std::size_t most = 0;
    for (const names::RaceNames &row : names::kRaceNameParts)
        most = std::max(most, row.person.size());
    return most;
}();
inline constexpr std::size_t kLongestClass = [] {
    std::size_t most = 0;
    for (const ClassRow &row : kClasses)
        most = std::max(most, row.name.size());
    return most;
}();

// Role, name, race, class and level as an HTML table, for the printable page
// and the Foundry journal's pages.
void appendPeopleTable(TextBuffer &out, const Names &names, std::string_view eol);

// A town book page's "People" heading and table.
void appendPeopleSection(TextBuffer &out, const Names &names);

// The note's front matter line "people: [...]", the names alone, for
// Dataview to list and link.
void appendNotePeopleKey(TextBuffer &out, const Names &names, std::string_view eol);

} // namespace quillmere::formats
