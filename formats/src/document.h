#pragma once

#include <quillmere/dieroll.h>
#include <quillmere/formats/town.h>
#include <quillmere/names.h>
#include <quillmere/profile.h>

#include <string_view>
#include <vector>

namespace quillmere::formats {

// What a document is written from: the profile, the town it is (its name,
// notes and link), the address of the web edition the link opens, the line
// ending, and the names of the town and its people.
struct Document
{
    const Profile &profile;
    const std::vector<DieRoll> *rolls; // the dice to explain, or none
    const Town &town;
    std::string_view site;
    std::string_view eol;
    const Names *names = nullptr; // the town's and its people's; every document has them
};

} // namespace quillmere::formats
