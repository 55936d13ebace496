/*
 * Writes dice rolls as plain text under a heading, one to a line: the purpose, then the die, its
 * result and its effect.
 */
#include "quillmere/formats/explainedrolls.h"

namespace quillmere::formats {

void appendRollResult(TextBuffer &out, const DieRoll &roll)
{
    // The 4 covers the d and the three characters of " = "; the effect is put separately after the
    // commit.
    char *p = out.claim(2 * kMaxNumberLength + 4);
    *p++ = 'd';
    p = writeDecimal(p, roll.sides);
    p = writeText(p, " = ");
    out.commit(writeDecimal(p, roll.result));
    out.put(roll.effect);
}

void appendExplainedRolls(TextBuffer &out, std::span<const DieRoll> rolls, std::string_view eol)
{
    out.put("Dice, in the order drawn:");
    out.put(eol);
    for (const DieRoll &roll : rolls) {
        out.put(roll.purpose);
        out.put(": ");
        appendRollResult(out, roll);
        out.put(eol);
    }
}

} // namespace quillmere::formats
