#pragma once

#include "document.h"

#include <quillmere/formats/town.h>
#include <quillmere/textbuffer.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quillmere::formats {

// The oldest Foundry VTT the journal entry is written for, as its
// _stats.coreVersion: Foundry migrates a file from an older version and
// refuses one from a newer. The last build of version 11, whose data model
// versions 12 and 13 migrate from.
inline constexpr std::string_view kFoundryCoreVersion = "11.315";

// Our own layout of flags.quillmere; a later layout gets a higher number.
inline constexpr int kFoundryFlagsVersion = 1;

// A Foundry VTT journal entry, the JSON that a journal entry's Import Data
// takes, on one line ended by eol: its name, text pages of HTML (Overview,
// Races, Classes, and Dice when there are rolls), flags.quillmere and
// _stats. Each page has its _id; the entry has no _id, folder, sort or
// ownership: the entry imported into keeps its own.
void appendFoundry(TextBuffer &out, const Document &document);

// A page's _id: kFoundryIdLength characters of Foundry's alphabet (a-z,
// A-Z, 0-9), made from the town's link and the page's own name ("Overview",
// "Races", kTownPage, ...), so that the same town's page has the same id on
// every run and pages of different towns or names differ.
inline constexpr std::size_t kFoundryIdLength = 16;
std::string foundryPageId(const Link &link, std::string_view page);

// What a town's page in a town book is keyed by: its name is the town's.
inline constexpr std::string_view kTownPage = "Town";

// One of its pages, id its _id: of type text, its title shown as a heading, html its
// content; number counts from 1 and orders the pages. The first page has no
// comma before it, every later one has. A page of a town of a book carries
// the town's link in its own flags.quillmere.
void appendFoundryPage(TextBuffer &out, std::string_view id, std::string_view name,
                       std::string_view html, int number, const Link *link = nullptr);

// A town book as one journal entry called name: a page for each town, named
// by its title, holding its notes, its figures, races and classes, and what
// makes it again. The entry's flags.quillmere holds only the layout's
// version; each page's holds its town's seed and link, as an entry of one
// profile does.
void appendFoundryBook(TextBuffer &out, std::string_view name, std::span<const Town> towns,
                       std::string_view site, std::string_view eol);

} // namespace quillmere::formats
