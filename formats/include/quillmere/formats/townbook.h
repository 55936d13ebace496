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

// The towns in one document of a format whose row has book; nothing for
// another. A town without a name of its own (blank, or townOf's default)
// is called by the town's name (nameOf, people.h) wherever a name is written. The address is the web edition's, which each
// town's link opens.
//   markdown: for each town its name as a heading, its notes, its link
//     (address, "?", the link's query), then its profile as --format
//     markdown --people writes it, whose own headings sit one level down; names and
//     notes are written as text, never as markup;
//   text, json: the profiles of the links, as a run writes its profiles;
//   foundry: one journal entry with a page per town (its name, notes and
//     profile);
//   html: one printable page with an article per town, each with its
//     picture, one town to a printed page.
// With people, text and JSON carry each town's names as --people writes
// them; the other formats always do.
void appendTownBook(TextBuffer &out, std::span<const Town> towns, Format format,
                    std::string_view address, std::string_view eol, bool people = false);

// One town as a file of its own holds it, in any format: a document of its
// profile under its name and notes, the Markdown town book of it alone, or
// its profile as text or JSON.
void appendTownFile(TextBuffer &out, const Town &town, Format format, std::string_view address,
                    std::string_view eol, bool people = false);

// The names the towns' files take in one folder, in order: each town's
// title as a file name (fileStem; "quillmere-SEED-N" where nothing of it is
// left), then "." and extension. Names that Windows or macOS would take for
// one, differing only in the case of ASCII letters, are told apart by a
// number: "Brindle.md", "brindle 2.md".
std::vector<std::string> townFileNames(std::span<const Town> towns, std::string_view extension);

} // namespace quillmere::formats
