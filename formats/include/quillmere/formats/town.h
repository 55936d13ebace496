#pragma once

#include <quillmere/formats/link.h>
#include <quillmere/textbuffer.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::formats {

// A profile as a game master keeps it: the link that makes it, with the
// name and notes given to it.
struct Town
{
    std::string name;
    std::string notes;
    Link link;

    friend bool operator==(const Town &, const Town &) = default;
};

// The program that makes a profile again from its link.
inline constexpr std::string_view kCommandName = "quillmere-cli";

// The web page's address of the profile: site, then "?" and the query.
void appendLinkAddress(TextBuffer &out, std::string_view site, const Link &link);

// "quillmere-cli --seed 7 --count 2 --size 5 --population 0 --alignment 0
// --power-center 0 --mix 0", whose last profile is the link's.
void appendLinkCommand(TextBuffer &out, const Link &link);

// "quillmere-SEED-N.EXT": the file a document of the link's profile is saved
// as, by the web page's downloads and the command line's --output-dir.
std::string fileNameOf(const Link &link, std::string_view extension);

// The n-th profile of a run as a town, named by its size and the run's
// seed ("Large Town 1712345678") until a game master names it, no notes.
Town townOf(std::string_view size, const Link &link);

} // namespace quillmere::formats
