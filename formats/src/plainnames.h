#pragma once

#include <quillmere/formats/escape.h>
#include <quillmere/ruletables.h>

#include <array>

namespace quillmere::formats {

// Every name of the rule tables is plain markup: the HTML and SVG writers put
// them in as they are, not through the escaper, whose per-call cost was a
// fifth of the html format's time.
template <typename Names>
constexpr bool allPlainMarkup(const Names &names)
{
    for (const std::string_view name : names) {
        if (!isPlainMarkup(name))
            return false;
    }
    return true;
}

static_assert(allPlainMarkup(kSizeNames) && allPlainMarkup(kAlignmentNames) &&
              allPlainMarkup(kPowerCenterNames) && allPlainMarkup(kRacialMixNames) &&
              allPlainMarkup(kRaceNames) && allPlainMarkup(namesOf<kClasses>()) &&
              allPlainMarkup(std::array{kUnknownSizeName, kUnknownAlignmentName}));

} // namespace quillmere::formats
