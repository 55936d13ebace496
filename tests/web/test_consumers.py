"""Every document of the hostile towns (tests/formats/hostile.json, one
table) opened in the programs it is for, or their closest stand-ins: the
note's front matter in YAML 1.2 and 1.1 parsers, the Markdown town book in
markdown-it with linkify, marked and cmark-gfm with autolinks, the HTML in
html-validate and printed by Chromium, the Foundry entry against Foundry's
data model, and every SVG picture laid out by Chromium and by librsvg, whose
text boxes are measured: none overlaps another or leaves the picture."""
import base64
import json
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import webpage

NPM = Path(os.environ.get("QUILLMERE_NPM", ""))
HERE = Path(__file__).resolve().parent
TABLE = json.loads((HERE.parent / "formats" / "hostile.json").read_text(encoding="utf-8"))
CONFIG = HERE / "htmlvalidate.json"
SITE = "https://example.org/quillmere/"
SVG = "{http://www.w3.org/2000/svg}"
# JavaScript's trim() (Foundry trims names with it): its white space and
# line terminators.
JS_BLANKS = "\t\n\v\f\r \u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008" \
            "\u2009\u200a\u2028\u2029\u202f\u205f\u3000\ufeff"
# Pictures at the ends of what the engine takes: a thorp, the largest typed
# population, and the hostile names on a large profile.
EXTREMES = [dict(size=1, pop=0), dict(size=0, pop=999999), dict(size=0, pop=2147483647)]


def title_of(name, seed):
    """What the documents call a town: its name, or where that shows nothing
    the town's own name, as --people gives it for the town's link."""
    invisible = set(JS_BLANKS) | set("\u200b\u200c\u200d\u2060\u180e\u3164\u00ad")
    if any(c not in invisible for c in name):
        return name
    return json.loads(webpage.cli("--seed", seed, "--people", "--format", "json").stdout)["name"]


def towns_file(towns):
    return {"format": "quillmere-kept-towns", "version": 1, "towns": towns}


def link(seed, size=0, pop=0):
    return dict(seed=seed, n=1, size=size, pop=pop, align=0, power=0, mix=0)


def text_parts(root):
    """Each piece of text in the picture that stands on its own: a <text>
    without parts, or each <tspan> of one."""
    parts = []
    for text in root.iter(SVG + "text"):
        spans = text.findall(SVG + "tspan")
        parts.extend([(text, span) for span in spans] if spans else [(text, None)])
    return parts


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class ConsumersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (NPM / "node_modules").is_dir():
            raise RuntimeError("set QUILLMERE_NPM to the folder npm installed the checks in")
        cls.folder = tempfile.TemporaryDirectory(prefix="quillmere-consumers-")
        cls.root = Path(cls.folder.name)
        cls.towns = [dict(name=name, notes=notes, link=link(i + 1))
                     for i, (what, name, notes) in enumerate(TABLE["towns"])]
        cls.titles = [title_of(t["name"], t["link"]["seed"]) for t in cls.towns]
        kept = cls.root / "towns.json"
        kept.write_text(json.dumps(towns_file(cls.towns)), encoding="utf-8")
        cls.files = {}
        for fmt in ("note", "svg", "html", "foundry"):
            out = cls.root / fmt
            out.mkdir()
            webpage.cli("--town-book", kept, "--format", fmt, "--output-dir", out)
            # In the towns' order: each file's link says which town it is.
            cls.files[fmt] = sorted(out.iterdir())
        cls.books = {fmt: webpage.cli("--town-book", kept, "--format", fmt).stdout
                     for fmt in ("markdown", "html", "foundry")}
        for fmt, data in cls.books.items():
            (cls.root / f"book.{fmt}").write_bytes(data)
        # The extremes, as documents of the last hostile names.
        extremes = [dict(name=name, notes="", link=link(100 + i, **extreme))
                    for i, extreme in enumerate(EXTREMES)
                    for name in ("W" * 200, "\u6751" * 200, "Brackenford")]
        cls.pictures = list(cls.files["svg"])
        out = cls.root / "extremes"
        out.mkdir()
        (cls.root / "extremes.json").write_text(json.dumps(towns_file(extremes)))
        webpage.cli("--town-book", cls.root / "extremes.json", "--format", "svg",
                    "--output-dir", out)
        cls.pictures.extend(sorted(out.iterdir()))
        cls.driver = webpage.start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def town_of(self, path, fmt):
        """The town a document is of, by its link."""
        text = path.read_text(encoding="utf-8")
        seed = int(re.search(r"seed[=:\"]+ ?(\d+)", text).group(1))
        return self.towns[seed - 1], self.titles[seed - 1]

    def test_the_note_reads_alike_in_yaml_1_2_and_1_1_parsers(self):
        notes = []
        for path in self.files["note"]:
            town, title = self.town_of(path, "note")
            notes.append([str(path), title, town["notes"]])
        job = self.root / "job.json"
        job.write_text(json.dumps({"notes": notes, "book": str(self.root / "book.markdown"),
                                   "titles": self.titles, "site": SITE}))
        run = subprocess.run(["node", HERE / "consumers.mjs", job], capture_output=True,
                             env=dict(os.environ, QUILLMERE_NPM=str(NPM)), timeout=120)
        self.assertEqual(run.stderr.decode(), "")
        self.assertEqual(run.stdout.decode(), "")
        self.assertEqual(len(notes), len(self.towns))

    def test_no_name_or_note_becomes_a_link_in_cmark_gfm(self):
        html = subprocess.run(["cmark-gfm", "-e", "autolink", "-e", "table", "-e", "tagfilter",
                               self.root / "book.markdown"], capture_output=True,
                              check=True).stdout.decode()
        hrefs = re.findall(r'<a href="([^"]*)"', html)
        # Every town's own link, and the e-mail address GitHub links whatever
        # it is written as.
        others = [href for href in hrefs if not href.startswith(SITE)]
        self.assertEqual(others, ["mailto:gm@example.org"])
        self.assertEqual(len(hrefs) - len(others), len(self.towns))

    def test_the_html_passes_html_validate(self):
        pages = [*self.files["html"], self.root / "book.html"]
        run = subprocess.run(
            ["node", str(NPM / "node_modules" / "html-validate" / "bin" / "html-validate.mjs"),
             "--config", str(CONFIG), "--formatter", "text", *map(str, pages)],
            capture_output=True, check=False, timeout=300)
        self.assertEqual(run.stdout.decode() + run.stderr.decode(), "")

    def test_foundry_takes_every_entry(self):
        """Foundry's data model: a page's name is a string that trim() leaves
        non-empty, its _id 16 of randomID's letters, unique in the entry."""
        entries = [json.loads(path.read_text(encoding="utf-8")) for path in self.files["foundry"]]
        entries.append(json.loads(self.books["foundry"]))
        names = []
        for entry in entries:
            self.assertTrue(entry["name"].strip(JS_BLANKS), entry["name"])
            ids = [page["_id"] for page in entry["pages"]]
            self.assertEqual(len(ids), len(set(ids)))
            for page in entry["pages"]:
                self.assertRegex(page["_id"], r"^[A-Za-z0-9]{16}$")
                self.assertTrue(page["name"].strip(JS_BLANKS), page)
            names.append(entry["name"])
        self.assertEqual(sorted(names[:-1]), sorted(self.titles))
        self.assertEqual([page["name"] for page in entries[-1]["pages"]], self.titles)

    def test_printed_html_keeps_every_text_within_the_page(self):
        """Printed to PDF on A4 and Letter; laid out for print at each page's
        printable width, no text's box crosses its edge."""
        for page in [self.root / "book.html", *self.files["html"]]:
            self.driver.get(page.as_uri())
            for paper, (width, height) in {"A4": (8.27, 11.69), "Letter": (8.5, 11)}.items():
                with self.subTest(page=page.name, paper=paper):
                    pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
                        "paperWidth": width, "paperHeight": height})["data"])
                    self.assertTrue(pdf.startswith(b"%PDF"))
                    # The page's margins are 12 mm; CSS pixels are 1/96 inch.
                    printable = round((width - 2 * 12 / 25.4) * 96)
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                    webpage.set_viewport(self.driver, printable, 1000)
                    outside = self.driver.execute_script("""
                        const width = document.documentElement.clientWidth, out = [];
                        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
                        for (let node; (node = walker.nextNode());) {
                          if (node.parentElement.closest('svg')) continue;
                          const range = document.createRange();
                          range.selectNodeContents(node);
                          for (const box of range.getClientRects())
                            if (box.width > 0 && (box.left < -0.5 || box.right > width + 0.5))
                              out.push(node.textContent.slice(0, 40));
                        }
                        return out;""")
                    self.assertEqual(outside, [])
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
                    webpage.set_viewport(self.driver, 1280, 900)
        # Notes keep their blanks and tabs, on screen as in print.
        self.driver.get((self.root / "book.html").as_uri())
        shown = self.driver.execute_script(
            "return [...document.querySelectorAll('.notes')].map((p) => p.innerText);")
        self.assertEqual(shown, [t["notes"] for t in self.towns if t["notes"]])

    def test_no_label_of_a_picture_overlaps_another_or_leaves_it_in_chromium(self):
        for picture in self.pictures:
            with self.subTest(picture=picture.name):
                self.driver.get(picture.as_uri())
                boxes = self.driver.execute_script("""
                    const svg = document.documentElement, out = [];
                    const view = svg.viewBox.baseVal;
                    for (const text of svg.querySelectorAll('text')) {
                      const spans = text.querySelectorAll('tspan');
                      for (const part of spans.length ? spans : [text]) {
                        const box = part.getBoundingClientRect();
                        out.push([part.textContent, box.left, box.top, box.right, box.bottom]);
                      }
                    }
                    return [view.width, view.height, out];""")
                self.check_boxes(*boxes)

    def test_no_label_of_a_picture_overlaps_another_or_leaves_it_in_librsvg(self):
        """librsvg draws each text as outlines (rsvg-convert -f svg): each
        part of the picture's text in a colour of its own, the box of its
        outlines is where librsvg laid it out."""
        ElementTree.register_namespace("", SVG[1:-1])
        for picture in self.pictures:
            with self.subTest(picture=picture.name):
                root = ElementTree.parse(picture).getroot()
                width, height = int(root.get("width")), int(root.get("height"))
                labels = {}
                for i, (text, span) in enumerate(text_parts(root), 1):
                    colour = (i // 256, i % 256, 77)
                    (span if span is not None else text).set("fill", "#%02x%02x%02x" % colour)
                    labels[colour] = "".join((span if span is not None else text).itertext())
                source = self.root / "coloured.svg"
                source.write_bytes(ElementTree.tostring(root))
                drawn = subprocess.run(["rsvg-convert", "-f", "svg", source], capture_output=True,
                                       check=True).stdout.decode()
                boxes = {}
                for fill, path in re.findall(
                        r'fill:rgb\(([^)]*)\)[^"]*" d="([^"]*)"', drawn):
                    colour = tuple(round(float(p.rstrip("%")) * 255 / 100) for p in fill.split(","))
                    if colour not in labels:
                        continue
                    numbers = [float(n) for n in re.findall(r"-?[0-9.]+", path)]
                    xs, ys = numbers[0::2], numbers[1::2]
                    box = boxes.setdefault(colour, [min(xs), min(ys), max(xs), max(ys)])
                    box[:] = [min(box[0], *xs), min(box[1], *ys), max(box[2], *xs), max(box[3], *ys)]
                # Every label drawn.
                self.assertEqual(len(boxes), len([l for l in labels.values() if l.strip()]))
                self.check_boxes(width, height, [[labels[c], *box] for c, box in boxes.items()])

    def check_boxes(self, width, height, boxes):
        for label, *box in boxes:
            self.assertTrue(box[0] >= 0 and box[1] >= 0 and box[2] <= width and box[3] <= height,
                            f"{label!r} at {box} leaves the {width}x{height} picture")
        for i, (label, *box) in enumerate(boxes):
            for other, *other_box in boxes[i + 1:]:
                self.assertFalse(overlaps(box, other_box),
                                 f"{label!r} at {box} overlaps {other!r} at {other_box}")


if __name__ == "__main__":
    unittest.main()
