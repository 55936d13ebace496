#pragma once

// A profile's parts as HTML, shared by the Foundry journal's pages and the
// printable page (and so by the town books built from them). Every text
// goes through appendMarkup; eol follows each row and item.
#include <quillmere/dieroll.h>
#include <quillmere/formats/town.h>
#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <string_view>
#include <vector>

namespace quillmere::formats {

// Size, population, power center and the rest as a table of two columns.
void appendFiguresTable(TextBuffer &out, const Profile &profile, std::string_view eol);

// Each race and its count.
void appendRacesTable(TextBuffer &out, const Profile &profile, std::string_view eol);

// Classes down, levels across (highest first, only the levels somebody
// holds); nothing when no class has anyone.
void appendRosterTable(TextBuffer &out, const Profile &profile, std::string_view eol);

// The dice in the order drawn, one item each.
void appendDiceList(TextBuffer &out, const std::vector<DieRoll> &rolls, std::string_view eol);

// A game master's notes as one paragraph, its lines kept; nothing when empty.
void appendNotesParagraph(TextBuffer &out, std::string_view notes, std::string_view eol);

// What makes the profile again: its seed and press, its link and the command.
void appendRemakeParagraphs(TextBuffer &out, const Link &link, std::string_view site,
                            std::string_view eol);

} // namespace quillmere::formats
