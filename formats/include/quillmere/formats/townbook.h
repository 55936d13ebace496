#pragma once

#include <quillmere/formats/format.h>
#include <quillmere/formats/town.h>
#include <quillmere/textbuffer.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::formats {

// What a town book's one document is called: the Foundry journal entry,
// the HTML page's title.
inline constexpr std::string_view kTownBookTitle = "Town book";

// The towns in one document of a format whose row has book, as its
// bookSummary says; nothing for another. Each town is the profile its link
// makes, as the format writes it, with its name and notes where the format
// holds them (as text, never as markup); a town without a name of its own
// (one that shows nothing, or townOf's default) is called by the town's
// name (nameOf, people.h) wherever a name is written. With people, the
// stream formats carry each town's names as --people writes them; the
// document formats always do. The address is the web edition's, which each
// town's link opens.
void appendTownBook(TextBuffer &out, std::span<const Town> towns, Format format,
                    std::string_view address, std::string_view eol, bool people = false);

// One town as a file of its own holds it, in any format: the Markdown town
// book of it alone, or its profile as the format writes it, under its title
// and notes where the format holds them.
void appendTownFile(TextBuffer &out, const Town &town, Format format, std::string_view address,
                    std::string_view eol, bool people = false);

// The names the towns' files take in one folder, in order: each town's
// title as a file name (fileStem; "quillmere-SEED-N" where nothing of it is
// left), then "." and extension. Names that Windows or macOS would take for
// one, differing only in the case of their letters or in how an accent is
// encoded, are told apart by a number: "École.md", "école 2.md".
std::vector<std::string> townFileNames(std::span<const Town> towns, std::string_view extension);

} // namespace quillmere::formats
