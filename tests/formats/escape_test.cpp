// The escapers against hostile text: markup, quotes, line breaks, control
// characters, non-ASCII and bytes that are no UTF-8. What each writes is
// pinned here; that a real parser reads it back as the text is checked by
// documents_test.py, on whole documents.
#include <quillmere/formats/escape.h>

#include <gtest/gtest.h>

#include <string>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

struct Escaped
{
    std::string text;
    std::string markup;
    std::string yaml; // quotes included
};

const std::string kReplacement = "\xEF\xBF\xBD";

const Escaped kCases[] = {
    {"", "", R"("")"},
    {"Small Town", "Small Town", R"("Small Town")"},
    {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;",
     R"("<script>alert('x')</script>")"},
    {R"(a & b "q" \)", "a &amp; b &quot;q&quot; \\", R"("a & b \"q\" \\")"},
    {"&amp; stays text", "&amp;amp; stays text", R"("&amp; stays text")"},
    // YAML's own syntax means nothing inside the quotes.
    {"- [x]: {y} # z", "- [x]: {y} # z", R"("- [x]: {y} # z")"},
    {"one\ntwo\r\n\tthree", "one&#10;two&#13;&#10;&#9;three", R"("one\ntwo\r\n\tthree")"},
    {std::string("nul\0 esc\x1b del\x7f", 14),
     "nul" + kReplacement + " esc" + kReplacement + " del" + kReplacement,
     R"("nul\0 esc\e del\x7F")"},
    {"\x01\x08\x0b\x0c\x1f",
     kReplacement + kReplacement + kReplacement + kReplacement + kReplacement,
     R"("\x01\b\v\f\x1F")"},
    {"Caf\xC3\xA9, \xE6\x9D\x91, \xF0\x9F\x8F\xB0", "Caf\xC3\xA9, \xE6\x9D\x91, \xF0\x9F\x8F\xB0",
     "\"Caf\xC3\xA9, \xE6\x9D\x91, \xF0\x9F\x8F\xB0\""},
    // C1 controls, U+0085 (a line break to YAML 1.1), the line and paragraph
    // separators, the byte order mark, the non-character U+FFFF.
    {"\xC2\x85|\xC2\x9B|\xE2\x80\xA8|\xE2\x80\xA9|\xEF\xBB\xBF|\xEF\xBF\xBF",
     kReplacement + "|" + kReplacement + "|\xE2\x80\xA8|\xE2\x80\xA9|\xEF\xBB\xBF|" + kReplacement,
     R"("\x85|\x9B|\u2028|\u2029|\uFEFF|\uFFFF")"},
    // No UTF-8: a stray byte, an overlong '/', a surrogate, past U+10FFFF, a
    // sequence cut short at the end.
    {"\xFF|\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xE6\x9D",
     kReplacement + "|" + kReplacement + kReplacement + "|" + kReplacement + kReplacement +
         kReplacement + "|" + kReplacement + kReplacement + kReplacement + kReplacement + "|" +
         kReplacement + kReplacement,
     R"("\uFFFD|\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD")"},
};

} // namespace

TEST(Escapers, MarkupAndYamlHoldHostileText)
{
    for (const Escaped &c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        TextBuffer markup;
        appendMarkup(markup, c.text);
        EXPECT_EQ(markup.view(), c.markup);
        TextBuffer yaml;
        appendYamlString(yaml, c.text);
        EXPECT_EQ(yaml.view(), c.yaml);
    }
}

TEST(Escapers, TheWorstCaseFitsTheRoomClaimed)
{
    // Each escaper claims its room once, up front: six bytes a byte.
    const std::string quotes(10000, '"');
    TextBuffer markup;
    appendMarkup(markup, quotes);
    EXPECT_EQ(markup.size(), 6 * quotes.size());
    const std::string broken(10000, '\xFF');
    TextBuffer yaml;
    appendYamlString(yaml, broken);
    EXPECT_EQ(yaml.size(), 6 * broken.size() + 2);
}

// A town's name as a file name on Linux, macOS and Windows alike.
TEST(Escapers, FileStemsAreNamesEverySystemTakes)
{
    const std::string longName(300, 'a');
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9"; // é, two bytes
    const struct
    {
        std::string name;
        std::string stem;
    } cases[] = {
        {"Brackenford", "Brackenford"},
        {"Café 村 🏰", "Café 村 🏰"},
        {R"(a/b\c:d*e?f"g<h>i|j)", "a_b_c_d_e_f_g_h_i_j"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"tab\there\nline\rend\x7f", "tab_here_line_end_"},
        {"\xC2\x85next", "_next"}, // U+0085, a C1 control
        {"bad \xFF\xFE utf", "bad __ utf"},
        // Windows drops blanks and dots at the end; a dot first hides a file.
        {"  ..Hidden town.. . ", "Hidden town"},
        {"...", ""},
        {"", ""},
        {" ", ""},
        // Devices, before any dot, of any case, blanks after them left out.
        {"CON", "CON_"},
        {"con.txt", "con_.txt"},
        {"Nul ", "Nul_"},
        {"CON .x", "CON_ .x"},
        {"com1", "com1_"},
        {"LPT9.tar.gz", "LPT9_.tar.gz"},
        {"CONIN$", "CONIN$_"},
        {"COM\xC2\xB9", "COM\xC2\xB9_"},
        {"Console", "Console"},
        // What ends or breaks a wikilink to the file in a notes vault.
        {"#tag [[wikilink]] a^b x|y", "_tag __wikilink__ a_b x_y"},
        // Invisible characters: zero-width, the byte order mark, bidi
        // controls (a right-to-left override would show "gpj.exe" as
        // "exe.jpg"); a blank one, as U+00A0, is a blank.
        {"\uFEFFBOM zero\u200Bwidth", "_BOM zero_width"},
        {"photo\xE2\x80\xAEgpj.exe", "photo_gpj.exe"},
        {"\xE2\x81\xA6isolate\xE2\x81\xA9 \xE2\x80\x8Fmark", "_isolate_ _mark"},
        {"no\u00A0break", "no\u00A0break"},
        {"AUX_", "AUX_"},
        {"COM10", "COM10"},
        // Cut between characters, the _ of a device given room.
        {longName, std::string(kMaxFileStemBytes - 1, 'a')},
        {accents, accents.substr(0, kMaxFileStemBytes - 2)},
        {std::string(kMaxFileStemBytes - 2, 'a') + " .b", std::string(kMaxFileStemBytes - 2, 'a')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileStem(c.name), c.stem) << c.name;
}
