#include "quillmere/formats/town.h"

#include <quillmere/choices.h>

namespace quillmere::formats {

std::array<LinkParameter, 7> linkParameters(const Link &link)
{
    const GenerationRequest &request = link.request;
    const auto chosen = [&request](ChoiceKind kind) {
        const Choice &named = choice(kind);
        return LinkParameter{named.param, named.option, request.*named.field};
    };
    return {{
        {"seed", "--seed", link.seed},
        {"n", "--count", link.n},
        chosen(ChoiceKind::Size),
        {kPopulationChoice.param, kPopulationChoice.option, request.nPopulation},
        chosen(ChoiceKind::Alignment),
        chosen(ChoiceKind::PowerCenter),
        chosen(ChoiceKind::RacialMix),
    }};
}

void appendLinkQuery(TextBuffer &out, const Link &link, std::string_view separator)
{
    bool first = true;
    for (const LinkParameter &parameter : linkParameters(link)) {
        if (!first)
            out.put(separator);
        first = false;
        out.put(parameter.name);
        out.put("=");
        out.putDecimal(parameter.value);
    }
}

void appendLinkAddress(TextBuffer &out, std::string_view site, const Link &link)
{
    out.put(site);
    out.put("?");
    appendLinkQuery(out, link);
}

void appendLinkCommand(TextBuffer &out, const Link &link)
{
    out.put(kCommandName);
    for (const LinkParameter &parameter : linkParameters(link)) {
        out.put(" ");
        out.put(parameter.option);
        out.put(" ");
        out.putDecimal(parameter.value);
    }
}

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

Town townOf(std::string_view size, const Link &link)
{
    TextBuffer name;
    name.put(size);
    name.put(" ");
    name.putDecimal(link.seed);
    return {name.str(), {}, link};
}

} // namespace quillmere::formats
