#pragma once

#include <quillmere/formats/profilewriter.h>

namespace quillmere::formats {

// A profile as a Markdown section: a heading, the figures as a list, the races
// and the class roster as tables, and the dice when the profile has them.
void appendMarkdown(TextBuffer &out, const Profile &profile, std::string_view eol);

} // namespace quillmere::formats
