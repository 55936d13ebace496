#pragma once

#include <quillmere/dieroll.h>
#include <quillmere/formats/format.h>
#include <quillmere/formats/town.h>
#include <quillmere/names.h>
#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <string_view>
#include <vector>

namespace quillmere::formats {

// Lays out profiles in one format. A stream format (a row of kFormats
// without document) writes them one after another as a run of the command
// line does: its header first, where it has one, then each profile, with
// its separator between two. A document format writes one profile, as a
// file of its own holds it, so a document takes a fresh writer each.
class ProfileWriter
{
public:
    // Every line ends with lineEnd: "\n" or "\r\n". site is the address of
    // the web edition, which a document's link to its profile opens.
    // With people, a stream format adds the town's name and its notable
    // people to each profile (documents always carry them).
    ProfileWriter(Format chosen, std::string_view lineEnd, std::string_view site = "",
                  bool people = false);

    // town is the profile's name, notes and link, which documents write;
    // rolls, when given, are the dice the profile drew, to be explained.
    void append(TextBuffer &out, const Profile &profile, const Town &town,
                const std::vector<DieRoll> *rolls = nullptr);

    // What append writes before the first profile, and between two.
    void appendHeader(TextBuffer &out) const;
    void appendSeparator(TextBuffer &out) const;

private:
    Format format;
    std::string_view eol;
    std::string_view address;
    bool withPeople;
    bool first = true;
    Names names; // drawn again for each profile, in the same room
};

} // namespace quillmere::formats
