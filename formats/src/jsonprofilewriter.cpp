/*
 * Writes one profile as a JSON object straight into a TextBuffer, then the caller's line ending.
 * The keys are literals that bring their own commas and braces, so the order of the calls is what
 * keeps the object well formed. Strings go through the writer's m_strings, numbers directly into
 * claimed room. The constructor prepares the start of each class entry, and appendClasses copies
 * it for every profile that has the class.
 */
#include "jsonprofilewriter.h"

#include <quillmere/formats/explainedrolls.h>

namespace quillmere::formats {

namespace {

// Key and number share one claim. The key is copied as it is, so it must already be valid JSON
// with its punctuation.
void appendNumber(TextBuffer &out, std::string_view key, std::int64_t value)
{
    out.commit(writeDecimal(writeText(out.claim(key.size() + kMaxNumberLength), key), value));
}

} // namespace

JsonProfileWriter::JsonProfileWriter(JsonShortcuts shortcuts)
    : m_strings(shortcuts)
{
    // {"class":"Barbarian","levels":{ once for all profiles.
    TextBuffer opening;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        opening.clear();
        opening.put("{\"class\":");
        m_strings.append(opening, kClasses[c].name);
        opening.put(",\"levels\":{");
        // The view is copied into a string of its own, so the next round may clear the buffer.
        m_classOpenings[c] = opening.view();
    }
}

void JsonProfileWriter::appendString(TextBuffer &out, std::string_view key, std::string_view value)
{
    out.put(key);
    m_strings.append(out, value);
}

// Written field by field rather than through a document object: building one
// per profile cost ten times the generator itself.
void JsonProfileWriter::append(TextBuffer &out, const Profile &profile, std::string_view eol)
{
    const CSettlement &s = profile.settlement;
    appendString(out, "{\"size\":", s.sizeName());
    appendNumber(out, ",\"population\":", s.population());
    appendString(out, ",\"powerCenter\":", s.powerCenter());
    appendString(out, ",\"alignment\":", s.alignment());
    appendNumber(out, ",\"goldPieceLimit\":", s.goldPieceLimit());
    appendNumber(out, ",\"readyCash\":", s.readyCash());
    appendString(out, ",\"racialMix\":", s.racialMixName());
    const RaceCounts r = s.races();
    // The first race's key opens the nested object and the key of the guards closes it:
    // {"humans":12, ... "others":3},"guards":
    appendNumber(out, ",\"races\":{\"humans\":", r.humans);
    appendNumber(out, ",\"halflings\":", r.halflings);
    appendNumber(out, ",\"elves\":", r.elves);
    appendNumber(out, ",\"dwarves\":", r.dwarves);
    appendNumber(out, ",\"gnomes\":", r.gnomes);
    appendNumber(out, ",\"halfElves\":", r.halfElves);
    appendNumber(out, ",\"halfOrcs\":", r.halfOrcs);
    appendNumber(out, ",\"others\":", r.others);
    appendNumber(out, "},\"guards\":", s.guards());
    appendNumber(out, ",\"militia\":", s.militia());
    // Without a sheriff the key stays, with null as its value.
    if (s.sheriffLevel() > 0) {
        appendString(out, ",\"sheriff\":{\"class\":", s.sheriffClass());
        appendNumber(out, ",\"level\":", s.sheriffLevel());
        out.put("}");
    } else {
        out.put(",\"sheriff\":null");
    }
    appendClasses(out, s);
    appendString(out, ",\"text\":", profile.text);
    // Without rolls the key is left out; an empty list still gives "rolls":[].
    if (profile.rolls)
        appendRolls(out, *profile.rolls);
    out.put("}");
    out.put(eol);
}

void JsonProfileWriter::appendClasses(TextBuffer &out, const CSettlement &s)
{
    out.put(",\"classes\":[");
    bool bFirstClass = true;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        const auto cls = static_cast<CharacterClass>(c);
        if (!s.classPresent(cls))
            continue;
        // The whole class in one claim: its opening, then ,"20":1 per level.
        const std::string &opening = m_classOpenings[c];
        // The first 4 cover the comma before the class and the closing braces; each level needs a
        // comma, two quotes, a colon and two numbers. The writes below check no bounds, so new
        // punctuation must be counted here.
        char *p = out.claim(opening.size() + 4 + kMaxLevel * (4 + 2 * kMaxNumberLength));
        if (!bFirstClass)
            *p++ = ',';
        bFirstClass = false;
        p = writeText(p, opening);
        const auto row = s.levelCounts(cls);
        bool bFirstLevel = true;
        // Highest level first: five at level 1 and two at level 3 give "3":2,"1":5. The row is
        // indexed by level, and entry 0 is not read.
        for (std::size_t nLevel = kMaxLevel; nLevel >= 1; --nLevel) {
            if (row[nLevel] <= 0)
                continue;
            if (!bFirstLevel)
                *p++ = ',';
            bFirstLevel = false;
            *p++ = '"';
            p = writeText(writeDecimal(p, static_cast<std::int64_t>(nLevel)), "\":");
            p = writeDecimal(p, row[nLevel]);
        }
        out.commit(writeText(p, "}}"));
    }
    out.put("]");
}

void JsonProfileWriter::appendRolls(TextBuffer &out, const std::vector<DieRoll> &rolls)
{
    out.put(",\"rolls\":[");
    TextBuffer text;
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        const DieRoll &roll = rolls[i];
        // One scratch buffer serves both the die, such as d20, and the effect, so each must be
        // written out before the next clear.
        text.clear();
        text.put("d");
        text.putDecimal(roll.sides);
        appendString(out, i == 0 ? "{\"die\":" : ",{\"die\":", text.view());
        appendNumber(out, ",\"result\":", roll.result);
        appendString(out, ",\"purpose\":", roll.purpose);
        text.clear();
        appendRollResult(text, roll);
        appendString(out, ",\"effect\":", text.view());
        out.put("}");
    }
    out.put("]");
}

} // namespace quillmere::formats
