// --town-book: every town of a kept-towns file in every format, one book to
// stdout or a file a town named after it; a file that is no kept-towns file
// refused in the web page's own sentence, with nothing written; nothing
// written over a file that was there.
#include "clirun.h"
#include "outputdir.h"

#include <quillmere/formats/linkparameters.h>
#include <quillmere/formats/people.h>
#include <quillmere/formats/townbook.h>
#include <quillmere/formats/townsfile.h>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::formats;

namespace {

const std::vector<Town> kTowns = {
    {"Brackenford", "The party arrives at dusk.\nThe inn is full.", {7, 2, {.nSize = 5}}},
    {"brackenford", "", {8, 1, {.nSize = 1}}},
    {"", "", {2024, 1, {.nSize = 8, .nAlignment = 9, .nRacialMix = 3}}},
};

// A folder holding towns.json, the file the web page exports for kTowns.
class TownBook : public OutputDir
{
protected:
    TownBook()
    {
        TextBuffer file;
        appendTownsFile(file, kTowns);
        write("towns.json", file.str());
        std::filesystem::create_directories(folder / "out");
    }

    std::string path(const std::string &name) const { return (folder / name).string(); }

    CliRun run(std::vector<std::string> more, const std::string &file = "towns.json") const
    {
        more.insert(more.begin(), {"--town-book", path(file)});
        return runCli(more);
    }
};

std::string book(Format format, std::string_view eol = "\n")
{
    TextBuffer out;
    appendTownBook(out, kTowns, format, QUILLMERE_WEB_ADDRESS, eol);
    return out.str();
}

} // namespace

TEST_F(TownBook, EveryFormatAsOneBookOrAFileATown)
{
    for (const FormatRow &format : kFormats) {
        SCOPED_TRACE(format.name);
        const std::string name(format.name);
        if (format.book()) {
            const CliRun whole = run({"--format", name});
            EXPECT_EQ(whole.status, 0) << whole.err;
            EXPECT_EQ(whole.err, "");
            EXPECT_EQ(whole.out, book(format.format));
            EXPECT_EQ(run({"--format", name, "--crlf"}).out, book(format.format, "\r\n"));
        }

        std::filesystem::remove_all(folder / "out");
        std::filesystem::create_directories(folder / "out");
        const CliRun each = run({"--format", name, "--output-dir", path("out")});
        EXPECT_EQ(each.status, 0) << each.err;
        EXPECT_EQ(each.out + each.err, "");
        const std::vector<std::string> names = townFileNames(kTowns, format.extension);
        EXPECT_EQ(files("out"), std::set<std::string>(names.begin(), names.end()));
        for (std::size_t i = 0; i < kTowns.size(); ++i) {
            TextBuffer own;
            appendTownFile(own, kTowns[i], format.format, QUILLMERE_WEB_ADDRESS, "\n");
            EXPECT_EQ(read("out/" + names[i]), own.view()) << names[i];
        }
        // Named after the towns (the one without a name of its own by the
        // town's name); the second, alike but for case, numbered.
        if (format.format == Format::Html) {
            const Town &unnamed = kTowns[2];
            EXPECT_EQ(files("out"),
                      (std::set<std::string>{
                          "Brackenford.html", "brackenford 2.html",
                          namesFor(profileOf(unnamed.link), unnamed.link).town + ".html"}));
        }
    }
}

// Each refusal is the formats' reader's, whose own tests take it through
// every rule; here, that the command line says it in the page's sentence
// (the web test refuses these same files) and writes nothing.
TEST_F(TownBook, AFileThatIsNoKeptTownsFileIsRefusedInThePagesSentence)
{
    const std::string accepted = "a kept-towns file exported by Quillmere (format "
                                 "\u201Cquillmere-kept-towns\u201D, version 1)";
    const std::string town = R"({"name":"Fine","notes":"","link":{"seed":1,"n":1,"size":0,)"
                             R"("pop":0,"align":0,"power":0,"mix":0}})";
    const auto file = [&](const std::string &version, const std::string &towns) {
        return R"({"format":"quillmere-kept-towns","version":)" + version + R"(,"towns":[)" +
               towns + "]}";
    };
    const struct
    {
        const char *what;
        std::string content;
        std::string sentence; // after the file's name
    } cases[] = {
        {"empty", "", "is not JSON, so not " + accepted},
        {"not JSON", "name,notes\nA,B\n", "is not JSON, so not " + accepted},
        {"a profile", R"({"size":"Thorp","population":30})", "is not " + accepted},
        {"a later version", file("2", town),
         "was written by a later version of Quillmere (version 2); this one reads version 1"},
        {"a bad town after a fine one",
         file("1", town + "," + R"({"name":"A\nB","notes":"","link":{}})"),
         "cannot be read: in town 2, its name holds U+000A LINE FEED; a name may hold no control "
         "character, line separator or paragraph separator"},
        {"huge", file("1", town) + std::string(5 * 1024 * 1024, ' '),
         "is larger than 5 MB, more than a kept-towns file can be"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write("bad.json", c.content);
        for (const char *format : {"markdown", "html", "note"}) {
            const CliRun refused =
                run({"--format", format, "--output-dir", path("out")}, "bad.json");
            EXPECT_EQ(refused.status, 2);
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(refused.err, "quillmere-cli: \u201C" + path("bad.json") + "\u201D " +
                                       c.sentence + "; nothing was imported.\n");
            EXPECT_EQ(files("out"), std::set<std::string>{});
        }
    }
}

TEST_F(TownBook, AFileThatCannotBeReadIsOneSentenceAndStatus2)
{
    const CliRun missing = run({}, "missing.json");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    // Then what the system says, in its own words.
    const std::string start =
        "quillmere-cli: \u201C" + path("missing.json") + "\u201D could not be read: ";
    EXPECT_EQ(missing.err.rfind(start, 0), 0u) << missing.err;
    EXPECT_GT(missing.err.size(), start.size() + 2);
    EXPECT_EQ(splitLines(missing.err).size(), 2u) << "one line";
    const CliRun folderGiven = run({}, "out");
    EXPECT_EQ(folderGiven.status, 2);
    EXPECT_EQ(folderGiven.err, "quillmere-cli: \u201C" + path("out") +
                                   "\u201D is a folder, not a kept-towns file.\n");
}

TEST_F(TownBook, AFileAlreadyThereIsLeftAsItIsAndTheRunStops)
{
    write("out/brackenford 2.md", "the game master's own notes");
    const CliRun stopped = run({"--format", "note", "--output-dir", path("out")});
    EXPECT_EQ(stopped.status, 3);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "quillmere-cli: '" + (folder / "out" / "brackenford 2.md").string() +
                               "' already exists and was left as it is; the file before it was "
                               "written whole.\n");
    EXPECT_EQ(read("out/brackenford 2.md"), "the game master's own notes");
    TextBuffer first;
    appendTownFile(first, kTowns[0], Format::Note, QUILLMERE_WEB_ADDRESS, "\n");
    EXPECT_EQ(read("out/Brackenford.md"), first.view());
    // No third file, and no temporary one left beside them.
    EXPECT_EQ(files("out"), (std::set<std::string>{"Brackenford.md", "brackenford 2.md"}));
}

// Names a game master might give, or a file from elsewhere might hold, made
// into files this system creates as named.
TEST_F(TownBook, HostileNamesBecomeFilesOfTheirOwn)
{
    std::vector<Town> towns;
    std::uint32_t seed = 0;
    for (const std::string &name : std::vector<std::string>{
             "../escape", "/etc/passwd", "C:\\Windows\\win.ini", "CON", "nul.txt", "...", " . ",
             "Trailing dot.", "a<b>c:d\"e|f?g*h", std::string(200, 'x'),
             "Caf\u00E9 \u6751 \U0001F3F0", "\u202Egnp.exe",
             // Names a notes vault cannot link to, that show nothing, or
             // that Windows and macOS take for one (tried under Wine too).
             "#tag", "[[wikilink]]", "a^b", "\uFEFF\u200B", "\u3000", "\u00C9cole", "\u00E9cole",
             "e\u0301cole", "\u0394\u03AD\u03BB\u03C4\u03B1", "\u0394\u0388\u039B\u03A4\u0391"})
        towns.push_back({name, "", {++seed, 1, {}}});
    TextBuffer file;
    appendTownsFile(file, towns);
    write("hostile.json", file.str());
    const CliRun written = run({"--format", "svg", "--output-dir", path("out")}, "hostile.json");
    ASSERT_EQ(written.status, 0) << written.err;
    const std::vector<std::string> names = townFileNames(towns, "svg");
    EXPECT_EQ(files("out"), std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(files(), (std::set<std::string>{"hostile.json", "out", "towns.json"}));
    for (const std::string &name : names) {
        EXPECT_EQ(name.find_first_of("<>:\"/\\|?*#[]^"), std::string::npos) << name;
        EXPECT_EQ(name.find("\u202E"), std::string::npos) << name;
        EXPECT_LE(name.size(), 255u);
    }
}

// A town whose link an earlier town has is left out, as the page's import
// leaves it out, and said.
TEST_F(TownBook, ATownOfALinkBeforeIsLeftOutAndSaid)
{
    std::vector<Town> towns = kTowns;
    towns.push_back({"Brackenford again", "", kTowns[0].link});
    TextBuffer file;
    appendTownsFile(file, towns);
    write("twice.json", file.str());
    const CliRun once = run({"--format", "markdown"}, "twice.json");
    EXPECT_EQ(once.status, 0);
    EXPECT_EQ(once.out, book(Format::Markdown));
    EXPECT_EQ(once.err, "quillmere-cli: \u201C" + path("twice.json") +
                            "\u201D: 1 town is left out: it has the link of a town before it.\n");
}
