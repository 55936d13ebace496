#pragma once

#include "document.h"

#include <quillmere/textbuffer.h>

#include <string_view>

namespace quillmere::formats {

// One self-contained printable HTML page of a profile: no script, its style
// inline, the picture inline, the figures, races and roster as tables, the
// dice when there are rolls, and the seed, link and command line that make
// it again. It prints one town to a page.
void appendHtmlPage(TextBuffer &out, const Document &document);

// The parts a page is made of, for a page of several towns: the head (with
// the style and title), one article per town (each picture's ids start with
// idPrefix; each article after the first starts a printed page), the end.
// The sections of a town with an idPrefix are no landmarks: from town to
// town they would repeat the same names.
void appendHtmlHead(TextBuffer &out, std::string_view title, std::string_view eol);
void appendHtmlTown(TextBuffer &out, const Document &document, std::string_view idPrefix);
void appendHtmlEnd(TextBuffer &out, std::string_view eol);

} // namespace quillmere::formats
