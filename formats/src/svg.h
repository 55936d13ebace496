#pragma once

#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <string_view>

namespace quillmere::formats {

// One self-contained SVG picture of a profile, titled with name: the class
// roster as level pyramids, one per class on a shared axis of levels, and the
// races as one labelled 100 % bar. No script, no font or file from outside;
// parts are told apart by label and by pattern or shade, never by colour, so
// that it reads printed in grey. Every id in it starts with idPrefix, so
// that several pictures can share one page. eol follows each element.
void appendSvg(TextBuffer &out, const Profile &profile, std::string_view name,
               std::string_view idPrefix, std::string_view eol);

} // namespace quillmere::formats
