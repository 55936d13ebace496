#pragma once

#include <quillmere/choices.h>
#include <quillmere/formats/link.h>
#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace quillmere::formats {

// A link replays its n presses when it opens: this many take the page about
// a fifth of a second, far more presses than one sitting makes.
inline constexpr std::uint32_t kMaxPresses = 10000;

// One of a link's seven parameters: its name in the query, the option of
// quillmere-cli that takes the same value, the whole numbers it takes, and
// the field of the link it fills (seed or n, or a choice).
struct LinkParameter
{
    std::string_view name;   // in a link: "seed", "pop"
    std::string_view option; // on the command line: "--seed", "--population"
    std::int64_t minimum;
    std::int64_t maximum;
    std::uint32_t Link::*linkField = nullptr;
    std::int32_t GenerationRequest::*requestField = nullptr;
};

constexpr LinkParameter choiceParameter(ChoiceKind kind)
{
    const Choice &row = choice(kind);
    return {row.param, row.option, 0, row.maxCode(), nullptr, row.field};
}

// In the order a link writes them: seed=7&n=2&size=5&pop=0&align=0&power=0&mix=0.
// A population from 1 to the least the engine takes is in range but refused.
inline constexpr std::array<LinkParameter, 7> kLinkParameters{{
    {"seed", "--seed", 0, UINT32_MAX, &Link::seed},
    {"n", "--count", 1, kMaxPresses, &Link::n},
    choiceParameter(ChoiceKind::Size),
    {kPopulationChoice.param, kPopulationChoice.option, 0, kPopulationChoice.maximum, nullptr,
     &GenerationRequest::nPopulation},
    choiceParameter(ChoiceKind::Alignment),
    choiceParameter(ChoiceKind::PowerCenter),
    choiceParameter(ChoiceKind::RacialMix),
}};

std::int64_t valueOf(const Link &link, const LinkParameter &parameter);

// Sets the parameter when the link takes this value for it: in its range
// and, for the population, one the engine does not refuse. Returns whether
// it did.
bool setValue(Link &link, const LinkParameter &parameter, std::int64_t value);

// "seed=7&n=2&size=5&pop=0&align=0&power=0&mix=0": what follows the page's
// address and "?" in the link; in markup, where & is "&amp;", with that as
// separator.
void appendLinkQuery(TextBuffer &out, const Link &link, std::string_view separator = "&");

// The profile the link makes: the n-th press of its request from its seed.
// The link's values must be ones setValue takes.
Profile profileOf(const Link &link);

} // namespace quillmere::formats
