/*
 * Writes a profile as Markdown in a fixed order: heading and figures, races, classes by level,
 * then the people and the dice when their pointers are not null. Each part ends its last line with
 * eol, and the empty line that separates it from the next part is written apart from it. The
 * caller chooses eol, so no line end is written literally here.
 */
#include "markdown.h"

#include "figures.h"

#include <quillmere/formats/explainedrolls.h>
#include <quillmere/formats/people.h>

#include <span>

namespace quillmere::formats {

namespace {

// "- Ready cash: 65,200 gp", an item of the figures list.
void appendItem(TextBuffer &out, std::string_view label, const TextBuffer &value,
                std::string_view eol)
{
    out.put("- ");
    out.put(label);
    out.put(": ");
    out.put(value.view());
    out.put(eol);
}

void appendFigures(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    out.put("## ");
    out.put(profile.size);
    out.put(", population ");
    out.putGrouped(profile.population);
    out.put(eol);
    out.put(eol);

    // One buffer serves every value in turn. It has to be cleared before each use, or an item
    // would repeat the values before it.
    TextBuffer value;
    for (const Figure &figure : figuresOf(profile)) {
        value.clear();
        appendFigureValue(value, figure);
        appendItem(out, figure.label, value, eol);
    }
    value.clear();
    appendSheriff(value, profile, "none");
    appendItem(out, "Sheriff", value, eol);
}

void appendRaces(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    out.put("| Race | Count |");
    out.put(eol);
    out.put("| :-- | --: |");
    out.put(eol);
    // A race with a count of 0 still gets its row, unlike a class without members in the roster.
    // The index i pairs each name with its count, so both arrays must keep the same order.
    for (std::size_t i = 0; i < kRaceCount; ++i) {
        out.put("| ");
        out.put(kRaceNames[i]);
        out.put(" | ");
        out.putGrouped(profile.races[i]);
        out.put(" |");
        out.put(eol);
    }
}

// A table of classes by level. Columns: only the levels that some class has,
// highest first; nothing at all when no class has anyone.
void appendRoster(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    const HeldLevels held = heldLevels(profile);
    if (held.count == 0)
        return;
    // The span only points into held, which therefore has to live as long as columns is used.
    // Entries of levels from count on are not columns.
    const std::span<const int> columns(held.levels.data(), held.count);

    out.put(eol);
    out.put("| Class |");
    for (const int level : columns) {
        out.put(" Level ");
        out.putDecimal(level);
        out.put(" |");
    }
    out.put(eol);
    out.put("| :-- |");
    for (std::size_t i = 0; i < columns.size(); ++i)
        out.put(" --: |");
    out.put(eol);
    for (std::size_t c = 0; c < kClassCount; ++c) {
        if (!profile.hasMembers(static_cast<CharacterClass>(c)))
            continue;
        out.put("| ");
        out.put(kClasses[c].name);
        out.put(" |");
        // The loop runs over the same columns as the header, so each row has as many cells as it.
        // A count of 3 gives " 3 |" and a count of 0 gives " |", an empty cell rather than a zero.
        for (const int level : columns) {
            out.put(" ");
            if (const auto n = profile.count(static_cast<CharacterClass>(c), level); n > 0) {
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
    // The text before has already ended its line, so this eol makes the empty line that keeps the
    // heading apart from it.
    out.put(eol);
    out.put("### Dice, in the order drawn");
    out.put(eol);
    out.put(eol);
    std::int64_t number = 0;
    for (const DieRoll &roll : rolls) {
        out.putDecimal(++number);
        out.put(". ");
        out.put(roll.purpose);
        out.put(": ");
        appendRollResult(out, roll);
        out.put(eol);
    }
}

} // namespace

void appendMarkdown(TextBuffer &out, const Profile &profile, const std::vector<DieRoll> *rolls,
                    std::string_view eol, const Names *names)
{
    appendFigures(out, profile, eol);
    // Without this empty line the table's first row would run on from the last item of the figures
    // list.
    out.put(eol);
    appendRaces(out, profile, eol);
    appendRoster(out, profile, eol);
    if (names)
        appendPeopleMarkdown(out, *names, eol);
    if (rolls)
        appendRolls(out, *rolls, eol);
}

} // namespace quillmere::formats
