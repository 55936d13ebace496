#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere {

// The user's five choices. 0 in any field means "roll it".
struct GenerationRequest
{
    std::int32_t nSize = 0;        // 1..8: SizeClass code
    std::int32_t nPowerCenter = 0; // 1..4: PowerCenterKind code
    std::int32_t nAlignment = 0;   // 1..9: AlignmentKind code
    std::int32_t nRacialMix = 0;   // 1 Isolated, 2 Mixed, anything else Integrated
    std::int32_t nPopulation = 0;  // 0 rolls within the size class

    friend bool operator==(const GenerationRequest &, const GenerationRequest &) = default;
};

inline constexpr std::string_view kRefusalMessage =
    "Settlements must have at least 20 citizens to qualify as a town.";

// A given population below 20 (negative included) is refused before any die is rolled.
constexpr bool isRefusedPopulation(std::int32_t nPopulation)
{
    return nPopulation != 0 && nPopulation < 20;
}

} // namespace quillmere
