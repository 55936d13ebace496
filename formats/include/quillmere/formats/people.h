#pragma once

#include <quillmere/formats/town.h>
#include <quillmere/names.h>
#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <string_view>

namespace quillmere::formats {

// The names of the profile link makes.
Names namesFor(const Profile &profile, const Link &link);
// The same, into names, keeping their room.
void namesFor(Names &names, const Profile &profile, const Link &link);

// The name a town goes by in a document: its own once a game master has
// given it one, else (blank, or still townOf's default) the town's name.
std::string_view nameOf(const Town &town, const Profile &profile, const Names &names);

// The same for a town whose profile is not at hand, as a list of kept towns
// shows it: the profile is made only when the name may need it.
std::string townTitle(const Town &town);

// The heading a person goes under: "Sheriff", or their class's name.
std::string_view roleOf(const Person &person);

// "Garen Stonebourne, Human Warrior lvl-3": a person as every format reads.
void appendPersonSummary(TextBuffer &out, const Person &person);

// --people in the stream formats: the town's name and its notable people
// after the profile.
void appendPeopleText(TextBuffer &out, const Names &names, std::string_view eol);
void appendPeopleMarkdown(TextBuffer &out, const Names &names, std::string_view eol);
// The members ,"name":...,"people":[...] of a JSON profile.
void appendPeopleJson(TextBuffer &out, const Names &names);

} // namespace quillmere::formats
