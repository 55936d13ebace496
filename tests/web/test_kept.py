"""Kept towns: keeping, naming and reopening a profile; what lasts through a
reload, a restart of the browser and going offline; storage that refuses
writes or holds entries this version cannot read; export to JSON and
Markdown against quillmere-cli; import, its merging and its refusals."""
import json
import tempfile
import time
import unittest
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


def cli_last(link, format_name):
    """The last profile of the link's run, as quillmere-cli writes it."""
    out = webpage.cli(*cli_args(link), "--format", format_name).stdout.decode()
    if format_name == "json":
        return out.splitlines(keepends=True)[-1]
    # Markdown: each profile starts with its own heading.
    return out[out.rfind("\n## ") + 1:]


def stored(driver):
    """Every kept entry in the browser's storage, as stored."""
    return driver.execute_script("""
        return Object.fromEntries(Object.keys(localStorage)
            .filter((key) => key.startsWith('quillmere.kept.')).map((key) => [key, localStorage[key]]));""")


def kept_list(driver):
    """Each kept town as listed: [link text, name box, notes box, link]."""
    return driver.execute_script("""
        return [...document.querySelectorAll('#kept-list li')].map((li) => [
            li.querySelector('a').textContent, li.querySelector('input').value,
            li.querySelector('textarea').value, li.querySelector('a').href]);""")


def notice(driver):
    return driver.find_element(By.ID, "kept-notice").get_attribute("textContent")


def kept_status(driver):
    return driver.find_element(By.ID, "kept-status").get_attribute("textContent")


class KeptPageTest(webpage.PageTest):
    """The page with nothing kept yet, and ways to keep, edit and import."""

    def setUp(self):
        self.open()
        self.driver.execute_script("localStorage.clear();")

    def keep(self, query):
        self.open("?" + query)
        self.driver.execute_script("document.getElementById('kept-status').textContent = '';")
        self.driver.find_element(By.ID, "keep").click()
        webpage.wait_until(self.driver, "document.getElementById('kept-status').textContent"
                                        " || document.getElementById('kept-notice').textContent")

    def reload(self):
        self.driver.refresh()
        webpage.wait_until(self.driver, "!document.getElementById('generate').disabled")

    def type_into(self, index, selector, text):
        box = self.driver.find_elements(By.CSS_SELECTOR, "#kept-list li")[index].find_element(
            By.CSS_SELECTOR, selector)
        box.clear()
        box.send_keys(text)

    def downloaded(self, name):
        path = Path(self.downloads.name) / name
        deadline = time.monotonic() + 10
        while not path.exists():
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


class KeptTest(KeptPageTest):
    def test_keep_rename_notes_and_reopen_exactly(self):
        self.keep(TOWN_A[0])
        kept = "Kept “Large Town, seed 7”; name it and add notes under Kept towns."
        self.assertEqual(kept_status(self.driver), kept)
        # Said beside the button too: on a wide screen the list is far below.
        self.assertEqual(self.driver.find_element(By.ID, "action-status").text, kept)
        self.keep(TOWN_A[0])  # the same profile again is not a second town
        self.assertEqual(kept_status(self.driver),
                         "This profile is already kept as “Large Town, seed 7”.")
        self.keep(TOWN_B[0])
        self.type_into(0, "input", "Brackenford")
        self.type_into(0, "textarea", "The party arrives at dusk.\nThe inn is full.")

        self.reload()
        towns = kept_list(self.driver)
        self.assertEqual([town[:3] for town in towns], [
            ["Brackenford", "Brackenford", "The party arrives at dusk.\nThe inn is full."],
            ["Metropolis, seed 2024", "Metropolis, seed 2024", ""]])
        self.assertEqual(notice(self.driver), "")

        # Each reopens exactly its profile, with the choices it was made with.
        for index, (_, link) in enumerate((TOWN_A, TOWN_B)):
            with self.subTest(link=link):
                self.driver.find_elements(By.CSS_SELECTOR, "#kept-list li a")[index].click()
                webpage.wait_until(self.driver, "document.getElementById('profile').textContent")
                self.assertEqual(webpage.profile_text(self.driver),
                                 json.loads(cli_last(link, "json"))["text"].replace("\r\n", "\n"))
                self.assertEqual(self.driver.execute_script(
                    "return document.querySelector('input[name=size]:checked').value;"), str(link["size"]))

        # Removing is for good; the other town stays.
        self.driver.find_elements(By.CSS_SELECTOR, "#kept-list .town-remove")[0].click()
        self.reload()
        self.assertEqual([town[0] for town in kept_list(self.driver)], ["Metropolis, seed 2024"])

    def test_profiles_made_last_through_a_reload_the_latest_100(self):
        self.open("?seed=5&n=1")
        generate = self.driver.find_element(By.ID, "generate")
        for _ in range(104):
            generate.click()
        self.assertEqual(webpage.made_count(self.driver), 105)
        labels = self.driver.execute_script(
            "return [...document.querySelectorAll('#history button')].map((b) => b.textContent);")
        # The address bar follows the profile shown a moment after a burst.
        webpage.wait_until(self.driver, "location.search.includes('&n=105&')")
        self.reload()
        # The reload opens the last profile's link: it is not listed twice.
        self.assertEqual(webpage.made_count(self.driver), 100)
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('#history button')].map((b) => b.textContent);"),
            labels[:100])
        # The oldest one listed is still exactly the 6th profile of seed 5.
        self.driver.find_element(By.CSS_SELECTOR, "#history li:last-child button").click()
        self.assertEqual(webpage.profile_text(self.driver), webpage.cli_profiles(5, 6)[-1])
        # And pressing goes on from the profile the reload showed.
        webpage.press(self.driver)
        self.assertEqual(webpage.profile_text(self.driver), webpage.cli_last_profile(5, 106))

    def test_damaged_and_newer_entries_are_reported_and_left_as_they_are(self):
        self.keep(TOWN_A[0])
        unreadable = {
            "quillmere.kept.damaged-json": "{\"version\":1,\"name\":",
            "quillmere.kept.damaged-link": json.dumps({
                "version": 1, "name": "x", "notes": "", "kept": 1,
                "link": dict(TOWN_B[1], n=0)}),
            "quillmere.kept.damaged-name": json.dumps({
                "version": 1, "name": 7, "notes": "", "kept": 1, "link": TOWN_B[1]}),
            "quillmere.kept.later": json.dumps({
                "version": 2, "title": "A town from the future", "kept": 1}),
        }
        self.driver.execute_script(
            "for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value);",
            unreadable)
        self.reload()
        self.assertEqual(notice(self.driver),
                         "3 kept towns are damaged in this browser's storage and cannot be shown; "
                         "they are left as they are. 1 kept town was kept by a later version of "
                         "Quillmere; they are left as they are, for that version to show.")
        self.assertEqual([town[0] for town in kept_list(self.driver)], ["Large Town, seed 7"])

        self.keep(TOWN_B[0])
        self.type_into(0, "input", "Renamed")
        # An export says what it could not hold.
        self.driver.find_element(By.ID, "export-json").click()
        self.assertEqual(kept_status(self.driver),
                         "Saved 2 kept towns as quillmere-kept-towns.json; "
                         "4 kept towns that cannot be read are not in it.")
        self.assertEqual([town["name"] for town in json.loads(
            self.downloaded("quillmere-kept-towns.json"))["towns"]],
            ["Renamed", "Metropolis, seed 2024"])
        now = stored(self.driver)
        for key, value in unreadable.items():
            self.assertEqual(now[key], value)
        self.assertEqual(len(now), 6)

    def test_export_json_and_markdown_are_the_command_lines_profiles(self):
        self.keep(TOWN_A[0])
        self.keep(TOWN_C[0])
        self.type_into(1, "input", "Dunmere <b>&amp;</b>")
        self.type_into(1, "textarea", "Quiet.\n\nA \"bridge\" toll.")
        links = [TOWN_A[1], TOWN_C[1]]

        self.driver.find_element(By.ID, "export-json").click()
        text = self.downloaded("quillmere-kept-towns.json").decode()
        exported = json.loads(text)
        self.assertEqual((exported["format"], exported["version"]), ("quillmere-kept-towns", 1))
        self.assertEqual([(t["name"], t["notes"], t["link"]) for t in exported["towns"]], [
            ("Large Town, seed 7", "", TOWN_A[1]),
            ("Dunmere <b>&amp;</b>", "Quiet.\n\nA \"bridge\" toll.", TOWN_C[1])])
        for town, link in zip(exported["towns"], links):
            with self.subTest(link=link):
                # Byte for byte, with the keys in the command line's order.
                self.assertIn(f'"profile":{cli_last(link, "json").rstrip()}', text)
                self.assertEqual(town["profile"], json.loads(cli_last(link, "json")))

        self.driver.find_element(By.ID, "export-markdown").click()
        book = self.downloaded("quillmere-town-book.md").decode()
        url = self.server.url
        self.assertEqual(book,
                         f"# Large Town, seed 7\n\nLink: <{url}?{TOWN_A[0]}>\n\n"
                         + cli_last(TOWN_A[1], "markdown") + "\n"
                         + "# Dunmere <b>&amp;</b>\n\nQuiet.\n\nA \"bridge\" toll.\n\n"
                         + f"Link: <{url}?{TOWN_C[0]}>\n\n" + cli_last(TOWN_C[1], "markdown"))

    def test_import_merges_and_recognises_duplicates(self):
        self.keep(TOWN_A[0])
        self.type_into(0, "input", "Our own name")
        hostile = '<img src=x onerror="window.hacked = 1">'
        file = {"format": "quillmere-kept-towns", "version": 1, "towns": [
            {"name": "Their name for it", "notes": "", "link": TOWN_A[1]},
            {"name": hostile, "notes": "</textarea><script>window.hacked = 2</script>",
             "link": TOWN_C[1], "profile": {"ignored": True}},
            {"name": "Twice in the file", "notes": "", "link": TOWN_C[1]},
        ]}
        self.import_file(json.dumps(file), "friend's towns.json")
        self.assertEqual(kept_status(self.driver),
                         "Imported 1 kept town from “friend's towns.json”; 2 were already kept.")
        self.assertEqual(notice(self.driver), "")
        self.assertEqual([town[:3] for town in kept_list(self.driver)], [
            ["Our own name", "Our own name", ""],
            [hostile, hostile, "</textarea><script>window.hacked = 2</script>"]])
        # Shown as text, never as markup.
        self.assertEqual(self.driver.execute_script(
            "return [document.querySelectorAll('#kept img, #kept script').length, window.hacked];"),
            [0, None])

        # A round trip: what is exported comes back as it was, into an empty list.
        self.driver.find_element(By.ID, "export-json").click()
        exported = self.downloaded("quillmere-kept-towns.json")
        before = kept_list(self.driver)
        self.driver.execute_script("localStorage.clear();")
        self.reload()
        self.import_file(exported)
        self.assertEqual(kept_status(self.driver), "Imported 2 kept towns from “towns.json”.")
        self.reload()
        self.assertEqual(kept_list(self.driver), before)

    def test_files_that_are_not_kept_towns_are_refused_and_change_nothing(self):
        town = {"name": "Fine", "notes": "", "link": TOWN_B[1]}

        def file(**fields):
            return json.dumps({"format": "quillmere-kept-towns", "version": 1, "towns": [town], **fields})

        def with_town(**fields):
            return file(towns=[town, dict(town, **fields)])

        accepted = "a kept-towns file exported by Quillmere (format “quillmere-kept-towns”, version 1)"
        cases = [
            # what, file, the sentence after its name
            ("not JSON", "name,notes\nA,B\n", f"is not JSON, so not {accepted}"),
            ("a profile, not kept towns", cli_last(TOWN_A[1], "json"), f"is not {accepted}"),
            ("another format", file(format="something-else"), f"is not {accepted}"),
            ("towns not a list", file(towns={"0": town}), f"is not {accepted}"),
            ("a later version", file(version=2),
             "was written by a later version of Quillmere (version 2); this one reads version 1"),
            ("no version", file(version=None), f"has no version this Quillmere reads; it takes {accepted}"),
            ("a name that is no text", with_town(name=["x"]),
             "cannot be read: in town 2, its name is not text"),
            ("a name too long", with_town(name="x" * 201),
             "cannot be read: in town 2, its name is longer than 200 characters"),
            ("a line break in a name", with_town(name="A\n# Injected heading"),
             "cannot be read: in town 2, its name holds control characters"),
            ("notes too long", with_town(notes="x" * 10001),
             "cannot be read: in town 2, its notes is longer than 10000 characters"),
            ("a town that is no object", file(towns=[town, "Fine"]),
             "cannot be read: in town 2, it is not an object"),
            ("n out of range", with_town(link=dict(TOWN_B[1], n=0)),
             "cannot be read: in town 2, its link parameters are not those of a profile"),
            ("a refused population", with_town(link=dict(TOWN_B[1], pop=5)),
             "cannot be read: in town 2, its link parameters are not those of a profile"),
            ("a parameter missing", with_town(link={k: v for k, v in TOWN_B[1].items() if k != "mix"}),
             "cannot be read: in town 2, its link parameters are not those of a profile"),
            ("a parameter as text", with_town(link=dict(TOWN_B[1], seed="7")),
             "cannot be read: in town 2, its link parameters are not those of a profile"),
            ("an unknown parameter", with_town(link=dict(TOWN_B[1], evil=1)),
             "cannot be read: in town 2, its link parameters are not those of a profile"),
            ("too many towns", file(towns=[town] * 1001),
             "holds more than 1000 towns, more than one file may"),
            ("huge", file(padding="x" * (5 * 1024 * 1024)),
             "is larger than 5 MB, more than a kept-towns file can be"),
        ]
        self.keep(TOWN_A[0])
        before = (stored(self.driver), kept_list(self.driver))
        for what, content, sentence in cases:
            with self.subTest(what):
                self.import_file(content, "bad.json")
                self.assertEqual(notice(self.driver), f"“bad.json” {sentence}; nothing was imported.")
                self.assertEqual((stored(self.driver), kept_list(self.driver)), before)


# Makes the browser refuse to store kept towns, before the page's own code runs.
STORAGE_FULL = """
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
        if (key.startsWith('quillmere.kept.')) {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        }
        return setItem.call(this, key, value);
    };"""
STORAGE_BLOCKED = """
    Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('Access is denied for this document.', 'SecurityError'); } });"""


class RefusingStorageTest(KeptPageTest):
    """A full store and one the browser does not allow: notices, and the
    towns kept before untouched."""

    def refuse_storage(self, script):
        identifier = self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": script})["identifier"]
        pending = [identifier]

        def allow():
            while pending:
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                            {"identifier": pending.pop()})
        self.allow_storage = allow
        self.addCleanup(allow)

    def assert_first_town_intact(self):
        self.allow_storage()
        self.reload()
        self.assertEqual([town[:3] for town in kept_list(self.driver)],
                         [["Large Town, seed 7", "Large Town, seed 7", ""]])

    def test_a_full_storage(self):
        self.keep(TOWN_A[0])
        before = stored(self.driver)
        self.refuse_storage(STORAGE_FULL)
        self.keep(TOWN_B[0])
        self.assertEqual(notice(self.driver),
                         "“Metropolis, seed 2024” was not kept: the browser's storage for this page "
                         "is full; the towns kept before are unchanged.")
        self.type_into(0, "input", "Renamed")
        self.assertEqual(notice(self.driver),
                         "The change to “Large Town, seed 7” was not saved: the browser's storage for "
                         "this page is full; the town is kept as it was.")
        self.assertEqual(stored(self.driver), before)
        self.import_file(json.dumps({"format": "quillmere-kept-towns", "version": 1, "towns": [
            {"name": "New", "notes": "", "link": TOWN_C[1]}]}))
        self.assertEqual(notice(self.driver),
                         "“towns.json” was not imported: the browser's storage for this page is full; "
                         "the towns kept before are unchanged.")
        self.assertEqual(stored(self.driver), before)
        self.assert_first_town_intact()

    def test_a_storage_the_browser_does_not_allow(self):
        self.keep(TOWN_A[0])
        self.refuse_storage(STORAGE_BLOCKED)
        self.keep(TOWN_B[0])
        self.assertEqual(notice(self.driver),
                         "“Metropolis, seed 2024” was not kept: the browser does not let this page "
                         "store data (a private window, or site data turned off); the towns kept "
                         "before are unchanged.")
        self.reload()
        self.assertEqual(notice(self.driver),
                         "Kept towns cannot be read or kept here: the browser does not let this page "
                         "store data (a private window, or site data turned off).")
        # The page itself works on.
        webpage.press(self.driver)
        self.assert_first_town_intact()


class LastingTest(unittest.TestCase):
    """Kept towns outlast closing the browser, and open with the server gone."""

    def test_after_a_browser_restart_and_offline(self):
        server = webpage.SiteServer()
        self.addCleanup(lambda: server.stop() if server._thread.is_alive() else None)
        folder = tempfile.TemporaryDirectory(prefix="quillmere-chromium-")
        self.addCleanup(folder.cleanup)

        driver = webpage.start_browser(profile=folder)
        try:
            webpage.open_page(driver, server.url + "?" + TOWN_C[0])
            webpage.wait_until(driver, "navigator.serviceWorker.controller", timeout=20)
            driver.find_element(By.ID, "keep").click()
            webpage.wait_until(driver, "document.querySelectorAll('#kept-list li').length == 1")
            box = driver.find_element(By.CSS_SELECTOR, "#kept-list textarea")
            box.send_keys("Still here after the restart.")
        finally:
            driver.quit()
        server.stop()

        driver = webpage.start_browser(profile=folder)
        try:
            webpage.open_page(driver, server.url)
            self.assertEqual([town[:3] for town in kept_list(driver)],
                             [["Thorp, seed 5", "Thorp, seed 5", "Still here after the restart."]])
            driver.find_element(By.CSS_SELECTOR, "#kept-list a").click()
            webpage.wait_until(driver, "document.getElementById('profile').textContent")
            self.assertEqual(webpage.profile_text(driver), webpage.cli_profiles(
                5, 3, population=20, alignment=1, power=1, mix=1)[-1])
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main()
