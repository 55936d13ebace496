#pragma once

#include <quillmere/generationrequest.h>

#include <cstdint>

namespace quillmere::formats {

// What makes one profile again: a random source seeded with seed, pressed n
// times with the same request; the profile is the n-th. These are the web
// page's link parameters, and quillmere-cli --seed SEED --count N with the
// request's choices gives the same profile last.
struct Link
{
    std::uint32_t seed = 0;
    std::uint32_t n = 1;
    GenerationRequest request{};

    friend bool operator==(const Link &, const Link &) = default;
};

} // namespace quillmere::formats
