"""The page passes the audits a user's browser offers: Lighthouse's
accessibility score of 100 and a cumulative layout shift of 0.02 at most, on
a phone and on a desktop, with no kept towns and with 1,000, and axe-core
with no violations at both widths, before and after a profile is shown and
with 1,000 kept towns in every state a kept town can show; and the sections
a phone has not yet scrolled to stay named regions for a screen reader. Both
audits come from npm (tests/web/package.json, installed into the build tree
by the tests' set-up); the browser is Debian's Chromium."""
import json
import os
import subprocess
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage
from keptpage import store_towns

NPM = Path(os.environ.get("QUILLMERE_NPM", ""))
LINK = "?seed=7&n=2&size=8&mix=3&align=9&power=4"

AXE = """
const done = arguments[arguments.length - 1];
axe.run(document).then((result) => done(result.violations.map((v) =>
    `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)));
"""


def lighthouse(url, desktop, port=None):
    """Lighthouse's report on `url`, as a phone or as a desktop; in a
    browser of its own, or in the one whose debugging port is given, with
    what that browser stores left as it is."""
    args = ["node", str(NPM / "node_modules" / "lighthouse" / "cli" / "index.js"), url,
            "--output=json", "--output-path=stdout", "--quiet",
            "--only-categories=accessibility,performance",
            "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
    if desktop:
        args.append("--preset=desktop")
    if port:
        args += [f"--port={port}", "--disable-storage-reset"]
    run = subprocess.run(args, capture_output=True, check=False, timeout=240,
                         env={**os.environ, "CHROME_PATH": webpage.CHROMIUM})
    if run.returncode != 0:
        raise AssertionError(f"lighthouse failed: {run.stderr.decode()[-2000:]}")
    return json.loads(run.stdout)


class AuditsTest(webpage.PageTest):
    @classmethod
    def setUpClass(cls):
        if not (NPM / "node_modules").is_dir():
            raise RuntimeError("set QUILLMERE_NPM to the folder npm installed the audits in")
        super().setUpClass()

    def tearDown(self):
        webpage.set_viewport(self.driver, self.width, self.height)
        self.open()
        self.driver.execute_script("localStorage.clear();")

    def test_axe_finds_no_violations(self):
        axe = (NPM / "node_modules" / "axe-core" / "axe.min.js").read_text()
        for width, height in ((360, 780), (1280, 900)):
            for query, kept in (("", 0), (LINK, 0), (LINK, 1000)):
                with self.subTest(width=width, query=query, kept=kept):
                    webpage.set_viewport(self.driver, width, height)
                    self.open()
                    self.driver.execute_script("localStorage.clear();")
                    store_towns(self.driver, kept)
                    self.open(query)
                    if query:
                        # The dice and the population's notice shown too.
                        webpage.unfold(self.driver)
                        self.driver.find_element(By.ID, "explain").click()
                        box = self.driver.find_element(By.ID, "population")
                        box.clear()
                        box.send_keys("x")
                        self.driver.find_element(By.ID, "generate").click()
                    if kept:
                        # The profile kept and its name and notes beside it, a
                        # town removed, a box whose text was not saved, a
                        # search, and a shared town's offer.
                        self.driver.execute_script("""
                            document.getElementById('keep').click();
                            document.querySelector('#kept-list .town-remove').click();
                            Storage.prototype.setItem = () => {
                                throw new DOMException('full', 'QuotaExceededError'); };
                            const box = document.querySelector('#kept-list li:not(.town-removed) input');
                            box.value += '!';
                            box.dispatchEvent(new Event('input'));
                            const search = document.getElementById('kept-search');
                            search.value = 'town 1';
                            search.dispatchEvent(new Event('input'));
                            location.hash = 'name=Shared&notes=Its%20notes';""")
                        webpage.wait_until(self.driver, "!document.getElementById('share-offer').hidden")
                    self.driver.execute_script(axe)
                    self.assertEqual(self.driver.execute_async_script(AXE), [])

    def test_sections_off_screen_keep_their_names_on_a_phone(self):
        webpage.set_viewport(self.driver, 360, 780)
        self.open(LINK)
        webpage.unfold(self.driver)
        self.driver.find_element(By.ID, "explain").click()
        self.driver.execute_script("scrollTo(0, 0);")
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        regions = [(node.get("name", {}).get("value", ""), len(node.get("childIds", [])))
                   for node in nodes if node.get("role", {}).get("value") == "region"]
        self.assertEqual([region for region in regions if not region[0] or not region[1]], [])
        # A phone shows the profile once, as its text: not the readable view.
        # The profile's region is named by its heading, the town's name.
        town = self.driver.find_element(By.ID, "result-title").text
        self.assertEqual({name for name, _ in regions},
                         {town, "Notable people", "Dice", "Profiles made", "Kept towns"})

    def test_lighthouse_accessibility_and_layout_shift(self):
        # The towns kept in this test's own browser, which Lighthouse drives
        # through its debugging port without clearing what it stores.
        self.open()
        store_towns(self.driver, 1000)
        port = self.driver.capabilities["goog:chromeOptions"]["debuggerAddress"].split(":")[-1]
        for desktop in (False, True):
            for query, kept in (("", 0), (LINK, 0), (LINK, 1000)):
                with self.subTest(desktop=desktop, query=query, kept=kept):
                    report = lighthouse(self.server.url + query, desktop, port if kept else None)
                    failed = [audit["id"] for audit in report["audits"].values()
                              if audit["id"] in {ref["id"] for ref in
                                                 report["categories"]["accessibility"]["auditRefs"]}
                              and audit["score"] is not None and audit["score"] < 1]
                    self.assertEqual(failed, [])
                    self.assertEqual(report["categories"]["accessibility"]["score"], 1)
                    self.assertLessEqual(
                        report["audits"]["cumulative-layout-shift"]["numericValue"], 0.02)


if __name__ == "__main__":
    unittest.main()
