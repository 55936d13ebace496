#pragma once

#include <quillmere/dieroll.h>
#include <quillmere/textbuffer.h>

#include <span>
#include <string_view>

namespace quillmere::formats {

// "d100 = 42 -> Village": the die, its result and what it decided.
void appendRollResult(TextBuffer &out, const DieRoll &roll);

// "Dice, in the order drawn:", then "Size class: d100 = 42 -> Village" and so
// on, one line per die, each ended by eol.
void appendExplainedRolls(TextBuffer &out, std::span<const DieRoll> rolls, std::string_view eol);

} // namespace quillmere::formats
