#!/usr/bin/python3
"""The document formats read back by real parsers, as the programs that open
them would: the note's front matter by a YAML parser and checked against the
JSON of the same profile, the SVG by an XML parser, the HTML page by an HTML
parser, the Foundry entry by a JSON parser; and names and notes a game master
typed come back as the text they were, whatever they hold.

    documents_test.py <quillmere-cli> <write_document>

Exit status 77 (skipped) when python3-yaml is not installed.
"""
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

try:
    import yaml
except ImportError:
    print("python3-yaml is not installed: the documents are not parsed back")
    sys.exit(77)

CLI = WRITE_DOCUMENT = ""
# The table of hostile names and notes every consumer is tried with.
HOSTILE_TOWNS = json.loads(open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "hostile.json"), encoding="utf-8").read())["towns"]
SVG = "{http://www.w3.org/2000/svg}"
SITE = "https://example.org/quillmere/"

# Seeds and choices whose profiles between them have a sheriff and none,
# every race and missing races, 20 levels and a handful.
RUNS = [
    ["--seed", "11", "--count", "40"],
    ["--seed", "4294967295", "--population", "999999", "--mix", "integrated"],
    ["--seed", "56", "--count", "5", "--size", "thorp", "--mix", "isolated"],
]

# Names and notes a game master might type, or paste from anywhere.
HOSTILE = [
    "Brackenford",
    "<script>alert('x')</script>",
    "</title></svg><b>bold</b>",
    'Quote " and apostrophe \' and ampersand & and &amp;',
    "---\nkey: value\n...",
    "- [list]: {map} # comment",
    "!!python/object:os.system",
    "null",
    "  leading and trailing blanks  ",
    "tab\there, CR\rthere, CR LF\r\nend",
    "Escape \x1b[31mred\x1b[0m, bell \x07, DEL \x7f",
    "Café, 村, Ωmega, 🏰, \u2028separator\u2029, \u0085next line, \ufeffBOM",
    "\\ backslash \\n not a line break",
]


def run(*args):
    result = subprocess.run([*args], capture_output=True, check=False)
    if result.returncode != 0:
        raise AssertionError(f"{args} failed: {result.stderr.decode()}")
    return result.stdout


def cli(*args):
    return run(CLI, *args)


def documents(args, fmt):
    """Every document of a run, in order, as --output-dir writes them."""
    with tempfile.TemporaryDirectory() as folder:
        cli(*args, "--format", fmt, "--output-dir", folder)
        names = sorted(os.listdir(folder), key=lambda name: int(name.split("-")[2].split(".")[0]))
        return [open(os.path.join(folder, name), "rb").read() for name in names]


def profiles(args):
    return [json.loads(line) for line in cli(*args, "--format", "json", "--people").splitlines()]


def front_matter(note):
    """The YAML between the two --- lines, and the Markdown after them."""
    text = note.decode()
    match = re.fullmatch(r"---\n(.*?\n)---\n(.*)", text, re.S)
    if not match:
        raise AssertionError(f"no front matter in {text[:200]!r}")
    return yaml.safe_load(match[1]), match[2]


def markup_text(text):
    """What an XML or HTML parser reads back from the markup escaper: the
    text, with what neither may hold as U+FFFD."""
    return "".join("\ufffd" if (ord(c) < 0x20 and c not in "\t\n\r") or 0x7f <= ord(c) <= 0x9f
                   else c for c in text)


class TitleParser(html.parser.HTMLParser):
    """The page's <title>, every start tag, and the text of every element."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.title = None
        self._in_title = False
        self.text = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        # The page's own title, not the picture's.
        self._in_title = tag == "title" and self.title is None
        if self._in_title:
            self.title = ""

    def handle_endtag(self, tag):
        self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data
        self.text.append(data)


def link_of(args, n):
    """The link parameters of the n-th profile of a run, as the page writes them."""
    given = dict(zip(args[::2], args[1::2]))
    names = {"size": ["random", "thorp", "hamlet", "village", "small-town", "large-town",
                      "small-city", "large-city", "metropolis"],
             "mix": ["random", "isolated", "mixed", "integrated"]}
    code = lambda option, param: names[param].index(given[option]) if option in given else 0
    return {"seed": int(given["--seed"]), "n": n, "size": code("--size", "size"),
            "pop": int(given.get("--population", 0)), "align": 0, "power": 0,
            "mix": code("--mix", "mix")}


class NoteTest(unittest.TestCase):
    def test_front_matter_holds_the_figures_of_the_json(self):
        saw_sheriff = saw_none = False
        for args in RUNS:
            for n, (note, data) in enumerate(zip(documents(args, "note"), profiles(args)), 1):
                with self.subTest(args=args, n=n):
                    fields, body = front_matter(note)
                    link = link_of(args, n)
                    query = "&".join(f"{key}={value}" for key, value in link.items())
                    sheriff = data["sheriff"]
                    saw_sheriff |= sheriff is not None
                    saw_none |= sheriff is None
                    self.assertEqual(fields, {
                        "tags": ["settlement"],
                        # Its default name is the town's name, and its people are listed by name.
                        "aliases": [data["name"]],
                        "size": data["size"],
                        "population": data["population"],
                        "powerCenter": data["powerCenter"],
                        "alignment": data["alignment"],
                        "racialMix": data["racialMix"],
                        "gpLimit": data["goldPieceLimit"],
                        "readyCash": data["readyCash"],
                        "guards": data["guards"],
                        "militia": data["militia"],
                        "sheriff": f"{sheriff['class']} {sheriff['level']}" if sheriff else None,
                        "seed": link["seed"],
                        "link": link,
                        "url": f"{SITE}?{query}",
                        "people": [person["name"] for person in data["people"]],
                    })
            # Under each front matter, exactly what --format markdown --people
            # writes for that profile: the run's Markdown is the bodies one after another.
            bodies = [front_matter(note)[1] for note in documents(args, "note")]
            self.assertEqual("\n".join(bodies),
                             cli(*args, "--format", "markdown", "--people").decode())
        self.assertTrue(saw_sheriff and saw_none)

    def test_names_and_notes_come_back_as_typed(self):
        for text in HOSTILE:
            with self.subTest(text=text):
                fields, _ = front_matter(run(WRITE_DOCUMENT, "note", "7", "2", text, text))
                self.assertEqual(fields["aliases"], [text])
                self.assertEqual(fields["notes"], text)
        fields, _ = front_matter(run(WRITE_DOCUMENT, "note", "7", "2", "Quiet", ""))
        self.assertNotIn("notes", fields, "empty notes write nothing")

    def test_the_hostile_towns_read_back_in_pyyaml(self):
        """The table every consumer reads (hostile.json), in PyYAML, a YAML
        1.1 parser: a name that shows nothing gives way to the town's name,
        every link key a string."""
        last = cli("--seed", "7", "--count", "2", "--people", "--format", "json").splitlines()[-1]
        town_name = json.loads(last)["name"]
        for what, name, notes in HOSTILE_TOWNS:
            with self.subTest(what=what):
                fields, _ = front_matter(run(WRITE_DOCUMENT, "note", "7", "2", name, notes))
                shown = name.strip(" \t\u00a0\ufeff\u3000\u2003\u202f\u1680\u200b\u200d\u2060")
                self.assertEqual(fields["aliases"], [name if shown else town_name])
                self.assertEqual(fields.get("notes", ""), notes)
                self.assertEqual(list(fields["link"]), ["seed", "n", "size", "pop", "align",
                                                        "power", "mix"])


class SvgTest(unittest.TestCase):
    def check_picture(self, svg, data):
        root = ElementTree.fromstring(svg)
        self.assertEqual(root.tag, SVG + "svg")
        width, height = int(root.get("width")), int(root.get("height"))
        self.assertEqual(root.get("viewBox"), f"0 0 {width} {height}")
        self.assertEqual([child.tag for child in root[:2]], [SVG + "title", SVG + "desc"])
        self.assertEqual(root.get("role"), "img")

        # Self-contained: no script, no other document, no font or file from
        # outside, no style sheet; every reference is to an id of its own.
        elements = list(root.iter())
        tags = {element.tag.replace(SVG, "") for element in elements}
        self.assertFalse(tags & {"script", "foreignObject", "image", "style", "use", "a"}, tags)
        ids = [element.get("id") for element in elements if element.get("id")]
        self.assertEqual(len(ids), len(set(ids)))
        for element in elements:
            for name, value in element.attrib.items():
                self.assertNotIn("href", name)
                for reference in re.findall(r"url\(([^)]*)\)", value):
                    self.assertIn(reference.lstrip("#"), ids)
                self.assertFalse(name.startswith("on"), name)

        # What is written: each text, or each part of one.
        texts = [element for element in elements if element.tag == SVG + "text"]
        shown = [element.text for element in elements
                 if element.tag in (SVG + "text", SVG + "tspan") and element.text]
        # Every class with members is named, and every count of the roster is on a bar.
        for cls in data["classes"]:
            self.assertIn(cls["class"], shown)
        counts = sorted(f"{count:,}" for cls in data["classes"] for count in cls["levels"].values())
        # The counts on the bars: each a part of one text; one too wide for
        # its column shortened ("909k", "2.1B", cut), the exact count its title.
        spans = [span for element in texts
                 if element.get("text-anchor") == "middle" and element.get("font-size") == "10"
                 for span in element.findall(SVG + "tspan")]
        on_bars = []
        for span in spans:
            title = span.find(SVG + "title")
            if title is None:
                on_bars.append(span.text)
                continue
            exact = int(title.text.replace(",", ""))
            unit = {"k": 10**3, "M": 10**6, "B": 10**9}[span.text[-1]]
            self.assertEqual(float(span.text[:-1]), int(exact * 10 // unit) / 10
                             if exact < 10 * unit else exact // unit, span.text)
            on_bars.append(title.text)
        self.assertEqual(sorted(on_bars), counts)

        # Each race with members is a part of the bar with its label; the
        # others are named once. Parts differ by pattern or shade.
        names = {"humans": "Humans", "halflings": "Halflings", "elves": "Elves",
                 "dwarves": "Dwarves", "gnomes": "Gnomes", "halfElves": "Half-Elves",
                 "halfOrcs": "Half-Orcs", "others": "Others"}
        present = [(names[key], count) for key, count in data["races"].items() if count > 0]
        for name, count in present:
            self.assertTrue(any(text.startswith(f"{name} {count:,} (") for text in shown), name)
        missing = [names[key] for key, count in data["races"].items() if count == 0]
        if missing:
            self.assertIn("None: " + ", ".join(missing), shown)
        bar = [element for element in elements if element.tag == SVG + "rect"
               and element.get("height") == "24"]
        self.assertEqual(len(bar), len(present))
        self.assertEqual(len({part.get("fill") for part in bar}), len(bar))
        total = sum(float(part.get("width")) for part in bar)
        self.assertAlmostEqual(total, 480, delta=0.5)

    def test_a_picture_of_the_roster_and_the_races(self):
        for args in RUNS:
            for n, (svg, data) in enumerate(zip(documents(args, "svg"), profiles(args)), 1):
                with self.subTest(args=args, n=n):
                    self.check_picture(svg, data)

    def test_hostile_names_come_back_as_text(self):
        for text in HOSTILE:
            with self.subTest(text=text):
                root = ElementTree.fromstring(run(WRITE_DOCUMENT, "svg", "7", "2", text, ""))
                self.assertEqual(root.find(SVG + "title").text,
                                 markup_text(text) + ": class levels and races")
                self.assertEqual(root.find(SVG + "text").text, markup_text(text))


class HtmlPageTest(unittest.TestCase):
    def test_one_page_with_the_picture_tables_and_link(self):
        args = ["--seed", "7", "--size", "large-town", "--mix", "mixed"]
        page = cli(*args, "--format", "html").decode()
        parser = TitleParser()
        parser.feed(page)
        self.assertNotIn("script", parser.tags)
        self.assertNotIn("link", parser.tags, "nothing loaded from elsewhere")
        self.assertEqual(parser.tags.count("svg"), 1)
        # Figures, races, classes and people.
        self.assertEqual(parser.tags.count("table"), 4)
        named = profiles(args)[0]
        self.assertEqual(parser.title, named["name"])
        text = "".join(parser.text)
        for person in named["people"]:
            self.assertIn(person["name"], text)
        # The picture is the SVG document's own.
        self.assertIn(cli(*args, "--format", "svg").decode(), page)
        text = "".join(parser.text)
        self.assertIn(f"{SITE}?seed=7&n=1&size=5&pop=0&align=0&power=0&mix=2", text)
        self.assertIn("quillmere-cli --seed 7 --count 1 --size 5 --population 0 --alignment 0 "
                      "--power-center 0 --mix 2", text)

    def test_hostile_names_and_notes_stay_text(self):
        for text in HOSTILE:
            with self.subTest(text=text):
                page = run(WRITE_DOCUMENT, "html", "7", "2", text, text).decode()
                parser = TitleParser()
                parser.feed(page)
                self.assertNotIn("script", parser.tags)
                self.assertNotIn("b", parser.tags)
                self.assertEqual(parser.title, markup_text(text))


class FoundryTest(unittest.TestCase):
    def test_hostile_names_and_notes_stay_text(self):
        for text in HOSTILE:
            with self.subTest(text=text):
                entry = json.loads(run(WRITE_DOCUMENT, "foundry", "7", "2", text, text))
                self.assertEqual(entry["name"], text)
                overview = entry["pages"][0]["text"]["content"]
                parser = TitleParser()
                parser.feed(overview)
                self.assertNotIn("script", parser.tags)
                self.assertNotIn("b", parser.tags)
                lines = markup_text(text).replace("\r\n", "\n").split("\n")
                self.assertEqual(parser.text[:len(lines)], lines)


if __name__ == "__main__":
    CLI, WRITE_DOCUMENT = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
