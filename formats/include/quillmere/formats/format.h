#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quillmere::formats {

enum class Format { Text, Json, Markdown, Foundry, Note, Svg, Html };

// Everything a front end says of a format, in one row: the command line's
// --format names, the web page's copy and download buttons, the help.
struct FormatRow
{
    Format format;
    std::string_view name;      // on the command line
    std::string_view title;     // on a button
    std::string_view extension; // of a file saved in it
    std::string_view mediaType;
    std::string_view summary; // what a document in it holds
    // One profile to a file, as another program opens it; otherwise profiles
    // follow one another in one stream.
    bool document;
    // Worth a Copy button: text a game master pastes somewhere. A page or a
    // picture is source code on the clipboard, and Foundry's Import Data
    // reads a file, so those are only downloaded.
    bool copied;
    // What a town book in it holds, where several towns go into one
    // document of it; empty where each town takes a file of its own (a note
    // is one town's, and a picture shows one).
    std::string_view bookSummary;

    constexpr bool book() const { return !bookSummary.empty(); }
};

inline constexpr std::array<FormatRow, 7> kFormats{{
    {Format::Text, "text", "Text", "txt", "text/plain", "the profile as the dialog shows it", false,
     true, "the profiles one after another"},
    {Format::Json, "json", "JSON", "json", "application/json", "JSON Lines, one object per profile",
     false, true, "a profile a line"},
    {Format::Markdown, "markdown", "Markdown", "md", "text/markdown", "headings, lists and tables",
     false, true, "each town's name, notes, link and profile, as the web page's town book"},
    {Format::Foundry, "foundry", "Foundry VTT", "foundry.json", "application/json",
     "a Foundry VTT journal entry for its Import Data", true, false,
     "one journal entry with a page a town"},
    {Format::Note, "note", "Vault note", "md", "text/markdown",
     "the Markdown under YAML front matter, a note for Obsidian and Dataview", true, true, ""},
    {Format::Svg, "svg", "SVG", "svg", "image/svg+xml",
     "a picture of the class levels and the races", true, false, ""},
    {Format::Html, "html", "HTML", "html", "text/html",
     "a printable page with the picture, the tables and the link", true, false,
     "one printable page, a town to a printed page"},
}};

// formatRow() looks a row up by its Format: the table is in that order.
static_assert([] {
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (static_cast<std::size_t>(kFormats[i].format) != i)
            return false;
    }
    return true;
}());

constexpr const FormatRow &formatRow(Format format)
{
    return kFormats[static_cast<std::size_t>(format)];
}

} // namespace quillmere::formats
