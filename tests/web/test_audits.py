"""The page passes the audits a user's browser offers: Lighthouse's
accessibility score of 100 and a cumulative layout shift of 0.02 at most, on
a phone and on a desktop, and axe-core with no violations at both widths,
before and after a profile is shown; and the sections a phone has not yet
scrolled to stay named regions for a screen reader. Both audits come from npm (tests/web/
package.json, installed into the build tree by the tests' set-up); the
browser is Debian's Chromium."""
import json
import os
import subprocess
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage

NPM = Path(os.environ.get("QUILLMERE_NPM", ""))
LINK = "?seed=7&n=2&size=8&mix=3&align=9&power=4"

AXE = """
const done = arguments[arguments.length - 1];
axe.run(document).then((result) => done(result.violations.map((v) =>
    `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)));
"""


def lighthouse(url, desktop):
    """Lighthouse's report on `url`, as a phone or as a desktop."""
    args = ["node", str(NPM / "node_modules" / "lighthouse" / "cli" / "index.js"), url,
            "--output=json", "--output-path=stdout", "--quiet",
            "--only-categories=accessibility,performance",
            "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
    if desktop:
        args.append("--preset=desktop")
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

    def test_axe_finds_no_violations(self):
        axe = (NPM / "node_modules" / "axe-core" / "axe.min.js").read_text()
        for width, height in ((360, 780), (1280, 900)):
            for query in ("", LINK):
                with self.subTest(width=width, query=query):
                    webpage.set_viewport(self.driver, width, height)
                    self.open(query)
                    if query:
                        # The dice and the population's notice shown too.
                        webpage.unfold(self.driver)
                        self.driver.find_element(By.ID, "explain").click()
                        box = self.driver.find_element(By.ID, "population")
                        box.clear()
                        box.send_keys("x")
                        self.driver.find_element(By.ID, "generate").click()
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
        self.assertEqual({name for name, _ in regions},
                         {"Profile", "At a glance", "Class roster", "Dice", "Profiles made",
                          "Kept towns"})

    def test_lighthouse_accessibility_and_layout_shift(self):
        for desktop in (False, True):
            for query in ("", LINK):
                with self.subTest(desktop=desktop, query=query):
                    report = lighthouse(self.server.url + query, desktop)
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
