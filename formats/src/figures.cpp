/*
 * Gives a profile's figures one order and one wording. figuresOf pairs labels with values and
 * appendFigureValue words each value; readableFigures builds on both, adding size and population
 * before them and the sheriff after.
 */
#include "figures.h"

#include <quillmere/formats/readablefigures.h>

namespace quillmere::formats {

std::array<Figure, 7> figuresOf(const Profile &profile)
{
    return {{
        {"Power center", profile.powerCenter, 0, ""},
        {"Alignment", profile.alignment, 0, ""},
        {"Gold piece limit", "", profile.goldPieceLimit, " gp"},
        {"Ready cash", "", profile.readyCash, " gp"},
        {"Racial mix", profile.racialMix, 0, ""},
        {"Guards", "", profile.guards, ""},
        {"Militia", "", profile.militia, ""},
    }};
}

void appendFigureValue(TextBuffer &out, const Figure &figure)
{
    // An empty text is what marks a count, so a count of zero is still written, not skipped.
    if (!figure.text.empty()) {
        out.put(figure.text);
        return;
    }
    out.putGrouped(figure.count);
    out.put(figure.unit);
}

HeldLevels heldLevels(const Profile &profile)
{
    // The union of all classes' levels, one bit set for each level held. The loop below ends
    // because takeHighestLevel removes the level it returns, which also puts the levels in falling
    // order without repeats.
    std::uint32_t anyFilled = 0;
    for (std::size_t c = 0; c < kClassCount; ++c)
        anyFilled |= profile.levels.filledLevels(static_cast<CharacterClass>(c));
    HeldLevels held;
    while (anyFilled != 0)
        held.levels[held.count++] = takeHighestLevel(anyFilled);
    return held;
}

void appendSheriff(TextBuffer &out, const Profile &profile, std::string_view none)
{
    if (!profile.sheriff) {
        out.put(none);
        return;
    }
    out.put(classRow(profile.sheriff->characterClass).name);
    out.put(", level ");
    out.putDecimal(profile.sheriff->level);
}

std::vector<std::pair<std::string_view, std::string>> readableFigures(const Profile &profile)
{
    std::vector<std::pair<std::string_view, std::string>> rows;
    TextBuffer value;
    // Each row gets its own string before the shared buffer is emptied for the next. The labels
    // stay views, which is sound because they are all literals.
    const auto add = [&](std::string_view label) {
        rows.emplace_back(label, value.str());
        value.clear();
    };
    value.put(profile.size);
    add("Size");
    value.putGrouped(profile.population);
    add("Population");
    for (const Figure &figure : figuresOf(profile)) {
        appendFigureValue(value, figure);
        add(figure.label);
    }
    appendSheriff(value, profile, "None");
    add("Sheriff");
    return rows;
}

} // namespace quillmere::formats
