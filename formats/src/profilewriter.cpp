#include "quillmere/formats/profilewriter.h"

#include "jsonprofilewriter.h"
#include "markdown.h"

#include <quillmere/formats/explainedrolls.h>

#include <cstring>

namespace quillmere::formats {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// text with each CR LF replaced by eol.
void appendLines(TextBuffer &out, std::string_view text, std::string_view eol)
{
    // A line break never grows: CR LF stays or becomes LF.
    char *p = out.claim(text.size());
    if (eol == kCrLf) {
        out.commit(writeText(p, text));
        return;
    }
    for (;;) {
        const auto *cr = static_cast<const char *>(std::memchr(text.data(), '\r', text.size()));
        if (!cr)
            break;
        const auto at = static_cast<std::size_t>(cr - text.data());
        if (at + 1 < text.size() && text[at + 1] == '\n') {
            p = writeText(writeText(p, text.substr(0, at)), eol);
            text.remove_prefix(at + 2);
        } else { // a CR of its own is not a line break
            p = writeText(p, text.substr(0, at + 1));
            text.remove_prefix(at + 1);
        }
    }
    out.commit(writeText(p, text));
}

} // namespace

ProfileWriter::ProfileWriter(Format format, bool crlf)
    : m_format(format)
    , m_strEol(crlf ? kCrLf : std::string_view("\n"))
    , m_pJson(format == Format::Json ? std::make_unique<JsonProfileWriter>() : nullptr)
{}

ProfileWriter::~ProfileWriter() = default;

void ProfileWriter::append(TextBuffer &out, const Profile &profile)
{
    // A blank line between documents; JSON Lines need none.
    if (!m_bFirst && m_format != Format::Json)
        out.put(m_strEol);
    switch (m_format) {
    case Format::Text:
        appendLines(out, profile.text, m_strEol);
        out.put(m_strEol);
        if (profile.rolls) {
            out.put(m_strEol);
            appendExplainedRolls(out, *profile.rolls, m_strEol);
        }
        break;
    case Format::Json:
        m_pJson->append(out, profile, m_strEol);
        break;
    case Format::Markdown:
        appendMarkdown(out, profile, m_strEol);
        break;
    }
    m_bFirst = false;
}

} // namespace quillmere::formats
