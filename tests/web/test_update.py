"""A new version of the site reaches the user: on the next visit online,
whatever the browser's HTTP cache holds and whether or not the version
number changed, served as a plain static host serves it (no Cache-Control,
old file dates). An open page says a new version is ready in one line with
a Reload button, never reloads by itself, warns before a reload would lose
text not saved, and the kept towns stay as they were."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage
from keptpage import TOWN_A, stored_towns

SOURCE = Path(__file__).resolve().parents[2]
# Dates of files long since put on the host: a browser's HTTP cache then
# takes them as fresh for years unless asked to revalidate.
OLD = 978307200  # 2001-01-01
NEWER = OLD + 86400 * 365

NOTICE = "document.getElementById('update-notice')"


class UpdateTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="quillmere-site-")
        self.addCleanup(self.folder.cleanup)
        self.site = Path(self.folder.name)
        shutil.copytree(webpage.SITE, self.site, dirs_exist_ok=True)
        for path in self.site.iterdir():
            os.utime(path, (OLD, OLD))
        self.server = webpage.SiteServer(str(self.site))
        self.addCleanup(self.server.stop)
        self.driver = webpage.start_browser()
        self.addCleanup(self.driver.quit)

    def change(self, name, text):
        """Adds `text` to the end of a file of the site, dated later."""
        path = self.site / name
        path.write_text(path.read_text() + text)
        os.utime(path, (NEWER, NEWER))

    def rebuild_worker(self):
        """What the build does after any change: the worker's cache named
        from the files again, and the page told its build."""
        listed = re.search(r"const kFiles = \['\./', (.*)\];", (self.site / "sw.js").read_text()).group(1)
        files = ",".join(re.findall(r"'([^']+)'", listed))
        subprocess.run(["cmake", f"-DSITE={self.site}", f"-DPAGE={self.site / 'index.html'}",
                        f"-DWORKER={SOURCE / 'web/site/sw.js.in'}", f"-DFILES={files}",
                        "-P", str(SOURCE / "web/make_worker.cmake")], check=True)
        for name in ("index.html", "sw.js"):
            os.utime(self.site / name, (NEWER, NEWER))

    def visit(self, query=""):
        """A new visit: from another page, so that nothing of the last one's
        document is reused."""
        self.driver.get("about:blank")
        webpage.open_page(self.driver, self.server.url + query)

    def runs_new_code(self):
        return self.driver.execute_script("return window.quillmereNewCode === true;")

    def test_a_changed_file_reaches_the_next_visit_and_an_open_page_is_told(self):
        self.visit("?" + TOWN_A[0])
        webpage.wait_until(self.driver, "navigator.serviceWorker.controller", timeout=20)
        self.driver.find_element(By.ID, "keep").click()
        kept = stored_towns(self.driver)
        # A second visit, answered by the worker and the HTTP cache.
        self.visit()

        # One file changed, the worker as it was: the next visit runs it.
        self.change("app.js", "\nwindow.quillmereNewCode = true;\n")
        self.visit()
        self.assertTrue(self.runs_new_code())
        self.driver.refresh()
        webpage.wait_until(self.driver, webpage.PAGE_READY)
        self.assertTrue(self.runs_new_code())

        # The build names the worker's cache afresh: a page open since before
        # is told, and reloads only when asked.
        self.change("style.css", "\n/* a later version */\n")
        self.driver.execute_script("window.openedBefore = true;")
        self.rebuild_worker()
        self.driver.execute_script("navigator.serviceWorker.getRegistration().then((r) => r.update());")
        webpage.wait_until(self.driver, f"!{NOTICE}.hidden", timeout=20)
        notice = self.driver.find_element(By.ID, "update-notice")
        self.assertEqual([part.text for part in notice.find_elements(By.CSS_SELECTOR, "span, button")],
                         ["A new version of Quillmere is ready.", "Reload"])
        self.assertTrue(self.driver.execute_script("return window.openedBefore;"))

        # A box holds text that could not be saved: Reload says so first.
        self.driver.execute_script("""
            Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };""")
        box = self.driver.find_element(By.CSS_SELECTOR, "#kept-list input")
        box.send_keys(" of the hills")
        notice.find_element(By.TAG_NAME, "button").click()
        self.assertIn("1 box holds text that is not saved", notice.text)
        self.assertTrue(self.driver.execute_script("return window.openedBefore;"))
        notice.find_element(By.TAG_NAME, "button").click()
        webpage.wait_until(self.driver, "!window.openedBefore && document.readyState === 'complete'")
        webpage.wait_until(self.driver, webpage.PAGE_READY)
        self.assertTrue(self.runs_new_code())
        self.assertTrue(self.driver.execute_script(f"return {NOTICE}.hidden;"))

        # Every kept town came through each update as it was.
        self.assertEqual(stored_towns(self.driver), kept)

    def test_a_page_already_new_is_not_told_of_itself(self):
        self.visit()
        webpage.wait_until(self.driver, "navigator.serviceWorker.controller", timeout=20)
        self.change("app.js", "\nwindow.quillmereNewCode = true;\n")
        self.rebuild_worker()
        # The visit gets the new files from the server, and its worker after.
        self.visit()
        self.assertTrue(self.runs_new_code())
        webpage.wait_until(self.driver, """navigator.serviceWorker.controller
            && caches.keys().then((keys) => keys.length === 1)""", timeout=20)
        webpage.wait_until(self.driver, "navigator.serviceWorker.controller.scriptURL", timeout=20)
        self.driver.execute_script("navigator.serviceWorker.getRegistration().then((r) => r.update());")
        self.assertTrue(self.driver.execute_script(f"return {NOTICE}.hidden;"))


if __name__ == "__main__":
    unittest.main()
