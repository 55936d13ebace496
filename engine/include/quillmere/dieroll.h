#pragma once

#include <string>

namespace quillmere {

// One die as a generator drew it, with what it decided. Recorded only when a
// caller asks for the roll log, so plain generation pays nothing for it.
struct DieRoll
{
    int sides = 0;
    int result = 0;
    std::string purpose; // what the die was for: "Size class", "Ranger", ...
    std::string effect;  // follows "dN = result": " + 2 = 11 -> Conventional, roll d100"
};

} // namespace quillmere
