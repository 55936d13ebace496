"""Every format copied and downloaded is what quillmere-cli writes for the
same profile, with --explain when the dice are shown; a document's link
opens the page it was made on. Copy is offered where the format table says
it is worth it. The readable view shows the engine's picture of the profile."""
import json
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage
from webpage import CLI_SITE, FORMAT_TABLE

# The profile of each case: its link, and the command line that makes it alone.
PROFILES = [
    ("seed=31337&n=1&size=0&pop=0&align=0&power=0&mix=0", ["--seed", 31337]),
    ("seed=2024&n=1&size=8&pop=0&align=9&power=4&mix=3",
     ["--seed", 2024, "--size", 8, "--alignment", 9, "--power-center", 4, "--mix", 3]),
    ("seed=5&n=1&size=1&pop=20&align=1&power=1&mix=1",
     ["--seed", 5, "--size", 1, "--population", 20, "--alignment", 1, "--power-center", 1,
      "--mix", 1]),
]


# The readable view as shown: its figures, races, roster and people's names.
READABLE_FUNCTION = """() => {
    const rows = (selector) => [...document.querySelectorAll(selector)].map(
        (row) => [...row.children].map((cell) => cell.textContent));
    return {
        figures: rows('#figures > div'),
        races: rows('#races tbody tr'),
        levels: rows('#roster thead tr:last-child')[0],
        roster: rows('#roster tbody tr'),
        people: rows('#people-table tbody tr').map((row) => row[1]),
    };
}"""
READABLE = f"return ({READABLE_FUNCTION})();"


class FormatsTest(webpage.PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.server.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('failed: ' + e));")

    def copied(self, kind):
        self.driver.execute_script("""
            navigator.clipboard.writeText('');
            document.getElementById('action-status').textContent = '';""")
        self.driver.find_element(By.CSS_SELECTOR, f"button[data-copy='{kind}']").click()
        webpage.wait_until(self.driver,
                           "document.getElementById('action-status').textContent.startsWith('Copied')")
        return self.clipboard()

    def formats(self):
        table = self.driver.execute_async_script(FORMAT_TABLE)
        self.assertIsInstance(table, list, table)
        return table

    def downloaded(self, kind, extension):
        folder = Path(self.downloads.name)
        for old in folder.iterdir():
            old.unlink()
        self.driver.find_element(By.CSS_SELECTOR, f"button[data-download='{kind}']").click()
        deadline = time.monotonic() + 10
        while True:
            # Chromium may make the file's final name, empty, while the
            # .crdownload beside it still fills: done when that one is gone.
            names = list(folder.iterdir())
            files = [f for f in names if not f.name.endswith(".crdownload")]
            if files and len(files) == len(names):
                self.assertEqual(len(files), 1)
                self.assertTrue(files[0].name.endswith("." + extension), files[0].name)
                return files[0].read_bytes()
            self.assertLess(time.monotonic(), deadline, "no download appeared")
            time.sleep(0.05)

    def test_copies_and_downloads_match_the_command_line(self):
        self.open()
        table = self.formats()
        # A button for every format in the table's order; Copy where the
        # table says so, then the link.
        buttons = lambda selector, data: self.driver.execute_script(
            f"return [...document.querySelectorAll('{selector}')].map((b) => b.dataset.{data});")
        self.assertEqual(buttons("#download-group button", "download"),
                         [row["name"] for row in table])
        self.assertEqual(buttons("#copy-group button", "copy"),
                         [row["name"] for row in table if row["copied"]] + ["link"])
        self.assertEqual(set(buttons("#download-group button", "download"))
                         - set(buttons("#copy-group button", "copy")),
                         {row["name"] for row in table if not row["copied"]})
        for query, args in PROFILES:
            self.open("?" + query)
            for explain in (False, True):
                explained = self.driver.find_element(By.ID, "explain")
                if explained.is_selected() != explain:
                    explained.click()
                for row in table:
                    with self.subTest(query=query, kind=row["name"], explain=explain):
                        expected = webpage.cli(*args, "--format", row["name"],
                                               *(["--explain"] if explain else [])).stdout
                        # A document's link opens the page it came from.
                        expected = expected.replace(CLI_SITE.encode(), self.server.url.encode())
                        self.assertEqual(self.downloaded(row["name"], row["extension"]), expected)
                        if row["copied"]:
                            self.assertEqual(self.copied(row["name"]), expected.decode())

    def test_a_later_press_and_an_earlier_profile(self):
        # The third profile of a run is the third line of the JSON Lines;
        # going back to the first gives the first line again.
        self.open("?seed=8&n=1&size=3")
        webpage.press(self.driver)
        webpage.press(self.driver)
        lines = webpage.cli("--seed", 8, "--count", 3, "--size", 3, "--format", "json").stdout
        lines = lines.splitlines(keepends=True)
        self.assertEqual(self.downloaded("json", "json"), lines[2])
        self.driver.find_element(By.CSS_SELECTOR, "#history li:last-child button").click()
        self.assertEqual(self.copied("json"), lines[0].decode())

    def readable(self):
        """The readable view's figures, races, roster and people as shown."""
        return self.driver.execute_script(READABLE)

    def assert_readable_shows(self, shown, data):
        figures = dict(shown["figures"])
        self.assertEqual(figures["Size"], data["size"])
        self.assertEqual(figures["Population"], f"{data['population']:,}")
        self.assertEqual(figures["Ready cash"], f"{data['readyCash']:,} gp")
        self.assertEqual(figures["Sheriff"],
                         f"{data['sheriff']['class']}, level {data['sheriff']['level']}")
        self.assertEqual([count for _, count in shown["races"]],
                         [f"{count:,}" for count in data["races"].values()])
        levels = sorted({int(level) for c in data["classes"] for level in c["levels"]},
                        reverse=True)
        self.assertEqual(shown["levels"], [str(level) for level in levels])
        self.assertEqual(shown["roster"], [
            [c["class"], *(f"{c['levels'][str(level)]:,}" if str(level) in c["levels"] else ""
                           for level in levels)] for c in data["classes"]])
        if "people" in data:
            self.assertEqual(shown["people"], [p["name"] for p in data["people"]])

    def test_the_readable_view_shows_the_same_profile(self):
        self.open("?seed=2024&n=2&size=8&mix=3")
        data = json.loads(webpage.cli("--seed", 2024, "--count", 2, "--size", 8, "--mix", 3,
                                      "--format", "json").stdout.splitlines()[1])
        self.assert_readable_shows(self.readable(), data)

    def test_the_readable_view_follows_presses_made_with_it_out_of_sight(self):
        # Out of sight a press brings it up to date after its frame, and at
        # once when the page is printed.
        webpage.set_viewport(self.driver, 1280, 400)
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.open("?seed=2024&n=1&size=8&mix=3")
        profiles = [json.loads(line) for line in webpage.cli(
            "--seed", 2024, "--count", 3, "--size", 8, "--mix", 3, "--format", "json",
            "--people").stdout.splitlines()]
        self.driver.execute_script("scrollTo(0, 0);")
        self.assert_readable_shows(self.driver.execute_script(f"""
            document.getElementById('generate').click();
            dispatchEvent(new Event('beforeprint'));
            {READABLE}"""), profiles[1])
        webpage.press(self.driver)
        webpage.wait_until(self.driver, f"JSON.stringify(({READABLE_FUNCTION})().people) "
                           "=== JSON.stringify(arguments[0])",
                           10, [person["name"] for person in profiles[2]["people"]])
        self.assert_readable_shows(self.readable(), profiles[2])

    def picture(self):
        """The picture as the reader sees it, scrolled to: it is drawn once
        it comes into view."""
        self.driver.execute_script("document.getElementById('picture').scrollIntoView();")
        return webpage.wait_until(self.driver, """(() => {
            const svg = document.querySelector('#picture > svg');
            return svg && new XMLSerializer().serializeToString(svg);})()""")

    def test_the_readable_view_shows_the_engines_picture(self):
        for query, args in PROFILES:
            with self.subTest(query=query):
                self.open("?" + query)
                drawn = webpage.cli(*args, "--format", "svg").stdout.decode()
                self.assertEqual(ElementTree.canonicalize(self.picture(), strip_text=True),
                                 ElementTree.canonicalize(drawn, strip_text=True))
        # The picture follows the profile shown: the run's second after a
        # press, drawn at once while it is in view.
        webpage.press(self.driver)
        second = webpage.cli(*PROFILES[-1][1], "--count", 2, "--format", "json", "--people")
        self.assertIn(json.loads(second.stdout.splitlines()[-1])["name"], self.driver.execute_script(
            "return document.querySelector('#picture title').textContent;"))
        with tempfile.TemporaryDirectory() as folder:
            webpage.cli(*PROFILES[-1][1], "--count", 2, "--format", "svg", "--output-dir", folder)
            drawn = (Path(folder) / "quillmere-5-2.svg").read_text()
        self.assertEqual(ElementTree.canonicalize(self.picture(), strip_text=True),
                         ElementTree.canonicalize(drawn, strip_text=True))

    def test_copy_link_and_the_dice_on_the_page(self):
        self.open("?seed=12&n=1&mix=2")
        link = self.server.url + "?seed=12&n=1&size=0&pop=0&align=0&power=0&mix=2"
        self.assertEqual(self.copied("link"), link)
        explained = self.driver.find_element(By.ID, "explain")
        if not explained.is_selected():
            explained.click()
        dice = self.driver.execute_script("return document.getElementById('rolls').textContent;")
        text = webpage.cli("--seed", 12, "--mix", 2, "--explain").stdout.decode()
        # The page shows the explained dice as --explain adds them after the profile.
        self.assertTrue(text.endswith("\n\n" + dice), dice)
        explained.click()
        self.assertFalse(self.driver.find_element(By.ID, "dice").is_displayed())


if __name__ == "__main__":
    unittest.main()
