// The picture is laid out in whole pixels and tenths with integer arithmetic
// only, so that every platform (the WebAssembly page included) writes the
// same bytes.
#include "svg.h"

#include "invisible.h"
#include "plainnames.h"
#include "utf8.h"

#include <quillmere/formats/escape.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace quillmere::formats {

namespace {

constexpr int kWidth = 720;
constexpr int kMargin = 12;
constexpr int kFontSize = 12;
constexpr int kSmallFontSize = 10;
// A generous average advance of Arial and its metric twins, in tenths of the
// font size: wide enough that an estimated label never overlaps the next.
constexpr int kCharWidthTenths = 6;

// The pyramids: a column per class right of the level axis, a row per level.
constexpr int kAxisWidth = 44;
constexpr int kRowHeight = 14;
constexpr int kBarHeight = 12;
constexpr int kMinBarWidth = 12; // room for a count of two digits
constexpr int kMaxColumnWidth = 96;

// The races: a bar with room on its right for the labels below it.
constexpr int kRaceBarWidth = 480;
constexpr int kRaceBarHeight = 24;
constexpr int kLabelRowHeight = 15;

constexpr int estimatedWidth(std::size_t characters, int fontSize)
{
    return static_cast<int>(characters) * fontSize * kCharWidthTenths / 10;
}

// log2(x) in 256ths, straight lines between the powers of two: monotonic,
// and the same on every platform, which a libm log is not bound to be.
std::int64_t fixedLog2(std::uint64_t x)
{
    if (x == 0)
        return 0;
    const int msb = static_cast<int>(std::bit_width(x)) - 1;
    const std::uint64_t rest = x - (std::uint64_t{1} << msb);
    return std::int64_t{msb} * 256 + static_cast<std::int64_t>((rest << 8) >> msb);
}

// value / 10 with one decimal, the decimal left out when it is 0; room for
// kMaxNumberLength + 2 characters.
char *writeTenths(char *p, std::int64_t tenths)
{
    if (tenths < 0) {
        *p++ = '-';
        tenths = -tenths;
    }
    p = writeDecimal(p, tenths / 10);
    if (tenths % 10 != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + tenths % 10);
    }
    return p;
}

void putTenths(TextBuffer &out, std::int64_t tenths)
{
    out.commit(writeTenths(out.claim(kMaxNumberLength + 3), tenths));
}

// name="value" with a leading blank, value a whole number or tenths. The
// name is a literal, so that its copy is a move, not a call: the picture is
// mostly these.
template <std::size_t N>
void attribute(TextBuffer &out, const char (&name)[N], std::int64_t value)
{
    char *p = writeText(out.claim(N + kMaxNumberLength + 3), " ");
    p = writeText(writeText(p, std::string_view(name, N - 1)), "=\"");
    out.commit(writeText(writeDecimal(p, value), "\""));
}

template <std::size_t N>
void attributeTenths(TextBuffer &out, const char (&name)[N], std::int64_t tenths)
{
    char *p = writeText(out.claim(N + kMaxNumberLength + 6), " ");
    p = writeText(writeText(p, std::string_view(name, N - 1)), "=\"");
    out.commit(writeText(writeTenths(p, tenths), "\""));
}

// The ids' prefix comes escaped already (appendSvg escapes it once).
void idAttribute(TextBuffer &out, std::string_view name, std::string_view prefix,
                 std::string_view id)
{
    out.put(" ");
    out.put(name);
    out.put("=\"");
    out.put(prefix);
    out.put(id);
    out.put("\"");
}

// <text x y [font-size] [anchor]>markup</text>: markup escaped already, or
// plain (the writer's own words, the tables' names, digits).
struct TextStyle
{
    int fontSize = kFontSize;
    std::string_view anchor = ""; // "middle" or "end"; start when empty
    bool bold = false;
};

void appendText(TextBuffer &out, int x, int y, std::string_view markup, const TextStyle &style,
                std::string_view eol)
{
    out.put("<text");
    attribute(out, "x", x);
    attribute(out, "y", y);
    if (style.fontSize != kFontSize)
        attribute(out, "font-size", style.fontSize);
    if (style.bold)
        out.put(" font-weight=\"bold\"");
    if (!style.anchor.empty()) {
        out.put(" text-anchor=\"");
        out.put(style.anchor);
        out.put("\"");
    }
    out.put(">");
    out.put(markup);
    out.put("</text>");
    out.put(eol);
}

// How each race's part is filled: shades and patterns that stay apart in
// grey. Index by race; a pattern's id is its race's.
struct RaceFill
{
    std::string_view shade;   // a plain fill, or empty for a pattern
    std::string_view pattern; // the pattern's strokes on white
};
constexpr std::array<RaceFill, kRaceCount> kRaceFills{{
    {"#d4d4d4", {}},                                                                    // Humans
    {{}, "<path d=\"M-2 2L2 -2M0 8L8 0M6 10L10 6\"/>"},                                 // Halflings
    {{}, "<circle cx=\"2\" cy=\"2\" r=\"1.2\"/><circle cx=\"6\" cy=\"6\" r=\"1.2\"/>"}, // Elves
    {"#8a8a8a", {}},                                                                    // Dwarves
    {{}, "<path d=\"M-2 2L2 -2M0 8L8 0M6 10L10 6M-2 6L2 10M0 0L8 8M6 -2L10 2\"/>"},     // Gnomes
    {{}, "<path d=\"M0 2H8M0 6H8\"/>"}, // Half-Elves
    {{}, "<path d=\"M2 0V8M6 0V8\"/>"}, // Half-Orcs
    {"#ffffff", {}},                    // Others
}};

void appendFill(TextBuffer &out, std::size_t race, std::string_view prefix)
{
    out.put(" fill=\"");
    if (!kRaceFills[race].shade.empty()) {
        out.put(kRaceFills[race].shade);
    } else {
        out.put("url(#");
        out.put(prefix);
        out.put("picture-race-");
        out.putDecimal(static_cast<std::int64_t>(race));
        out.put(")");
    }
    out.put("\"");
}

void appendPatterns(TextBuffer &out, std::string_view prefix, std::string_view eol)
{
    out.put("<defs>");
    out.put(eol);
    for (std::size_t race = 0; race < kRaceCount; ++race) {
        if (kRaceFills[race].pattern.empty())
            continue;
        out.put("<pattern");
        TextBuffer id;
        id.put("picture-race-");
        id.putDecimal(static_cast<std::int64_t>(race));
        idAttribute(out, "id", prefix, id.view());
        out.put(" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">"
                "<rect width=\"8\" height=\"8\" fill=\"#ffffff\"/><g stroke=\"#000000\" "
                "stroke-width=\"1.2\" fill=\"#000000\">");
        out.put(kRaceFills[race].pattern);
        out.put("</g></pattern>");
        out.put(eol);
    }
    out.put("</defs>");
    out.put(eol);
}

struct Roster
{
    std::array<CharacterClass, kClassCount> classes{};
    std::size_t classCount = 0;
    int highestLevel = 0;
    std::int32_t mostAtOneLevel = 0;
    int columnWidth = 0;
    int labelRows = 1; // of the classes' names under the columns
};

Roster rosterOf(const Profile &profile)
{
    Roster roster;
    for (std::size_t c = 0; c < kClassCount; ++c) {
        const auto characterClass = static_cast<CharacterClass>(c);
        std::uint32_t filled = profile.levels.filledLevels(characterClass);
        if (filled == 0)
            continue;
        roster.classes[roster.classCount++] = characterClass;
        roster.highestLevel =
            std::max(roster.highestLevel, static_cast<int>(std::bit_width(filled)) - 1);
        while (filled != 0) {
            const int level = takeHighestLevel(filled);
            roster.mostAtOneLevel =
                std::max(roster.mostAtOneLevel, profile.count(characterClass, level));
        }
    }
    if (roster.classCount == 0)
        return roster;
    roster.columnWidth = std::min(kMaxColumnWidth, (kWidth - 2 * kMargin - kAxisWidth) /
                                                       static_cast<int>(roster.classCount));
    // The names in as many rows as they need to stand apart.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < roster.classCount; ++i)
        longest = std::max(longest, classRow(roster.classes[i]).name.size());
    while (estimatedWidth(longest, kFontSize) > roster.labelRows * roster.columnWidth - 4)
        ++roster.labelRows;
    return roster;
}

// Where the pyramids drawn from top end.
int pyramidsEnd(const Roster &roster, int top)
{
    if (roster.classCount == 0)
        return top + 28;
    const int gridBottom = top + 12 + roster.highestLevel * kRowHeight;
    return gridBottom + 14 + (roster.labelRows - 1) * kLabelRowHeight + 20;
}

// Where the races' bar drawn from top ends: a row of labels for each race
// with members, a line for those without.
int racesEnd(const Profile &profile, int top)
{
    int parts = 0;
    for (const std::int32_t count : profile.races)
        parts += count > 0 ? 1 : 0;
    const int bottom = top + 10 + kRaceBarHeight + parts * kLabelRowHeight + 8;
    return parts == kRaceCount ? bottom : bottom + 10;
}

// Every other level shaded, to follow a level across.
void appendLevelShading(TextBuffer &out, const Roster &roster, int gridTop, int left,
                        std::string_view eol)
{
    const int gridWidth = roster.columnWidth * static_cast<int>(roster.classCount);
    out.put("<path fill=\"#f0f0f0\" d=\"");
    for (int row = 1; row < roster.highestLevel; row += 2) {
        out.put("M");
        out.putDecimal(left);
        out.put(" ");
        out.putDecimal(gridTop + row * kRowHeight);
        out.put("h");
        out.putDecimal(gridWidth);
        out.put("v");
        out.putDecimal(kRowHeight);
        out.put("h-");
        out.putDecimal(gridWidth);
        out.put("z");
    }
    out.put("\"/>");
    out.put(eol);
}

// The level axis: its name turned upright, a number per row.
void appendLevelAxis(TextBuffer &out, const Roster &roster, int gridTop, int left,
                     std::string_view eol)
{
    const int levels = roster.highestLevel;
    const int middle = gridTop + levels * kRowHeight / 2;
    out.put("<text");
    attribute(out, "x", kMargin + 10);
    attribute(out, "y", middle);
    out.put(" text-anchor=\"middle\"");
    out.put(" transform=\"rotate(-90 ");
    out.putDecimal(kMargin + 10);
    out.put(" ");
    out.putDecimal(middle);
    out.put(")\">Level</text>");
    out.put(eol);
    // One text of many parts costs a browser far less to lay out than a
    // text each (a press of the web page drew its picture in half the
    // time): the numbers of the axis are one text, the counts on the bars
    // one, the classes' names one.
    out.put("<text font-size=\"10\" text-anchor=\"end\">");
    for (int row = 0; row < levels; ++row) {
        out.put("<tspan");
        attribute(out, "x", left - 6);
        attribute(out, "y", gridTop + row * kRowHeight + 11);
        out.put(">");
        out.putDecimal(levels - row);
        out.put("</tspan>");
    }
    out.put("</text>");
    out.put(eol);
}

// A count as short as its column needs: "1,234", or where that is wider
// than the column "12k", "2.1B" (cut, never rounded up), the exact count
// then its <title>. Whether it was shortened.
bool appendCount(TextBuffer &counts, std::int32_t n, int columnWidth)
{
    TextBuffer exact;
    exact.putGrouped(n);
    if (estimatedWidth(exact.size(), kSmallFontSize) <= columnWidth - 2) {
        counts.put(exact.view());
        return false;
    }
    struct Unit
    {
        std::int64_t size;
        std::string_view suffix;
    };
    constexpr Unit kUnits[] = {{1000000000, "B"}, {1000000, "M"}, {1000, "k"}};
    for (const Unit &unit : kUnits) {
        if (n < unit.size)
            continue;
        const std::int64_t whole = n / unit.size;
        counts.putDecimal(whole);
        if (whole < 10) {
            counts.put(".");
            counts.putDecimal(n % unit.size * 10 / unit.size);
        }
        counts.put(unit.suffix);
        break;
    }
    counts.put("<title>");
    counts.put(exact.view());
    counts.put("</title>");
    return true;
}

// A centred bar per level with members, wider as the count grows (on a
// logarithmic scale: the counts run from 1 to thousands), its count on it.
// The bars are one path, a rectangle each; the counts one text. Whether a
// count was shortened.
bool appendBars(TextBuffer &out, const Profile &profile, const Roster &roster, int gridTop,
                int left, std::string_view eol)
{
    const int columnWidth = roster.columnWidth;
    const std::int64_t scale = fixedLog2(static_cast<std::uint64_t>(roster.mostAtOneLevel));
    const int widest = columnWidth - 6;
    TextBuffer bars;
    TextBuffer counts;
    bool shortened = false;
    for (std::size_t i = 0; i < roster.classCount; ++i) {
        const CharacterClass characterClass = roster.classes[i];
        const int centre = left + static_cast<int>(i) * columnWidth + columnWidth / 2;
        for (std::uint32_t filled = profile.levels.filledLevels(characterClass); filled != 0;) {
            const int level = takeHighestLevel(filled);
            const std::int32_t n = profile.count(characterClass, level);
            const int y = gridTop + (roster.highestLevel - level) * kRowHeight;
            const std::int64_t width =
                scale == 0 ? kMinBarWidth
                           : (kMinBarWidth + (widest - kMinBarWidth) *
                                                 fixedLog2(static_cast<std::uint64_t>(n)) / scale) /
                                 2 * 2;
            // "M70 340h12": a stroke as thick as a bar, centred on the column
            // (its width even, so that it starts on a whole pixel).
            char *p = writeDecimal(writeText(bars.claim(3 * kMaxNumberLength + 3), "M"),
                                   centre - width / 2);
            p = writeDecimal(writeText(p, " "), y + kRowHeight / 2);
            bars.commit(writeDecimal(writeText(p, "h"), width));
            char *span = writeDecimal(
                writeText(counts.claim(2 * kMaxNumberLength + 16), "<tspan x=\""), centre);
            counts.commit(writeText(writeDecimal(writeText(span, "\" y=\""), y + 11), "\">"));
            shortened = appendCount(counts, n, columnWidth) || shortened;
            counts.put("</tspan>");
        }
    }
    out.put("<path stroke=\"#c4c4c4\" stroke-width=\"");
    out.putDecimal(kBarHeight);
    out.put("\" d=\"");
    out.put(bars.view());
    out.put("\"/>");
    out.put(eol);
    out.put("<text font-size=\"10\" text-anchor=\"middle\">");
    out.put(counts.view());
    out.put("</text>");
    out.put(eol);
    return shortened;
}

// The classes' names under their columns, each joined to its column by a
// tick.
void appendClassNames(TextBuffer &out, const Roster &roster, int gridBottom, int left,
                      std::string_view eol)
{
    const int columnWidth = roster.columnWidth;
    out.put("<path fill=\"none\" stroke=\"#000000\" d=\"");
    for (std::size_t i = 0; i < roster.classCount; ++i) {
        const int row = static_cast<int>(i) % roster.labelRows;
        out.put("M");
        out.putDecimal(left + static_cast<int>(i) * columnWidth + columnWidth / 2);
        out.put(" ");
        out.putDecimal(gridBottom);
        out.put("v");
        out.putDecimal(3 + row * kLabelRowHeight);
    }
    out.put("\"/>");
    out.put(eol);
    out.put("<text text-anchor=\"middle\">");
    for (std::size_t i = 0; i < roster.classCount; ++i) {
        const int row = static_cast<int>(i) % roster.labelRows;
        out.put("<tspan");
        attribute(out, "x", left + static_cast<int>(i) * columnWidth + columnWidth / 2);
        attribute(out, "y", gridBottom + 14 + row * kLabelRowHeight);
        out.put(">");
        out.put(classRow(roster.classes[i]).name);
        out.put("</tspan>");
    }
    out.put("</text>");
    out.put(eol);
}

// The pyramids from top on, to pyramidsEnd().
void appendPyramids(TextBuffer &out, const Profile &profile, const Roster &roster, int top,
                    std::string_view eol)
{
    appendText(out, kMargin, top, "Inhabitants of each class at each level", {.bold = true}, eol);
    if (roster.classCount == 0) {
        appendText(out, kMargin, top + 20, "Nobody holds a class level.", {}, eol);
        return;
    }
    const int gridTop = top + 12;
    const int left = kMargin + kAxisWidth;
    appendLevelShading(out, roster, gridTop, left, eol);
    appendLevelAxis(out, roster, gridTop, left, eol);
    const bool shortened = appendBars(out, profile, roster, gridTop, left, eol);
    appendClassNames(out, roster, gridTop + roster.highestLevel * kRowHeight, left, eol);
    appendText(out, kMargin, pyramidsEnd(roster, top),
               shortened ? "Bars grow with the logarithm of the count; k, M and B are thousands, "
                           "millions and billions, cut, not rounded; each holds its exact count."
                         : "Bars grow with the logarithm of the count; the numbers are exact.",
               {.fontSize = kSmallFontSize}, eol);
}

// The races' bar's parts: each race with members, its width its share, in
// tenths of a pixel.
struct RacePart
{
    std::size_t race;
    std::int64_t centreTenths;
};
struct RaceParts
{
    std::array<RacePart, kRaceCount> parts{};
    std::size_t count = 0;
};

RaceParts appendRaceBar(TextBuffer &out, const Profile &profile, int barTop,
                        std::string_view prefix, std::string_view eol)
{
    std::int64_t total = 0;
    for (const std::int32_t count : profile.races)
        total += count;
    RaceParts drawn;
    std::int64_t before = 0;
    out.put("<g stroke=\"#000000\">");
    out.put(eol);
    for (std::size_t race = 0; race < kRaceCount; ++race) {
        const std::int64_t count = profile.races[race];
        if (count <= 0 || total <= 0)
            continue;
        const std::int64_t from = 10 * kMargin + 10 * kRaceBarWidth * before / total;
        before += count;
        const std::int64_t to = 10 * kMargin + 10 * kRaceBarWidth * before / total;
        out.put("<rect");
        attributeTenths(out, "x", from);
        attribute(out, "y", barTop);
        attributeTenths(out, "width", to - from);
        attribute(out, "height", kRaceBarHeight);
        appendFill(out, race, prefix);
        out.put("/>");
        out.put(eol);
        drawn.parts[drawn.count++] = {race, (from + to) / 2};
    }
    out.put("</g>");
    out.put(eol);
    return drawn;
}

// The labels below the bar, one a row, the rightmost part's first: each
// leader line then runs left of every label above it, so none crosses one.
// The leaders are one path, the labels one text; each swatch is its part's.
void appendRaceLabels(TextBuffer &out, const Profile &profile, const RaceParts &drawn,
                      int barBottom, std::string_view prefix, std::string_view eol)
{
    std::int64_t total = 0;
    for (const std::int32_t count : profile.races)
        total += count;
    TextBuffer leaders;
    TextBuffer labels;
    for (std::size_t row = 0; row < drawn.count; ++row) {
        const RacePart &part = drawn.parts[drawn.count - 1 - row];
        const std::int64_t x = part.centreTenths;
        const int middle = barBottom + 14 + static_cast<int>(row) * kLabelRowHeight;
        leaders.put("M");
        putTenths(leaders, x);
        leaders.put(" ");
        leaders.putDecimal(barBottom);
        leaders.put("V");
        leaders.putDecimal(middle);
        leaders.put("h6");
        out.put("<rect");
        attributeTenths(out, "x", x + 80);
        attribute(out, "y", middle - 5);
        out.put(" width=\"10\" height=\"10\" stroke=\"#000000\"");
        appendFill(out, part.race, prefix);
        out.put("/>");
        out.put(eol);
        // "Humans 833 (96 %)": a plain name and digits. The share in whole
        // percent, rounded; "<1 %" rather than "0 %".
        const std::int64_t count = profile.races[part.race];
        const std::int64_t percent = (200 * count + total) / (2 * total);
        labels.put("<tspan");
        attributeTenths(labels, "x", x + 220);
        attribute(labels, "y", middle + 4);
        labels.put(">");
        labels.put(kRaceNames[part.race]);
        labels.put(" ");
        labels.putGrouped(count);
        labels.put(percent == 0 ? " (&lt;1 %)" : " (");
        if (percent != 0) {
            labels.putDecimal(percent);
            labels.put(" %)");
        }
        labels.put("</tspan>");
    }
    out.put("<path fill=\"none\" stroke=\"#000000\" d=\"");
    out.put(leaders.view());
    out.put("\"/>");
    out.put(eol);
    out.put("<text>");
    out.put(labels.view());
    out.put("</text>");
    out.put(eol);
}

// The races without anyone, named once, at y.
void appendRacesWithoutMembers(TextBuffer &out, const Profile &profile, int y, std::string_view eol)
{
    TextBuffer none;
    for (std::size_t race = 0; race < kRaceCount; ++race) {
        if (profile.races[race] > 0)
            continue;
        none.put(none.size() == 0 ? "None: " : ", ");
        none.put(kRaceNames[race]);
    }
    if (none.size() != 0)
        appendText(out, kMargin, y, none.view(), {}, eol);
}

// The races' bar from top on, to racesEnd().
void appendRaces(TextBuffer &out, const Profile &profile, int top, std::string_view prefix,
                 std::string_view eol)
{
    TextBuffer heading;
    heading.put("Races: ");
    heading.put(profile.racialMix);
    appendText(out, kMargin, top, heading.view(), {.bold = true}, eol);
    const int barTop = top + 10;
    const RaceParts drawn = appendRaceBar(out, profile, barTop, prefix, eol);
    appendRaceLabels(out, profile, drawn, barTop + kRaceBarHeight, prefix, eol);
    appendRacesWithoutMembers(out, profile, racesEnd(profile, top), eol);
}

// The name's lines: at most kNameLines, each as wide as the picture takes,
// broken after a blank where one is near, else between characters. Widths
// are estimated on the wide side of any font a renderer may fall back to,
// in hundredths of the font size; a name that needs more lines ends in "…"
// (the picture's <title> holds it whole).
constexpr int kNameFontSize = 16;
constexpr int kNameLineHeight = 20;
constexpr std::size_t kNameLines = 3;
constexpr int kNameWidth = (kWidth - 2 * kMargin) * 100 / kNameFontSize;
constexpr int kEllipsisWidth = 100;

int estimatedNameWidth(char32_t code)
{
    constexpr std::string_view kNarrow = " !'(),-./:;I[]`fijlrt|";
    constexpr std::string_view kWide = "MWmw@%";
    if (code < 0x80) {
        const char c = static_cast<char>(code);
        if (kNarrow.find(c) != std::string_view::npos)
            return 50;
        return kWide.find(c) != std::string_view::npos ? 105 : 80;
    }
    // Combining marks and what shows nothing take no room of their own.
    const bool combining = (code >= 0x300 && code <= 0x36F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
                           (code >= 0x1DC0 && code <= 0x1DFF) ||
                           (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE20 && code <= 0xFE2F);
    if (combining || showingOf(code) == Showing::Invisible)
        return 0;
    // East Asian wide characters and pictographs.
    if ((code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
        (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
        (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
        (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x1F000)
        return 130;
    return 120;
}

struct NameLines
{
    std::array<std::string_view, kNameLines> lines{};
    std::size_t count = 0;
    bool cut = false; // the last line ends in "…"
};

NameLines nameLinesOf(std::string_view name)
{
    NameLines laid;
    std::size_t start = 0;
    while (start < name.size() && laid.count < kNameLines) {
        const bool last = laid.count + 1 == kNameLines;
        int width = 0;
        std::size_t at = start;
        std::size_t fitsWithEllipsis = start; // where a cut line would end
        std::size_t afterBlank = 0;           // where a line may break, or 0
        bool full = false;
        while (at < name.size()) {
            std::size_t next = at;
            char32_t code = decodeUtf8(name, next);
            if (code == kNotUtf8) {
                code = 0xFFFD;
                next = at + 1;
            }
            const int advance = estimatedNameWidth(code);
            if (width + advance > kNameWidth && at > start) {
                full = true;
                break;
            }
            width += advance;
            at = next;
            if (width + kEllipsisWidth <= kNameWidth)
                fitsWithEllipsis = at;
            if (code == ' ')
                afterBlank = at;
        }
        if (!full) {
            laid.lines[laid.count++] = name.substr(start);
            break;
        }
        if (last) {
            laid.lines[laid.count++] = name.substr(start, fitsWithEllipsis - start);
            laid.cut = true;
            break;
        }
        // Broken after a blank in the line's last third, else where it is full.
        const std::size_t end = afterBlank > start + (at - start) * 2 / 3 ? afterBlank : at;
        laid.lines[laid.count++] = name.substr(start, end - start);
        start = end;
    }
    return laid;
}

void appendName(TextBuffer &out, const NameLines &laid, std::string_view eol)
{
    for (std::size_t i = 0; i < laid.count; ++i) {
        TextBuffer line;
        appendMarkup(line, laid.lines[i]);
        if (laid.cut && i + 1 == laid.count)
            line.put("\u2026");
        appendText(out, kMargin, 24 + static_cast<int>(i) * kNameLineHeight, line.view(),
                   {.fontSize = kNameFontSize, .bold = true}, eol);
    }
}

// Plain: the tables' names, digits and the writer's own words.
void appendDescription(TextBuffer &out, const Profile &profile, const Roster &roster)
{
    TextBuffer &text = out;
    text.put(profile.size);
    text.put(", population ");
    text.putGrouped(profile.population);
    text.put(". ");
    if (roster.classCount > 0) {
        text.put("For each of its ");
        text.putDecimal(static_cast<std::int64_t>(roster.classCount));
        text.put(" classes, the inhabitants at each level from ");
        text.putDecimal(roster.highestLevel);
        text.put(" down to 1. ");
    }
    text.put("Races (");
    text.put(profile.racialMix);
    text.put("):");
    bool first = true;
    for (std::size_t race = 0; race < kRaceCount; ++race) {
        if (profile.races[race] <= 0)
            continue;
        text.put(first ? " " : ", ");
        first = false;
        text.put(kRaceNames[race]);
        text.put(" ");
        text.putGrouped(profile.races[race]);
    }
    text.put(".");
}

} // namespace

void appendSvg(TextBuffer &out, const Profile &profile, std::string_view name,
               std::string_view idPrefix, std::string_view eol)
{
    const Roster roster = rosterOf(profile);
    // What a game master typed, escaped once for its several places.
    TextBuffer escapedName;
    appendMarkup(escapedName, name);
    TextBuffer escapedPrefix;
    appendMarkup(escapedPrefix, idPrefix);
    const std::string_view prefix = escapedPrefix.view();
    const NameLines laid = nameLinesOf(name);
    // Lines below the first push the rest down.
    const int shift = static_cast<int>(std::max<std::size_t>(laid.count, 1) - 1) * kNameLineHeight;
    const int pyramidsTop = 64 + shift;
    const int racesTop = pyramidsEnd(roster, pyramidsTop) + 26;
    const int height = racesEnd(profile, racesTop) + kMargin;
    out.put("<svg xmlns=\"http://www.w3.org/2000/svg\"");
    out.put(" viewBox=\"0 0 ");
    out.putDecimal(kWidth);
    out.put(" ");
    out.putDecimal(height);
    out.put("\"");
    attribute(out, "width", kWidth);
    attribute(out, "height", height);
    out.put(" role=\"img\"");
    idAttribute(out, "aria-labelledby", prefix, "picture-title");
    idAttribute(out, "aria-describedby", prefix, "picture-desc");
    out.put(" font-family=\"Arial, 'Liberation Sans', Helvetica, sans-serif\"");
    attribute(out, "font-size", kFontSize);
    out.put(">");
    out.put(eol);
    out.put("<title");
    idAttribute(out, "id", prefix, "picture-title");
    out.put(">");
    out.put(escapedName.view());
    out.put(": class levels and races</title>");
    out.put(eol);
    out.put("<desc");
    idAttribute(out, "id", prefix, "picture-desc");
    out.put(">");
    appendDescription(out, profile, roster);
    out.put("</desc>");
    out.put(eol);
    appendPatterns(out, prefix, eol);
    out.put("<rect");
    attribute(out, "width", kWidth);
    attribute(out, "height", height);
    out.put(" fill=\"#ffffff\"/>");
    out.put(eol);
    TextBuffer subtitle;
    subtitle.put(profile.size);
    subtitle.put(", population ");
    subtitle.putGrouped(profile.population);
    appendName(out, laid, eol);
    appendText(out, kMargin, 40 + shift, subtitle.view(), {}, eol);
    appendPyramids(out, profile, roster, pyramidsTop, eol);
    appendRaces(out, profile, racesTop, prefix, eol);
    out.put("</svg>");
    out.put(eol);
}

} // namespace quillmere::formats
