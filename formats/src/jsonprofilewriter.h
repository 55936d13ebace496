#pragma once

#include "jsonstring.h"

#include <quillmere/formats/profilewriter.h>

#include <array>
#include <string>

namespace quillmere::formats {

// A profile as one JSON object on one line.
class JsonProfileWriter
{
public:
    explicit JsonProfileWriter(JsonShortcuts shortcuts = {});

    void append(TextBuffer &out, const Profile &profile, std::string_view eol);

private:
    void appendClasses(TextBuffer &out, const CSettlement &settlement);
    void appendRolls(TextBuffer &out, const std::vector<DieRoll> &rolls);
    void appendString(TextBuffer &out, std::string_view key, std::string_view value);

    JsonStringWriter m_strings;
    std::array<std::string, kClassCount> m_classOpenings; // up to the levels
};

} // namespace quillmere::formats
