#pragma once

#include <quillmere/formats/town.h>
#include <quillmere/textbuffer.h>

#include <span>
#include <string_view>

namespace quillmere::formats {

// The town book in Markdown: for each town its name as a heading, its notes,
// its link (address, "?", the link's query), then its profile as
// --format markdown writes it, whose own headings sit one level down. Names
// and notes are written as text, never as markup.
void appendTownBook(TextBuffer &out, std::span<const Town> towns, std::string_view address,
                    std::string_view eol);

} // namespace quillmere::formats
