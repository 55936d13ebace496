#pragma once

#include <quillmere/dieroll.h>
#include <quillmere/formats/escape.h>
#include <quillmere/names.h>
#include <quillmere/profile.h>
#include <quillmere/textbuffer.h>

#include <string_view>
#include <vector>

namespace quillmere::formats {

// A profile as one JSON object on one line, without a line break. Its "text"
// holds the profile text as the window shows it, with CR LF; names, when
// given, follow as "name" and "people".
void appendJson(TextBuffer &out, const Profile &profile, const std::vector<DieRoll> *rolls,
                const Names *names = nullptr);

} // namespace quillmere::formats
