#pragma once

#include <quillmere/dieroll.h>
#include <quillmere/names.h>
#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <string_view>
#include <vector>

namespace quillmere::formats {

// A profile as a Markdown section: a heading, the figures as a list, the races
// and the class roster as tables, and the dice when they are given.
void appendMarkdown(TextBuffer &out, const Profile &profile, const std::vector<DieRoll> *rolls,
                    std::string_view eol, const Names *names = nullptr);

} // namespace quillmere::formats
