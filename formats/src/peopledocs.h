#pragma once

// A town's notable people as the documents write them: each writer calls
// one of these in one line, beside its own parts.
#include <quillmere/names.h>
#include <quillmere/textbuffer.h>

#include <string_view>

namespace quillmere::formats {

// Role, name, race, class and level as an HTML table, for the printable page
// and the Foundry journal's pages.
void appendPeopleTable(TextBuffer &out, const Names &names, std::string_view eol);

// A town book page's "People" heading and table.
void appendPeopleSection(TextBuffer &out, const Names &names);

// The note's front matter line "people: [...]", the names alone, for
// Dataview to list and link.
void appendNotePeopleKey(TextBuffer &out, const Names &names, std::string_view eol);

} // namespace quillmere::formats
