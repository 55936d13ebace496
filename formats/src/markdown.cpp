#include "markdown.h"

#include <quillmere/formats/explainedrolls.h>

#include <span>

namespace quillmere::formats {

namespace {

// "- Power center: Magical", an item of the figures list.
void appendItem(TextBuffer &out, std::string_view label, std::string_view value,
                std::string_view eol)
{
    out.put("- ");
    out.put(label);
    out.put(": ");
    out.put(value);
    out.put(eol);
}

// "- Ready cash: 65,200 gp": a grouped count and its unit, if any.
void appendCountItem(TextBuffer &out, std::string_view label, std::int64_t value,
                     std::string_view unit, std::string_view eol)
{
    out.put("- ");
    out.put(label);
    out.put(": ");
    out.putGrouped(value);
    out.put(unit);
    out.put(eol);
}

void appendFigures(TextBuffer &out, const CSettlement &s, std::string_view eol)
{
    out.put("## ");
    out.put(s.sizeName());
    out.put(", population ");
    out.putGrouped(s.population());
    out.put(eol);
    out.put(eol);

    appendItem(out, "Power center", s.powerCenter(), eol);
    appendItem(out, "Alignment", s.alignment(), eol);
    appendCountItem(out, "Gold piece limit", s.goldPieceLimit(), " gp", eol);
    appendCountItem(out, "Ready cash", s.readyCash(), " gp", eol);
    appendItem(out, "Racial mix", s.racialMixName(), eol);
    appendCountItem(out, "Guards", s.guards(), "", eol);
    appendCountItem(out, "Militia", s.militia(), "", eol);
    if (s.sheriffLevel() > 0) {
        TextBuffer sheriff;
        sheriff.put(s.sheriffClass());
        sheriff.put(", level ");
        sheriff.putDecimal(s.sheriffLevel());
        appendItem(out, "Sheriff", sheriff.view(), eol);
    } else {
        appendItem(out, "Sheriff", "none", eol);
    }
}

void appendRaces(TextBuffer &out, const CSettlement &s, std::string_view eol)
{
    out.put("| Race | Count |");
    out.put(eol);
    out.put("| :-- | --: |");
    out.put(eol);
    const RaceCounts r = s.races();
    const std::int32_t counts[kRaceCount + 1] = {r.humans, r.halflings, r.elves,    r.dwarves,
                                                 r.gnomes, r.halfElves, r.halfOrcs, r.others};
    for (std::size_t i = 0; i < kRaceNames.size(); ++i) {
        out.put("| ");
        out.put(kRaceNames[i]);
        out.put(" | ");
        out.putGrouped(counts[i]);
        out.put(" |");
        out.put(eol);
    }
}

// A table of classes by level. Columns: only the levels that some class has,
// highest first; nothing at all when no class has anyone.
void appendRoster(TextBuffer &out, const CSettlement &s, std::string_view eol)
{
    std::size_t levels[kMaxLevel];
    std::size_t nLevels = 0;
    for (std::size_t nLevel = kMaxLevel; nLevel >= 1; --nLevel) {
        for (std::size_t c = 0; c < kClassCount; ++c) {
            if (s.levelCounts(static_cast<CharacterClass>(c))[nLevel] > 0) {
                levels[nLevels++] = nLevel;
                break;
            }
        }
    }
    if (nLevels == 0)
        return;
    const std::span<const std::size_t> columns(levels, nLevels);

    out.put(eol);
    out.put("| Class |");
    for (const std::size_t nLevel : columns) {
        out.put(" Level ");
        out.putDecimal(static_cast<std::int64_t>(nLevel));
        out.put(" |");
    }
    out.put(eol);
    out.put("| :-- |");
    for (std::size_t i = 0; i < columns.size(); ++i)
        out.put(" --: |");
    out.put(eol);
    for (std::size_t c = 0; c < kClassCount; ++c) {
        const auto cls = static_cast<CharacterClass>(c);
        if (!s.classPresent(cls))
            continue;
        out.put("| ");
        out.put(kClasses[c].name);
        out.put(" |");
        for (const std::size_t nLevel : columns) {
            out.put(" ");
            if (const auto n = s.levelCounts(cls)[nLevel]; n > 0) {
                out.putGrouped(n);
                out.put(" ");
            }
            out.put("|");
        }
        out.put(eol);
    }
}

void appendRolls(TextBuffer &out, const std::vector<DieRoll> &rolls, std::string_view eol)
{
    out.put(eol);
    out.put("### Dice, in the order drawn");
    out.put(eol);
    out.put(eol);
    std::int64_t nNumber = 0;
    for (const DieRoll &roll : rolls) {
        out.putDecimal(++nNumber);
        out.put(". ");
        out.put(roll.purpose);
        out.put(": ");
        appendRollResult(out, roll);
        out.put(eol);
    }
}

} // namespace

void appendMarkdown(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    appendFigures(out, profile.settlement, eol);
    out.put(eol);
    appendRaces(out, profile.settlement, eol);
    appendRoster(out, profile.settlement, eol);
    if (profile.rolls)
        appendRolls(out, *profile.rolls, eol);
}

} // namespace quillmere::formats
