"""What the kept towns' tests share: links of towns to keep, what the page
stores and lists, and a page to keep, edit, import and export with."""
import json
import subprocess
import tempfile
import time
from html.parser import HTMLParser
from pathlib import Path

from selenium.webdriver.common.by import By

import webpage

TOWN_A = ("seed=7&n=2&size=5&pop=0&align=0&power=0&mix=0",
          dict(seed=7, n=2, size=5, pop=0, align=0, power=0, mix=0))
TOWN_B = ("seed=2024&n=1&size=8&pop=0&align=9&power=4&mix=3",
          dict(seed=2024, n=1, size=8, pop=0, align=9, power=4, mix=3))
TOWN_C = ("seed=5&n=3&size=0&pop=20&align=1&power=1&mix=1",
          dict(seed=5, n=3, size=0, pop=20, align=1, power=1, mix=1))


def cli_args(link):
    """The command line whose last profile is this link's."""
    return ["--seed", link["seed"], "--count", link["n"], "--size", link["size"],
            "--population", link["pop"], "--alignment", link["align"],
            "--power-center", link["power"], "--mix", link["mix"]]


def cli_last(link, format_name, *options):
    """The last profile of the link's run, as quillmere-cli writes it."""
    out = webpage.cli(*cli_args(link), "--format", format_name, *options).stdout.decode()
    if format_name == "json":
        return out.splitlines(keepends=True)[-1]
    # Markdown: each profile starts with its own heading.
    return out[out.rfind("\n## ") + 1:]


def town_name(link):
    """The town's name of the link's profile, as quillmere-cli --people gives
    it: what the page keeps a town under until a game master names it."""
    return json.loads(cli_last_people(link))["name"]


def cli_last_people(link):
    out = webpage.cli(*cli_args(link), "--format", "json", "--people").stdout.decode()
    return out.splitlines()[-1]


def stored(driver):
    """Every kept entry in the browser's storage, as stored."""
    return driver.execute_script("""
        return Object.fromEntries(Object.keys(localStorage)
            .filter((key) => key.startsWith('quillmere.kept.')).map((key) => [key, localStorage[key]]));""")


def stored_towns(driver):
    """The kept towns stored, oldest first, as (name, notes, link)."""
    entries = sorted((json.loads(value) for value in stored(driver).values()),
                     key=lambda entry: entry["kept"])
    return [(entry["name"], entry["notes"], entry["link"]) for entry in entries]


def kept_list(driver):
    """Each kept town as listed: [title, name box, notes box, link]."""
    return driver.execute_script("""
        return [...document.querySelectorAll('#kept-list li:not(.town-removed)')].map((li) => [
            li.querySelector('a').textContent, li.querySelector('input').value,
            li.querySelector('textarea').value, li.querySelector('a').href]);""")


def notice(driver):
    return driver.find_element(By.ID, "kept-notice").get_attribute("textContent")


def kept_status(driver):
    return driver.find_element(By.ID, "kept-status").get_attribute("textContent")


def store_towns(driver, count, notes=""):
    """Keeps `count` towns straight into the browser's storage, as the page
    stores them: one kept town a second, each a profile of its own seed."""
    driver.execute_script("""
        const [count, notes] = arguments;
        for (let i = 0; i < count; ++i) {
            const size = i % 8 + 1;
            localStorage.setItem(`quillmere.kept.t${String(i).padStart(4, '0')}`, JSON.stringify({
                version: 1, name: `Town ${i}`, notes: `${notes}${i % 7 === 0 ? 'harbour' : ''}`,
                link: { seed: i, n: 1, size, pop: 0, align: 0, power: 0, mix: 0 },
                kept: 1700000000000 + 1000 * i }));
        }""", count, notes)


# cmark-gfm's GitHub syntax, but for its autolinks: those link bare addresses
# found in the text after escapes are read, so no escaping can keep them.
CMARK = ["cmark-gfm", "-e", "table", "-e", "strikethrough", "-e", "tagfilter"]


class Elements(HTMLParser):
    """Every element of an HTML fragment, as [tag, text], in order. A <br>
    is no element of its own: the renderer writes a line break after it,
    which the text keeps."""

    def __init__(self, html):
        super().__init__(convert_charrefs=True)
        self.elements = []
        self._open = []
        self.feed(html)

    def handle_starttag(self, tag, attrs):
        if tag == "br":
            return
        element = [tag, ""]
        self.elements.append(element)
        self._open.append(element)

    def handle_endtag(self, tag):
        if tag != "br":
            self._open.pop()

    def handle_data(self, data):
        for element in self._open:
            element[1] += data


def rendered(markdown):
    """The elements a CommonMark renderer makes of the Markdown."""
    html = subprocess.run(CMARK, input=markdown.encode(), capture_output=True, check=True).stdout
    return Elements(html.decode()).elements


class KeptPageTest(webpage.PageTest):
    """The page with nothing kept yet, and ways to keep, edit and import."""

    def setUp(self):
        self.open()
        self.driver.execute_script("localStorage.clear();")

    def keep(self, query):
        """Opens the link and presses Keep; returns what Keep said."""
        self.open("?" + query)
        self.driver.execute_script("document.getElementById('kept-status').textContent = '';")
        self.driver.find_element(By.ID, "keep").click()
        webpage.wait_until(self.driver, "document.getElementById('kept-status').textContent"
                                        " || document.getElementById('kept-notice').textContent")
        return self.driver.find_element(By.ID, "action-status").text

    def reload(self):
        self.driver.refresh()
        webpage.wait_until(self.driver, webpage.PAGE_READY)

    def row(self, index):
        return self.driver.find_elements(By.CSS_SELECTOR, "#kept-list li")[index]

    def type_into(self, index, selector, text):
        box = self.row(index).find_element(By.CSS_SELECTOR, selector)
        box.clear()
        box.send_keys(text)

    def downloaded(self, name):
        path = Path(self.downloads.name) / name
        deadline = time.monotonic() + 10
        # Chromium may make the final name, empty, while NAME.crdownload
        # still fills: saved when that one is gone.
        partial = path.with_name(name + ".crdownload")
        while not path.exists() or partial.exists():
            self.assertLess(time.monotonic(), deadline, f"{name} was not saved")
            time.sleep(0.05)
        content = path.read_bytes()
        path.unlink()
        return content

    def import_file(self, content, name="towns.json"):
        folder = tempfile.TemporaryDirectory(prefix="quillmere-import-")
        self.addCleanup(folder.cleanup)
        path = Path(folder.name) / name
        path.write_bytes(content if isinstance(content, bytes) else content.encode())
        self.driver.execute_script("""
            document.getElementById('kept-status').textContent = '';
            document.getElementById('kept-notice').textContent = '';""")
        self.driver.find_element(By.ID, "import").send_keys(str(path))
        webpage.wait_until(self.driver, "document.getElementById('kept-status').textContent"
                                        " || document.getElementById('kept-notice').textContent")
