/*
 * Turns a link into an address, a command line, a file name and a titled town, each built up in a
 * TextBuffer.
 */
#include "quillmere/formats/town.h"

#include <quillmere/formats/linkparameters.h>

namespace quillmere::formats {

void appendLinkAddress(TextBuffer &out, std::string_view site, const Link &link)
{
    out.put(site);
    out.put("?");
    appendLinkQuery(out, link);
}

void appendLinkCommand(TextBuffer &out, const Link &link)
{
    out.put(kCommandName);
    for (const LinkParameter &parameter : kLinkParameters) {
        out.put(" ");
        out.put(parameter.option);
        out.put(" ");
        out.putDecimal(valueOf(link, parameter));
    }
}

// Seed 7, n 2 and extension "md" give "quillmere-7-2.md"; townFileNames relies on the dot and
// extension coming last.
std::string fileNameOf(const Link &link, std::string_view extension)
{
    TextBuffer name;
    name.put("quillmere-");
    name.putDecimal(link.seed);
    name.put("-");
    name.putDecimal(link.n);
    name.put(".");
    name.put(extension);
    return name.str();
}

// Size "Hamlet" and seed 7 give "Hamlet 7", with empty notes.
Town townOf(std::string_view size, const Link &link)
{
    TextBuffer name;
    name.put(size);
    name.put(" ");
    name.putDecimal(link.seed);
    return {name.str(), {}, link};
}

} // namespace quillmere::formats
