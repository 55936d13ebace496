"""Names: the page names a profile's town and its notable people as
quillmere-cli --people does, for the same 200 links the Windows build is held
to (tests/cli/links-200.json): through the engine the page loads for all of
them, and on the page itself, heading, list and table, for some."""
import json
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage

LINKS_FILE = Path(__file__).resolve().parent.parent / "cli" / "links-200.json"
LINKS = [town["link"] for town in json.loads(LINKS_FILE.read_text())["towns"]]

# Each link's names, as the page's engine gives them.
ENGINE_NAMES = """
const [links, done] = arguments;
import('./quillmere.js').then((module) => module.default()).then((engine) => {
    done(links.map((link) => {
        const request = { size: link.size, powerCenter: link.power, alignment: link.align,
                          racialMix: link.mix, population: link.pop };
        const press = new engine.Press(engine.stateAfter(link.seed, request, link.n - 1), request);
        try {
            return press.names(link.seed, link.n);
        } finally {
            press.delete();
        }
    }));
}, (error) => done(String(error)));
"""


def cli_names():
    """Every link's {name, people} from one run of the command line's town book."""
    out = webpage.cli("--town-book", LINKS_FILE, "--format", "json", "--people").stdout
    return [json.loads(line) for line in out.splitlines()]


def query(link):
    return "&".join(f"{key}={value}" for key, value in link.items())


class NamesTest(webpage.PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.expected = cli_names()

    def test_the_engine_names_every_link_as_the_command_line(self):
        self.open()
        got = self.driver.execute_async_script(ENGINE_NAMES, LINKS)
        self.assertIsInstance(got, list, got)
        self.assertEqual(len(got), len(LINKS))
        for link, named, expected in zip(LINKS, got, self.expected):
            with self.subTest(link=query(link)):
                self.assertEqual(named["town"], expected["name"])
                self.assertEqual(
                    [(p["name"], p["race"], p["class"], p["level"], p["role"] == "Sheriff")
                     for p in named["people"]],
                    [(p["name"], p["race"], p["class"], p["level"], p["sheriff"])
                     for p in expected["people"]])

    def test_a_links_page_shows_its_town_and_people(self):
        for link, expected in list(zip(LINKS, self.expected))[::40]:
            with self.subTest(link=query(link)):
                self.open("?" + query(link))
                self.assertEqual(self.driver.find_element(By.ID, "result-title").text,
                                 expected["name"])
                items = self.driver.execute_script(
                    "return [...document.querySelectorAll('#people-list li')].map((li) => li.textContent);")
                self.assertEqual(items, [
                    f"{'Sheriff' if p['sheriff'] else p['class']}: {p['name']}, {p['race']} "
                    f"{p['class']} lvl-{p['level']}" for p in expected["people"]])
                rows = self.driver.execute_script("""
                    return [...document.querySelectorAll('#people-table tbody tr')]
                        .map((tr) => [...tr.cells].map((cell) => cell.textContent));""")
                self.assertEqual([row[1] for row in rows], [p["name"] for p in expected["people"]])
                # The profile itself is the command line's, names or not.
                self.assertNotIn(expected["name"], webpage.profile_text(self.driver))


if __name__ == "__main__":
    unittest.main()
