/*
 * Reads and writes lists of towns as JSON. A whole file is checked from the outside in: size,
 * JSON, format and version, and then its towns one by one through readTownAt. What is refused
 * comes back as a piece of a sentence, with an empty string meaning accepted, and refusalSentence
 * completes it for the user. The helpers share one JsonReader and must move it past a value even
 * when they refuse it, or the next member would be read from the wrong place.
 */
#include "quillmere/formats/townsfile.h"

#include "characternames.h"
#include "invisible.h"
#include "json.h"
#include "jsonreader.h"
#include "utf8.h"

#include <quillmere/formats/linkparameters.h>

#include <algorithm>
#include <array>
#include <optional>

namespace quillmere::formats {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Control characters and the line and paragraph separators would let a
// name break a heading or hide text.
bool isControl(char32_t code)
{
    // Tab, line feed and carriage return count here too; textProblem lets the first two through
    // for notes.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// What textProblem needs to check one kind of text and to word its refusal.
struct TextRule
{
    std::string_view what; // "name", "notes"
    std::string_view is;   // "is", "are"
    // In UTF-16 code units, not bytes.
    std::size_t maxLength;
    bool breaksAllowed; // line breaks and tabs
};

constexpr TextRule kNameRule{"name", "is", kMaxNameLength, false};
constexpr TextRule kNotesRule{"notes", "are", kMaxNotesLength, true};

// With kNotesRule and "not text" this gives "its notes are not text".
std::string problemWith(const TextRule &rule, std::string_view end)
{
    std::string problem = "its ";
    problem.append(rule.what).append(" ").append(rule.is).append(" ").append(end);
    return problem;
}

// The order of the answers is fixed: not text, then too long, then a refused character. An empty
// string passes; a missing value does not.
std::string textProblem(const TextRule &rule, const std::optional<std::string> &value)
{
    if (!value)
        return problemWith(rule, "not text");
    std::size_t length = 0;
    std::optional<char32_t> refused; // the first character the text may not hold
    for (std::size_t at = 0; at < value->size();) {
        // decodeUtf8 moves at only when it succeeds, so the loop must be left on failure or it
        // would never end.
        const char32_t code = decodeUtf8(*value, at);
        if (code == kNotUtf8)
            return problemWith(rule, "not text");
        // A code point beyond U+FFFF takes a surrogate pair in UTF-16: U+1F600 adds 2, U+00E9 adds
        // 1.
        length += code >= 0x10000 ? 2 : 1;
        // Only remembered, not returned, since bad UTF-8 further on or too great a length is to be
        // reported first. A carriage return is refused even in notes, so readTownAt runs notesRead
        // beforehand.
        if (!refused && isControl(code) && !(rule.breaksAllowed && (code == '\n' || code == '\t')))
            refused = code;
    }
    if (length > rule.maxLength) {
        TextBuffer limit;
        limit.put("longer than ");
        limit.putGrouped(static_cast<std::int64_t>(rule.maxLength));
        limit.put(" characters");
        return problemWith(rule, limit.view());
    }
    if (refused) {
        // "its name holds U+2028 LINE SEPARATOR; a name may hold no ...".
        std::string problem = "its ";
        problem.append(rule.what)
            .append(rule.breaksAllowed ? " hold " : " holds ")
            .append(characterCalled(*refused))
            .append(rule.breaksAllowed ? "; notes may hold line breaks and tabs, but no other "
                                         "control character, line separator or paragraph "
                                         "separator"
                                       : "; a name may hold no control character, line separator "
                                         "or paragraph separator");
        return problem;
    }
    return {};
}

// The link's parameters, each once, every one a whole number the link takes.
std::optional<Link> readLink(JsonReader &reader)
{
    if (reader.kind() != JsonReader::Kind::Object) {
        reader.skip();
        return std::nullopt;
    }
    Link link;
    std::array<bool, kLinkParameters.size()> given{};
    bool taken = true;
    reader.beginObject();
    std::string key;
    while (reader.nextMember(key)) {
        const auto parameter =
            std::find_if(kLinkParameters.begin(), kLinkParameters.end(),
                         [&](const LinkParameter &row) { return row.name == key; });
        // Read before the key is judged, so that the value of an unknown key is consumed as well.
        const std::optional<std::int64_t> value = reader.integer();
        if (parameter == kLinkParameters.end() || !value) {
            // The loop goes on after a failure, so that the reader ends up behind the object and
            // the next member can be read.
            taken = false;
            continue;
        }
        // given runs parallel to kLinkParameters: the distance from its start is the index of the
        // flag.
        bool &seen = given[static_cast<std::size_t>(parameter - kLinkParameters.begin())];
        // A parameter given twice spoils the link, unlike a repeated "name" in a town, where the
        // last one counts. After a first failure setValue is no longer called.
        taken = taken && !seen && setValue(link, *parameter, *value);
        seen = true;
    }
    // A flag still false means a parameter was left out; there are no default values.
    if (!taken || std::find(given.begin(), given.end(), false) != given.end())
        return std::nullopt;
    return link;
}

// Nothing is returned for a value of another kind, which textProblem then words as "not text".
std::optional<std::string> readString(JsonReader &reader)
{
    if (reader.kind() == JsonReader::Kind::String)
        return reader.string();
    reader.skip();
    return std::nullopt;
}

// Name, notes and link are all required, in any order. Other members are skipped, among them the
// "profile" that appendTownsFile writes.
TownRead readTownAt(JsonReader &reader)
{
    if (reader.kind() != JsonReader::Kind::Object) {
        reader.skip();
        return {{}, "it is not an object"};
    }
    std::optional<std::string> name;
    std::optional<std::string> notes;
    std::optional<Link> link;
    reader.beginObject();
    std::string key;
    // A member given twice counts as the last one, as a browser reads it.
    while (reader.nextMember(key)) {
        if (key == "name")
            name = readString(reader);
        else if (key == "notes") {
            notes = readString(reader);
            // A value that was no string must stay empty here, so that textProblem can refuse it.
            if (notes)
                notes = notesRead(*notes);
        } else if (key == "link")
            link = readLink(reader);
        else
            reader.skip();
    }
    // Only the first problem is kept, in the order name, notes, link, whatever the order in the
    // JSON.
    TownRead read;
    read.problem = textProblem(kNameRule, name);
    if (read.problem.empty())
        read.problem = textProblem(kNotesRule, notes);
    if (read.problem.empty() && !link)
        read.problem = "its link parameters are not those of a profile";
    // With no problem found, all three optionals hold a value, as textProblem refuses a missing
    // text and the line above a missing link; only then may they be dereferenced.
    if (read.problem.empty())
        read.town = {std::move(*name), std::move(*notes), *link};
    return read;
}

// Numbers written by the engine's formatter: std::to_string would bring
// printf into the page, several kilobytes of it.
std::string decimal(std::int64_t value)
{
    TextBuffer out;
    out.putDecimal(value);
    return out.str();
}

std::string grouped(std::size_t value)
{
    TextBuffer out;
    out.putGrouped(static_cast<std::int64_t>(value));
    return out.str();
}

std::string accepted()
{
    std::string text = "a kept-towns file exported by Quillmere (format “";
    text.append(kTownsFormat).append("”, version ");
    text.append(decimal(kTownsVersion)).append(")");
    return text;
}

} // namespace

// The checks of readTownAt for texts that come without JSON; the notes are looked at only when the
// name passes. They do not go through notesRead here, so a carriage return in them is refused.
std::string townTextProblem(std::string_view name, std::string_view notes)
{
    std::string problem = textProblem(kNameRule, std::string(name));
    return problem.empty() ? textProblem(kNotesRule, std::string(notes)) : problem;
}

// Makes every line break a single line feed: "a\r\nb\rc" becomes "a\nb\nc". The result is never
// longer than the input, so one reserve is enough.
std::string notesRead(std::string_view notes)
{
    std::string read;
    read.reserve(notes.size());
    for (std::size_t at = 0; at < notes.size(); ++at) {
        if (notes[at] != '\r') {
            read.push_back(notes[at]);
            continue;
        }
        read.push_back('\n');
        // Steps over the line feed of a CR LF pair, which would otherwise give two breaks.
        if (at + 1 < notes.size() && notes[at + 1] == '\n')
            ++at;
    }
    return read;
}

TownRead readTown(std::string_view json)
{
    if (!JsonReader::valid(json))
        return {{}, "it is not JSON"};
    JsonReader reader(json);
    return readTownAt(reader);
}

// Text that is not JSON or no array gives an empty list. A town that cannot be read keeps its
// place with its problem, so results match the array by index.
std::vector<TownRead> readTowns(std::string_view json)
{
    std::vector<TownRead> towns;
    if (!JsonReader::valid(json))
        return towns;
    JsonReader reader(json);
    if (reader.kind() != JsonReader::Kind::Array)
        return towns;
    for (reader.beginArray(); reader.nextItem();)
        towns.push_back(readTownAt(reader));
    return towns;
}

// Takes a count rather than the text, so it can be asked before anything is loaded. Exactly
// kMaxTownsFileBytes still passes.
std::string sizeRefusal(std::uintmax_t bytes)
{
    if (bytes <= kMaxTownsFileBytes)
        return {};
    return "is larger than " + grouped(kMaxTownsFileBytes / 1024 / 1024) +
           " MB, more than a kept-towns file can be";
}

TownsFile readTownsFile(std::string_view text)
{
    TownsFile file;
    if (file.refusal = sizeRefusal(text.size()); !file.refusal.empty())
        return file;
    // One byte order mark is dropped before the check, as it is no part of the JSON itself.
    if (text.starts_with(kBom))
        text.remove_prefix(kBom.size());
    // Nesting deeper than the reader reads is JSON, but no kept-towns file.
    switch (JsonReader::check(text)) {
    case JsonReader::Check::Json:
        break;
    case JsonReader::Check::NotJson:
        file.refusal = "is not JSON, so not " + accepted();
        return file;
    case JsonReader::Check::TooDeep:
        file.refusal = "nests deeper than " + decimal(JsonReader::kMaxDepth) +
                       " levels, so it is not " + accepted();
        return file;
    case JsonReader::Check::LoneSurrogate:
        file.refusal = "holds " + characterCalled(JsonReader::loneSurrogateIn(text)) +
                       ", half of a surrogate pair without its other half, which is no "
                       "character, so it is not " +
                       accepted();
        return file;
    }

    // The top level, in whatever order its members come; the towns are read
    // once the format and the version are known to be this file's.
    JsonReader reader(text);
    std::optional<std::string> format;
    // No version, or one that is not a whole number, reads as 0, which no
    // file was written with. (A plain number: GCC 12 at -O3 warns wrongly of
    // an optional's value read uninitialized.)
    std::int64_t version = 0;
    std::optional<JsonReader> towns;
    if (reader.kind() == JsonReader::Kind::Object) {
        reader.beginObject();
        std::string key;
        while (reader.nextMember(key)) {
            if (key == "format") {
                format = readString(reader);
            } else if (key == "version") {
                // Set back first, so that of two versions the last one counts even when it is no
                // number.
                version = 0;
                if (reader.kind() == JsonReader::Kind::Number)
                    version = reader.integer().value_or(0);
                else
                    reader.skip();
            } else if (key == "towns" && reader.kind() == JsonReader::Kind::Array) {
                // The copy keeps the position of the array for the pass further down, while the
                // original skips on to the remaining members.
                towns = reader;
                reader.skip();
            } else {
                // A later "towns" that is no array cancels an earlier one, again because the last
                // one counts.
                if (key == "towns")
                    towns.reset();
                reader.skip();
            }
        }
    }
    // An empty optional never equals a value, so a missing format is refused here too. This comes
    // before the version, which means nothing in a file of another format.
    if (format != kTownsFormat || !towns) {
        file.refusal = "is not " + accepted();
        return file;
    }
    if (version != kTownsVersion) {
        file.refusal = version > kTownsVersion
                           ? "was written by a later version of Quillmere (version " +
                                 decimal(version) + "); this one reads version " +
                                 decimal(kTownsVersion)
                           : "has no version this Quillmere reads; it takes " + accepted();
        return file;
    }

    // One pass over the towns: too many is said first, whatever else is
    // wrong; else the first town that cannot be read.
    std::string problem;
    std::size_t count = 0;
    for (towns->beginArray(); towns->nextItem();) {
        // Counted before the comparison: kMaxTowns towns pass and the next one refuses the file.
        // Clearing file drops the towns read so far, and must come before refusal is set.
        if (++count > kMaxTowns) {
            file = {};
            file.refusal =
                "holds more than " + grouped(kMaxTowns) + " towns, more than one file may";
            return file;
        }
        // After the first bad town the rest are only counted, because too many towns would still
        // outrank that problem.
        if (!problem.empty()) {
            towns->skip();
            continue;
        }
        TownRead read = readTownAt(*towns);
        if (!read.problem.empty()) {
            // count starts at 1, so a bad second item reads "in town 2".
            problem = "cannot be read: in town " + grouped(count) + ", " + read.problem;
            continue;
        }
        // Towns are the same when their links are, whatever their names and notes; the first one
        // stays. Links A, B, A leave two towns and a repeated of 1.
        const bool known = std::any_of(file.towns.begin(), file.towns.end(), [&](const Town &town) {
            return town.link == read.town.link;
        });
        if (known)
            ++file.repeated;
        else
            file.towns.push_back(std::move(read.town));
    }
    // It is all or nothing: a refused file hands back no towns and no count of repeated ones.
    if (!problem.empty()) {
        file = {};
        file.refusal = problem;
    }
    return file;
}

// "a.json" and "is not JSON" give "a.json is not JSON; nothing was imported."
std::string refusalSentence(std::string_view name, std::string_view refusal)
{
    std::string sentence(name);
    sentence.append(" ").append(refusal).append("; nothing was imported.");
    return sentence;
}

// Names and notes are written without a check against the rules above, so text that breaks them
// would be refused when read back.
void appendTownsFile(TextBuffer &out, std::span<const Town> towns)
{
    out.put("{\"format\":");
    appendJsonString(out, kTownsFormat);
    out.put(",\"version\":");
    out.putDecimal(kTownsVersion);
    out.put(",\"towns\":[\n");
    bool first = true;
    for (const Town &town : towns) {
        if (!first)
            out.put(",\n");
        first = false;
        out.put("{\"name\":");
        appendJsonString(out, town.name);
        out.put(",\"notes\":");
        appendJsonString(out, town.notes);
        out.put(",\"link\":{");
        // readLink demands this same table in full, so a parameter added to it also makes files
        // written before unreadable.
        for (const LinkParameter &parameter : kLinkParameters) {
            if (&parameter != &kLinkParameters.front())
                out.put(",");
            appendJsonString(out, parameter.name);
            out.put(":");
            out.putDecimal(valueOf(town.link, parameter));
        }
        // Worked out from the link and ignored by readTownAt: changing it in a file has no effect
        // on import.
        out.put("},\"profile\":");
        appendJson(out, profileOf(town.link), nullptr);
        out.put("}");
    }
    out.put("\n]}\n");
}

} // namespace quillmere::formats
