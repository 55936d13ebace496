"""The printable HTML page of a profile, and the HTML town book, as
quillmere-cli writes them and the page downloads them: html-validate reports
no error, axe-core no violation in Chromium, they load nothing from
elsewhere, and they print one town to a page, on A4 and on Letter, even the
largest profile."""
import base64
import json
import os
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

import webpage
from keptpage import town_name

NPM = Path(os.environ.get("QUILLMERE_NPM", ""))
CONFIG = Path(__file__).resolve().parent / "htmlvalidate.json"

AXE = """
const done = arguments[arguments.length - 1];
axe.run(document).then((result) => done(result.violations.map((v) =>
    `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)));
"""

# The largest profile there is (twenty levels of sixteen classes, every race)
# and a small one, with and without the dice.
RUNS = [
    ["--seed", "4294967295", "--population", "999999", "--mix", "integrated"],
    ["--seed", "56", "--size", "thorp", "--mix", "mixed"],
    ["--seed", "7", "--count", "3", "--size", "large-town"],
]


# Towns of a town book, with names and notes a game master might type: the
# largest profile, a small one, and one without a name.
BOOK = [
    ("<script>alert('x')</script> & Sons", "Quiet.\n<b>not bold</b>",
     dict(seed=4294967295, n=1, size=0, pop=999999, align=0, power=0, mix=3)),
    ("Caf\u00e9 \u6751", "", dict(seed=56, n=1, size=1, pop=0, align=0, power=0, mix=2)),
    ("", "", dict(seed=7, n=3, size=5, pop=0, align=0, power=0, mix=0)),
]


def pages_of(pdf):
    return len(re.findall(rb"/Type\s*/Page[^s]", pdf))


class DocumentsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (NPM / "node_modules").is_dir():
            raise RuntimeError("set QUILLMERE_NPM to the folder npm installed the checks in")
        cls.folder = tempfile.TemporaryDirectory(prefix="quillmere-pages-")
        cls.pages = []
        for i, args in enumerate(RUNS):
            for explain in ([], ["--explain"]):
                out = Path(cls.folder.name) / f"{i}{'x' if explain else ''}"
                out.mkdir()
                webpage.cli(*args, *explain, "--format", "html", "--output-dir", out)
                cls.pages.extend(sorted(out.iterdir()))
        # The town book, and its towns a file each, from a kept-towns file.
        towns = Path(cls.folder.name) / "towns.json"
        towns.write_text(json.dumps({"format": "quillmere-kept-towns", "version": 1, "towns": [
            {"name": name, "notes": notes, "link": link} for name, notes, link in BOOK]}))
        cls.book = Path(cls.folder.name) / "book.html"
        cls.book.write_bytes(webpage.cli("--town-book", towns, "--format", "html").stdout)
        each = Path(cls.folder.name) / "each"
        each.mkdir()
        webpage.cli("--town-book", towns, "--format", "html", "--output-dir", each)
        cls.pages.extend([cls.book, *sorted(each.iterdir())])
        cls.driver = webpage.start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.folder.cleanup()

    def test_html_validate_reports_no_error(self):
        run = subprocess.run(
            ["node", str(NPM / "node_modules" / "html-validate" / "bin" / "html-validate.mjs"),
             "--config", str(CONFIG), "--formatter", "text", *map(str, self.pages)],
            capture_output=True, check=False, timeout=120)
        self.assertEqual(run.stdout.decode() + run.stderr.decode(), "")
        self.assertEqual(run.returncode, 0)

    def test_axe_finds_no_violations_and_nothing_is_loaded_from_elsewhere(self):
        axe = (NPM / "node_modules" / "axe-core" / "axe.min.js").read_text()
        for page in self.pages:
            with self.subTest(page=page.name):
                self.driver.get(page.as_uri())
                loaded = self.driver.execute_script(
                    "return performance.getEntriesByType('resource').map((e) => e.name);")
                self.assertEqual(loaded, [])
                self.assertEqual(self.driver.execute_script(
                    "return document.querySelectorAll('script, link, img, iframe').length;"), 0)
                self.driver.execute_script(axe)
                self.assertEqual(self.driver.execute_async_script(AXE), [])

    def test_one_town_prints_on_one_page(self):
        for page in self.pages:
            if "x" in page.parent.name or page == self.book:
                continue  # with the dice, a large town goes on
            with self.subTest(page=page.name):
                self.driver.get(page.as_uri())
                for paper, (width, height) in {"A4": (8.27, 11.69), "Letter": (8.5, 11)}.items():
                    pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
                        "paperWidth": width, "paperHeight": height})["data"])
                    self.assertEqual(pages_of(pdf), 1, paper)
                    # The picture is printed, not left out.
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                    self.assertTrue(self.driver.execute_script(
                        "return document.querySelector('figure svg').checkVisibility();"))
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_the_book_prints_a_town_to_a_page_with_its_picture_name_and_notes(self):
        self.driver.get(self.book.as_uri())
        towns = self.driver.execute_script("""
            return [...document.querySelectorAll('article')].map((town) => [
                town.querySelector('h1').textContent, town.querySelector('.notes')?.innerText ?? '',
                town.querySelectorAll('figure svg').length]);""")
        # A town without a name of its own goes by the town's name.
        self.assertEqual(towns, [[name or town_name(link), notes, 1] for name, notes, link in BOOK])
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('figure svg')].filter((svg) => svg.checkVisibility()).length;"),
            len(BOOK))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        for paper, (width, height) in {"A4": (8.27, 11.69), "Letter": (8.5, 11)}.items():
            pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
                "paperWidth": width, "paperHeight": height})["data"])
            self.assertEqual(pages_of(pdf), len(BOOK), paper)


if __name__ == "__main__":
    unittest.main()
