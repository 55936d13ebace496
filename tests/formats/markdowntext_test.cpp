// Names and notes in the Markdown town book, rendered by a real CommonMark
// renderer (cmark-gfm, with GitHub's table and strikethrough syntax): each
// shows exactly as typed, its line breaks kept, and no element comes of it.
#include <quillmere/formats/markdowntext.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

// With GitHub's autolink extension: no address typed may become a link.
std::string render(std::string_view markdown)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("quillmere-markdown-" + std::to_string(getpid()) + ".md");
    std::ofstream(path, std::ios::binary) << markdown;
    const std::string command = std::string(QUILLMERE_CMARK) +
                                " -e table -e strikethrough -e tagfilter -e autolink " +
                                path.string();
    std::string html;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            html.append(chunk, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    std::filesystem::remove(path);
    return html;
}

std::string escaped(std::string_view text)
{
    TextBuffer out;
    appendMarkdownText(out, text, "\n");
    return out.str();
}

std::string htmlText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A line as it is shown: the blanks that start it as no-break spaces, a
// tab as four.
std::string shown(std::string_view line)
{
    std::string out;
    std::size_t at = 0;
    for (; at < line.size() && (line[at] == ' ' || line[at] == '\t'); ++at)
        out += line[at] == ' ' ? "\u00A0" : "\u00A0\u00A0\u00A0\u00A0";
    return out.append(line.substr(at));
}

bool blank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// What the renderer should make of notes: paragraphs parted by blank lines,
// each line as typed and shown, with a line break after it.
std::string expectedHtml(std::string_view notes)
{
    std::vector<std::vector<std::string>> paragraphs(1);
    std::istringstream lines{std::string(notes)};
    for (std::string line; std::getline(lines, line);) {
        if (blank(line)) {
            if (!paragraphs.back().empty())
                paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(line);
        }
    }
    std::string html;
    for (auto &paragraph : paragraphs) {
        if (paragraph.empty())
            continue;
        html += "<p>";
        for (std::size_t i = 0; i < paragraph.size(); ++i)
            html += (i > 0 ? "<br />\n" : "") + htmlText(shown(paragraph[i]));
        html += "</p>\n";
    }
    return html;
}

const std::string_view kHostile[] = {
    "Brackenford",
    "<img src=x onerror=alert(1)>",
    "<script>alert(1)</script> <!-- comment --> <div>block</div>",
    "# Not a heading",
    "## Nor this ##",
    "*em* _em_ **strong** __strong__ `code` ~~struck~~ ~single~",
    "[link](http://example.org) ![image](x.png) <http://example.org> [ref] [^note]",
    "&amp; &lt; &#65; &#x41; &copy;",
    "back\\slash \\* \\",
    "- not a list",
    "+ nor this",
    "* nor this",
    "1. not ordered",
    "2) nor this",
    "123456789. nor this",
    "1.5 gold, 3) items",
    "> not a quote",
    "    not code",
    "\tnot code either",
    "```",
    "~~~ nor a fence",
    "---",
    "***",
    "___",
    "- - -",
    "===",
    "| a | b |",
    "[ ] no task",
    "- [x] nor this",
    "Café “quoted” — 🏰 ünïcödé",
    "a = b, c - d, e + f",
    "http://example.com/x",
    "www.example.com and https://a.b/c?d=e#f, ftp://x.y, mailto:someone",
    "notes.md, St. Mary, 1.5.2",
    "trailing blanks \t ",
    "\xEF\xBB\xBF"
    "BOM first",
};

} // namespace

TEST(MarkdownText, NamesStayTheTextOfTheirHeading)
{
    for (const std::string_view name : kHostile)
        EXPECT_EQ(render("# " + escaped(name)), "<h1>" + htmlText(shown(name)) + "</h1>\n") << name;
}

TEST(MarkdownText, NotesStayTextAndKeepTheirLineBreaks)
{
    std::vector<std::string> notes;
    // Each hostile line as a paragraph's first line, after another line, and
    // before one, so that it meets every place a block can start.
    for (const std::string_view line : kHostile) {
        notes.emplace_back(line);
        notes.push_back("Before.\n" + std::string(line));
        notes.push_back(std::string(line) + "\nAfter.");
        notes.push_back("Para.\n\n" + std::string(line) + "\n\n\nPara.");
    }
    notes.insert(notes.end(), {
                                  "Title\n===\nSub\n---",
                                  "a | b\n--- | ---\n1 | 2",
                                  "| a | b |\n|:--|--:|\n| 1 | 2 |",
                                  "```\ncode\n```",
                                  "<div>\nblock\n</div>",
                                  "[ref]: http://example.org\n[ref]",
                                  "trailing spaces  \nand a line\nend   ",
                                  "ends with a backslash\\\nnext",
                                  "    indented\n        more\n\tand tabbed",
                              });
    for (const std::string &text : notes)
        EXPECT_EQ(render(escaped(text)), expectedHtml(text)) << text;
}
