#pragma once

#include <quillmere/textbuffer.h>

#include <cstddef>
#include <string>
#include <string_view>

// Text written into another format, escaped for it: one function per format.
// Names and notes a game master typed go through these, whatever they hold.
namespace quillmere::formats {

// text as a JSON string literal, quotes included.
void appendJsonString(TextBuffer &out, std::string_view text);

// text as HTML or XML character data, fit for an element or a quoted
// attribute alike: & < > " ' as references, tab and line breaks as numeric
// references (an attribute keeps them so). What neither may hold (control
// characters, U+FFFE and U+FFFF, bytes that are no UTF-8) becomes U+FFFD, so
// that a parser never stops at it.
void appendMarkup(TextBuffer &out, std::string_view text);
// The same at p, which has room for 6 * text.size() bytes; returns the end.
char *writeMarkup(char *p, std::string_view text);

// Whether appendMarkup would write text as it is: printable ASCII without
// & < > " '. The writers put the rule tables' names in as they are, which a
// static_assert over the tables proves safe.
constexpr bool isPlainMarkup(std::string_view text)
{
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'')
            return false;
    }
    return true;
}

// text as a double-quoted YAML scalar, quotes included. Everything YAML does
// not print as it is (control characters, DEL, the C1 range, line and
// paragraph separators, the byte order mark) is an escape sequence; bytes
// that are no UTF-8 become \uFFFD.
void appendYamlString(TextBuffer &out, std::string_view text);

// The longest stem fileStem gives, in bytes: with a number, an extension
// and the temporary name a file is first written under, a name stays well
// within the 255 bytes Linux takes and the 255 UTF-16 units Windows takes.
inline constexpr std::size_t kMaxFileStemBytes = 120;

// text as the stem of a file name (the part before the extension) that
// Linux, macOS and Windows all take, and a notes vault links to by name:
// control characters, the characters Windows forbids (< > : " / \ | ? *),
// those that break a wikilink (# [ ] ^) and invisible characters
// (zero-width ones, the byte order mark, bidi controls) become _, as does a
// byte that is no UTF-8; blanks and dots at either end go (Windows drops them at the end,
// Linux hides a name that starts with a dot); a name Windows keeps for a
// device (CON, NUL, COM1, LPT1, ...; before any dot, of any case) gains a _;
// it is at most kMaxFileStemBytes long, cut between
// characters. Empty when nothing is
// left, as of "..." or "".
std::string fileStem(std::string_view text);

} // namespace quillmere::formats
