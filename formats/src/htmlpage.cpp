/*
 * Writes a complete HTML page in three steps that must run in order: appendHtmlHead opens the
 * document up to main, appendHtmlTown adds one article, and appendHtmlEnd closes what the head
 * left open. The middle step may be repeated for several towns, each with an idPrefix of its own
 * so that their ids do not clash. Titles, names and the prefix are escaped on the way out, while
 * the writer's own headings and keys go in as they are.
 */
#include "htmlpage.h"

#include "peopledocs.h"

#include "profilehtml.h"
#include "svg.h"
#include "utf8.h"

#include <quillmere/formats/escape.h>

namespace quillmere::formats {

namespace {

// Light on every screen, as on paper; one town to a printed page, the
// tables beside each other where the page is wide enough.
constexpr std::string_view kStyle = R"(:root { color-scheme: light; }
body { margin: 0; background: #ffffff; color: #111111; font: 1rem/1.4 Arial, "Liberation Sans", Helvetica, sans-serif; }
main { max-width: 48rem; margin: 0 auto; padding: 1rem; }
h1 { font-size: 1.6rem; margin: 0 0 0.5rem; }
h2 { font-size: 1.1rem; margin: 1rem 0 0.4rem; }
.town + .town { break-before: page; }
.facts { display: flex; flex-wrap: wrap; gap: 0 2rem; }
.facts > .remake-section { flex: 1 1 16rem; }
figure { margin: 1rem 0; }
figure svg { display: block; width: 100%; height: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid #777777; padding: 0.1rem 0.4rem; }
td { text-align: right; }
.figures td, .people td { text-align: left; }
.people td:last-child { text-align: right; }
th[scope="row"] { text-align: left; font-weight: normal; }
thead th { background: #eeeeee; }
h1, .notes { overflow-wrap: anywhere; }
.notes { border-left: 3px solid #777777; padding-left: 0.6rem; white-space: pre-wrap; }
.remake { overflow-wrap: anywhere; margin: 0.2rem 0; }
@page { margin: 12mm; }
@media print {
  body { font-size: 8pt; line-height: 1.2; }
  main { max-width: none; padding: 0; }
  h1 { font-size: 14pt; margin: 0 0 0.2rem; }
  h2 { font-size: 9pt; margin: 0.4rem 0 0.15rem; }
  th, td { padding: 0 0.3rem; }
  figure { margin: 0.4rem 0; }
  figure svg { width: 46%; }
  section:has(> table.people) { columns: 2; column-gap: 1rem; }
  table.people { break-inside: auto; }
  section, figure, table { break-inside: avoid; }
  a { color: inherit; }
})";

// <h2 id="P-key">heading</h2>, and the section that holds it: named by it
// as a landmark of the page where the page holds one town; in a book every
// town's sections would repeat the same names, so they are plain sections.
// prefix escaped already, heading the writer's own words.
void openSection(TextBuffer &out, std::string_view prefix, std::string_view key,
                 std::string_view heading, std::string_view eol, std::string_view className = "")
{
    out.put("<section");
    if (!className.empty()) {
        out.put(" class=\"");
        out.put(className);
        out.put("\"");
    }
    if (prefix.empty()) {
        out.put(" aria-labelledby=\"");
        out.put(key);
        out.put("\"");
    }
    // The id is prefix and key joined: "t2-" and "races" make "t2-races". The label above uses the
    // key alone, which matches because it is written only when the prefix is empty.
    out.put("><h2 id=\"");
    out.put(prefix);
    out.put(key);
    out.put("\">");
    out.put(heading);
    out.put("</h2>");
    out.put(eol);
}

void closeSection(TextBuffer &out, std::string_view eol)
{
    out.put("</section>");
    out.put(eol);
}

// The longest <title> html-validate's recommended rules take, in UTF-16
// units as a browser counts them; a longer one is cut, "…" last.
constexpr std::size_t kMaxTitleLength = 70;

// Counts the whole title in one pass while remembering the last place where it could be cut and
// still leave room for the ellipsis. A title of 70 letters is written whole; one of 71 is cut
// after 69, and the "…" makes 70 again.
void appendTitle(TextBuffer &out, std::string_view title)
{
    std::size_t units = 0;
    std::size_t cut = 0; // where the 69th unit ends
    for (std::size_t at = 0; at < title.size();) {
        const char32_t code = decodeUtf8(title, at);
        // A byte that is no UTF-8 is one U+FFFD, as appendMarkup writes it.
        if (code == kNotUtf8)
            ++at;
        // A code point above U+FFFF is a surrogate pair, two units. After 68 letters such a
        // character brings the count to 70, so cut stays before it and the pair is dropped whole
        // if more text follows.
        units += code != kNotUtf8 && code >= 0x10000 ? 2 : 1;
        if (units <= kMaxTitleLength - 1)
            cut = at;
    }
    if (units <= kMaxTitleLength) {
        appendMarkup(out, title);
        return;
    }
    // cut was only ever set after a complete character, so the shortened text never ends inside a
    // UTF-8 sequence. Escaping comes after cutting, so no reference such as &amp; is split and its
    // extra letters do not count towards the limit.
    appendMarkup(out, title.substr(0, cut));
    out.put("\u2026");
}

} // namespace

// Leaves html, body and main open for the towns. The title is passed unescaped, since appendTitle
// has to count its characters before they turn into references.
void appendHtmlHead(TextBuffer &out, std::string_view title, std::string_view eol)
{
    out.put("<!DOCTYPE html>");
    out.put(eol);
    out.put("<html lang=\"en\">");
    out.put(eol);
    out.put("<head>");
    out.put(eol);
    out.put("<meta charset=\"utf-8\">");
    out.put(eol);
    out.put("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    out.put(eol);
    out.put("<title>");
    appendTitle(out, title);
    out.put("</title>");
    out.put(eol);
    out.put("<style>");
    out.put(eol);
    // The style's own line breaks become eol too.
    if (eol == "\n") {
        out.put(kStyle);
        out.put(eol);
    } else {
        for (std::size_t start = 0; start < kStyle.size();) {
            // The last line has no line break after it: find gives npos, the minimum makes that
            // the end of the text, and start then passes the size and ends the loop. That line
            // gets its eol too, just as in the branch above.
            const std::size_t end = std::min(kStyle.find('\n', start), kStyle.size());
            out.put(kStyle.substr(start, end - start));
            out.put(eol);
            start = end + 1;
        }
    }
    out.put("</style>");
    out.put(eol);
    out.put("</head>");
    out.put(eol);
    out.put("<body>");
    out.put(eol);
    out.put("<main>");
    out.put(eol);
}

void appendHtmlTown(TextBuffer &out, const Document &document, std::string_view idPrefix)
{
    const Profile &profile = document.profile;
    const std::string_view eol = document.eol;
    // Escaped once for all the ids below. prefix is a view into this buffer, which must therefore
    // stay unchanged until the article is done.
    TextBuffer escapedPrefix;
    appendMarkup(escapedPrefix, idPrefix);
    const std::string_view prefix = escapedPrefix.view();
    // The article is labelled by its own h1, so this value and the h1's id below must stay the
    // same.
    out.put("<article class=\"town\" aria-labelledby=\"");
    out.put(prefix);
    out.put("name\">");
    out.put(eol);
    out.put("<h1 id=\"");
    out.put(prefix);
    out.put("name\">");
    appendMarkup(out, document.town.name);
    out.put("</h1>");
    out.put(eol);
    appendNotesParagraph(out, document.town.notes, eol);

    out.put("<div class=\"facts\">");
    out.put(eol);
    openSection(out, prefix, "figures", "Figures", eol);
    appendFiguresTable(out, profile, eol);
    closeSection(out, eol);
    openSection(out, prefix, "races", "Races", eol);
    appendRacesTable(out, profile, eol);
    closeSection(out, eol);
    // The extra class is what the style's .facts rule matches to let this section grow and take up
    // the rest of the row.
    openSection(out, prefix, "remake", "Made again by", eol, "remake-section");
    appendRemakeParagraphs(out, document.town.link, document.site, eol);
    closeSection(out, eol);
    out.put("</div>");
    out.put(eol);

    out.put("<figure>");
    out.put(eol);
    // Receives idPrefix as the caller gave it, not the escaped copy that the sections use.
    appendSvg(out, profile, document.town.name, idPrefix, eol);
    out.put("</figure>");
    out.put(eol);

    openSection(out, prefix, "classes", "Classes", eol);
    appendRosterTable(out, profile, eol);
    closeSection(out, eol);
    openSection(out, prefix, "people", "People", eol);
    // names is dereferenced without a check, so a document must have it set, although the struct's
    // default is null. The rolls below are different: null there means that the page has no dice
    // section.
    appendPeopleTable(out, *document.names, eol);
    closeSection(out, eol);

    if (document.rolls) {
        openSection(out, prefix, "dice", "Dice, in the order drawn", eol);
        appendDiceList(out, *document.rolls, eol);
        closeSection(out, eol);
    }
    out.put("</article>");
    out.put(eol);
}

// Closes main, body and html, the three elements that appendHtmlHead left open, innermost first.
void appendHtmlEnd(TextBuffer &out, std::string_view eol)
{
    out.put("</main>");
    out.put(eol);
    out.put("</body>");
    out.put(eol);
    out.put("</html>");
    out.put(eol);
}

void appendHtmlPage(TextBuffer &out, const Document &document)
{
    appendHtmlHead(out, document.town.name, document.eol);
    // The empty prefix marks a page of one town: ids are the bare keys, and each section is
    // labelled by its heading.
    appendHtmlTown(out, document, "");
    appendHtmlEnd(out, document.eol);
}

} // namespace quillmere::formats
