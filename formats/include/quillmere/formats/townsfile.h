#pragma once

#include <quillmere/formats/town.h>
#include <quillmere/textbuffer.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::formats {

// The file kept towns travel in, between browsers and to the command line:
// {"format":"quillmere-kept-towns","version":1,"towns":[{"name","notes",
// "link","profile"}, ...]}, one town to a line.
inline constexpr std::string_view kTownsFormat = "quillmere-kept-towns";
inline constexpr std::int64_t kTownsVersion = 1;

// What a kept town and the file may hold. A text's length is counted as a
// browser counts it (UTF-16 code units), so that a box's maxLength agrees.
inline constexpr std::size_t kMaxNameLength = 200;
inline constexpr std::size_t kMaxNotesLength = 10000;
inline constexpr std::size_t kMaxTowns = 1000;
// A thousand towns with their profiles come to some 3 MB.
inline constexpr std::size_t kMaxTownsFileBytes = 5 * 1024 * 1024;

// Why a town cannot have this name and these notes, as the end of a
// sentence ("its name is longer than 200 characters"), or empty when it can.
// Notes may hold line breaks and tabs; neither holds another control
// character, nor U+2028 or U+2029; the first such character found is named
// ("its name holds U+2028 LINE SEPARATOR; a name may hold no ...").
std::string townTextProblem(std::string_view name, std::string_view notes);

// Notes as every reader takes them: a CR LF or a lone CR (what Windows and
// old Mac programs copy) is a line break, read as LF.
std::string notesRead(std::string_view notes);

// A town from one JSON object holding its "name", "notes" and "link" (any
// other member is left unread), or why not.
struct TownRead
{
    Town town;
    std::string problem; // empty when read
};
TownRead readTown(std::string_view json);

// Each town of a JSON array of such objects, read as readTown reads one;
// nothing when the text is not a JSON array.
std::vector<TownRead> readTowns(std::string_view json);

struct TownsFile
{
    std::vector<Town> towns;  // in the file's order, each link once
    std::size_t repeated = 0; // towns left out: an earlier one has the same link
    std::string refusal;      // empty when read; else what follows the file's name
};

// Every town of a kept-towns file, or the refusal: the whole file is read or
// none of it. A town's "profile" is not read: the link makes it again.
TownsFile readTownsFile(std::string_view text);

// Why a file of this many bytes is refused before it is read, or empty.
std::string sizeRefusal(std::uintmax_t bytes);

// The one sentence a refusal is shown in: “towns.json” is not JSON, ...;
// nothing was imported. name comes quoted as its caller shows names.
std::string refusalSentence(std::string_view name, std::string_view refusal);

// The file of these towns, each with its profile exactly as
// quillmere-cli --format json writes it.
void appendTownsFile(TextBuffer &out, std::span<const Town> towns);


} // namespace quillmere::formats
