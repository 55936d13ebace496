"""Copied and downloaded text, Markdown and JSON are what quillmere-cli
writes for the same profile, with --explain when the dice are shown."""
import json
import time
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage

KINDS = [
    # kind, --format, file extension
    ("text", "text", "txt"),
    ("markdown", "markdown", "md"),
    ("json", "json", "json"),
]

# The profile of each case: its link, and the command line that makes it alone.
PROFILES = [
    ("seed=31337&n=1&size=0&pop=0&align=0&power=0&mix=0", ["--seed", 31337]),
    ("seed=2024&n=1&size=8&pop=0&align=9&power=4&mix=3",
     ["--seed", 2024, "--size", 8, "--alignment", 9, "--power-center", 4, "--mix", 3]),
    ("seed=5&n=1&size=1&pop=20&align=1&power=1&mix=1",
     ["--seed", 5, "--population", 20, "--alignment", 1, "--power-center", 1, "--mix", 1]),
]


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

    def downloaded(self, kind, extension):
        folder = Path(self.downloads.name)
        for old in folder.iterdir():
            old.unlink()
        self.driver.find_element(By.CSS_SELECTOR, f"button[data-download='{kind}']").click()
        deadline = time.monotonic() + 10
        while True:
            files = [f for f in folder.iterdir() if not f.name.endswith(".crdownload")]
            if files:
                self.assertEqual(len(files), 1)
                self.assertTrue(files[0].name.endswith("." + extension), files[0].name)
                return files[0].read_bytes()
            self.assertLess(time.monotonic(), deadline, "no download appeared")
            time.sleep(0.05)

    def test_copies_and_downloads_match_the_command_line(self):
        for query, args in PROFILES:
            self.open("?" + query)
            for explain in (False, True):
                explained = self.driver.find_element(By.ID, "explain")
                if explained.is_selected() != explain:
                    explained.click()
                for kind, format_name, extension in KINDS:
                    with self.subTest(query=query, kind=kind, explain=explain):
                        expected = webpage.cli(*args, "--format", format_name,
                                               *(["--explain"] if explain else [])).stdout
                        self.assertEqual(self.downloaded(kind, extension), expected)
                        self.assertEqual(self.copied(kind), expected.decode())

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

    def test_the_readable_view_shows_the_same_profile(self):
        self.open("?seed=2024&n=2&size=8&mix=3")
        data = json.loads(webpage.cli("--seed", 2024, "--count", 2, "--size", 8, "--mix", 3,
                                      "--format", "json").stdout.splitlines()[1])
        shown = self.driver.execute_script("""
            const rows = (selector) => [...document.querySelectorAll(selector)].map(
                (row) => [...row.children].map((cell) => cell.textContent));
            return {
                figures: rows('#figures > div'),
                races: rows('#races tbody tr'),
                levels: rows('#roster thead tr:last-child')[0],
                roster: rows('#roster tbody tr'),
            };""")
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
