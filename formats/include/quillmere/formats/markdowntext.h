#pragma once

#include <quillmere/textbuffer.h>

#include <string_view>

namespace quillmere::formats {

// Text a user typed, written into Markdown so that a CommonMark renderer
// (GitHub's too) shows it as typed and reads no markup in it: no heading,
// list, quote, code, emphasis, link, table, HTML or entity comes of it. Each
// line break stays a line break; a blank line still parts paragraphs. Every
// line written ends with eol but the last.
void appendMarkdownText(TextBuffer &out, std::string_view text, std::string_view eol);

} // namespace quillmere::formats
