#pragma once

#include <quillmere/textbuffer.h>

#include <string_view>

namespace quillmere::formats {

// Text a user typed, written into Markdown so that a CommonMark renderer
// (GitHub's too) shows it as typed and reads no markup in it: no heading,
// list, quote, code, emphasis, link, table, HTML or entity comes of it, and
// no address becomes a link (GitHub's autolinks, markdown-it's linkify and
// marked's GFM links take none of it; an e-mail address is the exception:
// GitHub's renderer links it whatever it is written as). Each line break
// stays a line break; a blank line still parts paragraphs. Blanks at a line's
// start are shown as blanks (as no-break spaces, a tab as four), those at its
// end are kept. Every line written ends with eol but the last.
void appendMarkdownText(TextBuffer &out, std::string_view text, std::string_view eol);

} // namespace quillmere::formats
