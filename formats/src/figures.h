#pragma once

#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillmere::formats {

// One figure of a profile as a document lists it: a name, or a count with
// its unit.
// Its views point at text, "" when empty: a view of nothing would hand
// memcpy a null pointer.
struct Figure
{
    std::string_view label;
    std::string_view text = ""; // empty for a count
    std::int64_t count = 0;
    std::string_view unit = ""; // after a count: " gp", or nothing
};

// Power center to militia, in the order every document lists them after
// the size and population (the sheriff follows).
std::array<Figure, 7> figuresOf(const Profile &profile);

// The figure's value: its text, or its count grouped with its unit.
void appendFigureValue(TextBuffer &out, const Figure &figure);

// The levels that some class holds, highest first: a roster table's columns.
struct HeldLevels
{
    std::array<int, kMaxLevel> levels{};
    std::size_t count = 0;
};
HeldLevels heldLevels(const Profile &profile);

// "Warrior, level 3", or none when the community has no sheriff.
void appendSheriff(TextBuffer &out, const Profile &profile, std::string_view none);

} // namespace quillmere::formats
