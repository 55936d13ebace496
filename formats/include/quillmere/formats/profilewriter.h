#pragma once

#include <quillmere/dieroll.h>
#include <quillmere/settlement.h>
#include <quillmere/textbuffer.h>

#include <memory>
#include <string_view>
#include <vector>

namespace quillmere::formats {

class JsonProfileWriter;

enum class Format { Text, Json, Markdown };

// One generated profile as the formats read it.
struct Profile
{
    const CSettlement &settlement;               // after Generate
    std::string_view text;                       // what Generate returned (CR LF line breaks)
    const std::vector<DieRoll> *rolls = nullptr; // its roll log, to explain the dice
};

// Lays out profiles in one format, one after another as a run of the command
// line writes them: a fresh writer gives one profile on its own.
class ProfileWriter
{
public:
    // crlf ends every line with CR LF instead of LF.
    ProfileWriter(Format format, bool crlf);
    ~ProfileWriter();

    ProfileWriter(const ProfileWriter &) = delete;
    ProfileWriter &operator=(const ProfileWriter &) = delete;

    void append(TextBuffer &out, const Profile &profile);

private:
    Format m_format;
    std::string_view m_strEol;
    std::unique_ptr<JsonProfileWriter> m_pJson; // only for JSON
    bool m_bFirst = true;
};

} // namespace quillmere::formats
