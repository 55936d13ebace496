#pragma once

#include "document.h"

#include <quillmere/textbuffer.h>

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
// _stats. No _id, folder, sort or ownership: the entry imported into keeps
// its own.
void appendFoundry(TextBuffer &out, const Document &document);

// One of its pages: of type text, its title shown as a heading, html its
// content; number counts from 1 and orders the pages. The first page has no
// comma before it, every later one has.
void appendFoundryPage(TextBuffer &out, std::string_view name, std::string_view html, int number);

} // namespace quillmere::formats
