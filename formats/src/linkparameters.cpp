/*
 * Reads and sets a link's parameters through table rows, each pointing at a field of the link
 * itself or at one of its generation request, and rebuilds the profile that a link stands for.
 */
#include "quillmere/formats/linkparameters.h"

#include <quillmere/generate.h>

#include <variant>

namespace quillmere::formats {

std::int64_t valueOf(const Link &link, const LinkParameter &parameter)
{
    return parameter.linkField ? std::int64_t{link.*parameter.linkField}
                               : std::int64_t{link.request.*parameter.requestField};
}

bool setValue(Link &link, const LinkParameter &parameter, std::int64_t value)
{
    // The range is checked while the value still has 64 bits, before the casts below narrow it.
    if (value < parameter.minimum || value > parameter.maximum)
        return false;
    if (parameter.linkField) {
        link.*parameter.linkField = static_cast<std::uint32_t>(value);
        return true;
    }
    // The change is tried on a copy, so a refused request leaves the link as it was.
    GenerationRequest request = link.request;
    request.*parameter.requestField = static_cast<std::int32_t>(value);
    if (refusalOf(request))
        return false;
    link.request = request;
    return true;
}

void appendLinkQuery(TextBuffer &out, const Link &link, std::string_view separator)
{
    bool first = true;
    for (const LinkParameter &parameter : kLinkParameters) {
        if (!first)
            out.put(separator);
        first = false;
        out.put(parameter.name);
        out.put("=");
        out.putDecimal(valueOf(link, parameter));
    }
}

Profile profileOf(const Link &link)
{
    // All n profiles draw from one source, so the earlier ones are generated only to advance it: n
    // = 3 discards two and returns the third.
    RandomSource source(link.seed);
    for (std::uint32_t i = 1; i < link.n; ++i)
        generateProfile(link.request, source);
    return std::get<Profile>(generateProfile(link.request, source));
}

} // namespace quillmere::formats
