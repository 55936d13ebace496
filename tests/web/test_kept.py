"""Kept towns: keeping a profile (a state of it, with a name that reads like
one), naming it beside its profile and in the list, removing and undoing;
what lasts through a reload, a restart of the browser and going offline;
storage that refuses writes, marked on the box whose text was not saved, or
holds entries this version cannot read; export to JSON and Markdown against
quillmere-cli and a CommonMark renderer; the town book in every format that
holds one, as quillmere-cli --town-book writes it from the page's own export;
import, its merging and refusals."""
import json
import re
import pathlib
import tempfile
import unittest
from pathlib import Path

from jsonschema import Draft202012Validator
from selenium.webdriver.common.by import By

import webpage
from keptpage import (TOWN_A, TOWN_B, TOWN_C, KeptPageTest, cli_last, kept_list, kept_status,
                      notice, rendered, stored, stored_towns, town_name)

# The published JSON Schemas of the files.
SCHEMAS = pathlib.Path(__file__).resolve().parents[2] / "docs" / "schema"

# Large Towns of other seeds.
LARGE_TOWNS = ["seed=8&n=1&size=5", "seed=9&n=1&size=5"]
# What the page keeps each town under until it is named: the town's name.
NAME_A, NAME_B, NAME_C = (town_name(town[1]) for town in (TOWN_A, TOWN_B, TOWN_C))
LARGE_NAMES = [town_name(dict(seed=seed, n=1, size=5, pop=0, align=0, power=0, mix=0))
               for seed in (8, 9)]


class KeptTest(KeptPageTest):
    def pressed(self):
        return self.driver.find_element(By.ID, "keep").get_attribute("aria-pressed")

    def beside(self):
        """The kept town's name and notes beside its profile, or None."""
        return self.driver.execute_script("""
            const town = document.getElementById('kept-town');
            return town.hidden ? null
                : [town.querySelector('input').value, town.querySelector('textarea').value];""")

    def test_keep_is_a_state_and_names_read_like_names(self):
        self.assertEqual(self.keep(TOWN_A[0]),
                         f"Kept “{NAME_A}”; its name and notes are beside the profile.")
        self.assertEqual((self.pressed(), self.beside()), ("true", [NAME_A, ""]))
        self.assertEqual(self.driver.find_element(By.ID, "kept-count").text, "Kept towns (1)")
        self.keep(LARGE_TOWNS[0])
        # Each under its town's name, whatever the others are called now.
        self.type_into(0, "input", "Brackenford")
        self.keep(LARGE_TOWNS[1])
        self.keep(TOWN_B[0])
        self.assertEqual([town[0] for town in kept_list(self.driver)],
                         ["Brackenford", *LARGE_NAMES, NAME_B])
        # The seed stays in the link and the print.
        self.assertEqual(self.driver.find_element(By.ID, "print-link").get_attribute("textContent"),
                         f"Seed 2024, profile 1: {self.server.url}?{TOWN_B[0]}")

        # Pressed again, Keep lets the town go, which can be undone.
        self.driver.find_element(By.ID, "keep").click()
        self.assertEqual((self.pressed(), self.beside()), ("false", None))
        self.assertEqual(self.driver.find_element(By.ID, "action-status").text,
                         f"Removed “{NAME_B}”. Undo")
        self.assertEqual(len(stored(self.driver)), 3)
        self.driver.find_element(By.CSS_SELECTOR, "#action-status button").click()
        self.assertEqual((self.pressed(), self.beside()), ("true", [NAME_B, ""]))
        self.reload()
        self.assertEqual([town[2] for town in stored_towns(self.driver)],
                         [TOWN_A[1], dict(TOWN_A[1], seed=8, n=1), dict(TOWN_A[1], seed=9, n=1),
                          TOWN_B[1]])

    def test_a_reopened_town_shows_its_name_and_notes_beside_its_profile(self):
        self.keep(TOWN_A[0])
        self.keep(TOWN_B[0])
        self.type_into(0, "input", "Brackenford")
        self.type_into(0, "textarea", "The party arrives at dusk.\nThe inn is full.")
        self.driver.execute_script("window.sameVisit = true;")
        self.driver.find_elements(By.CSS_SELECTOR, "#kept-list li a")[0].click()
        webpage.wait_until(self.driver, "document.getElementById('kept-town').hidden === false")
        # Opened in the page, not loaded again: the visit goes on.
        self.assertTrue(self.driver.execute_script("return window.sameVisit;"))
        self.assertEqual(webpage.profile_text(self.driver),
                         json.loads(cli_last(TOWN_A[1], "json"))["text"].replace("\r\n", "\n"))
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('input[name=size]:checked').value;"), "5")
        self.assertEqual((self.pressed(), self.beside()),
                         ("true", ["Brackenford", "The party arrives at dusk.\nThe inn is full."]))

        # Edited beside the profile: the list, the storage and the print follow.
        box = self.driver.find_element(By.CSS_SELECTOR, "#kept-town textarea")
        box.send_keys("\nThe bridge is out.")
        notes = "The party arrives at dusk.\nThe inn is full.\nThe bridge is out."
        self.assertEqual(kept_list(self.driver)[0][:3], ["Brackenford", "Brackenford", notes])
        self.assertEqual(stored_towns(self.driver)[0][:2], ("Brackenford", notes))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"media": ""})
        self.assertEqual([self.driver.find_element(By.ID, part).text
                          for part in ("print-name", "print-notes")], ["Brackenford", notes])

    def test_remove_is_undone_with_the_same_name_notes_link_and_place(self):
        for town in (TOWN_A, TOWN_B, TOWN_C):
            self.keep(town[0])
        self.type_into(1, "input", "Dunmere")
        self.type_into(1, "textarea", "Toll bridge.")
        before = stored(self.driver)
        self.row(1).find_element(By.CSS_SELECTOR, ".town-remove").click()
        self.assertEqual(self.row(1).get_attribute("textContent"), "Removed “Dunmere”. Undo")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("textContent"), "Undo")
        self.assertEqual(len(stored(self.driver)), 2)

        # The undo stays while the visit goes on.
        self.type_into(0, "textarea", "Quiet.")
        webpage.press(self.driver)
        self.driver.find_element(By.ID, "keep").click()
        self.assertEqual(self.row(1).get_attribute("textContent"), "Removed “Dunmere”. Undo")
        self.row(1).find_element(By.TAG_NAME, "button").click()
        self.assertEqual([town[:3] for town in kept_list(self.driver)][1],
                         ["Dunmere", "Dunmere", "Toll bridge."])
        # The focus goes to the row kept again, never to the page.
        focused = self.driver.switch_to.active_element
        self.assertEqual((focused.tag_name, focused.text), ("a", "Dunmere"))
        self.assertEqual(self.driver.execute_script(
            "return document.activeElement.closest('li') === document.querySelectorAll('#kept-list li')[1];"),
            True)
        self.reload()
        self.assertEqual([town[:2] for town in stored_towns(self.driver)][:3],
                         [(NAME_A, "Quiet."), ("Dunmere", "Toll bridge."), (NAME_C, "")])
        self.assertEqual(len(stored(self.driver)), 4)
        # Its very entry, kept date and all.
        key = next(key for key, value in before.items() if "Dunmere" in value)
        self.assertEqual(stored(self.driver)[key], before[key])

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
        self.assertEqual([town[0] for town in kept_list(self.driver)], [NAME_A])

        self.keep(TOWN_B[0])
        self.type_into(0, "input", "Renamed")
        # An export says what it could not hold.
        self.driver.find_element(By.ID, "export-json").click()
        self.assertEqual(kept_status(self.driver),
                         "Saved 2 kept towns as quillmere-kept-towns.json; "
                         "4 kept towns that cannot be read are not in it.")
        self.assertEqual([town["name"] for town in json.loads(
            self.downloaded("quillmere-kept-towns.json"))["towns"]], ["Renamed", NAME_B])
        now = stored(self.driver)
        for key, value in unreadable.items():
            self.assertEqual(now[key], value)
        self.assertEqual(len(now), 6)

    def test_export_json_and_markdown_are_the_command_lines_profiles(self):
        name = "Dunmere <img src=x onerror=alert(1)> *bold* [link](x) &amp; #"
        notes = ("Quiet.\n- not a list\n1. nor this\n\n# not a heading\n<script>alert(1)</script>\n"
                 "    not code\n> not a quote\n| not | a table |\n|---|---|")
        self.keep(TOWN_A[0])
        self.keep(TOWN_C[0])
        self.type_into(1, "input", name)
        self.type_into(1, "textarea", notes)
        links = [TOWN_A[1], TOWN_C[1]]

        self.driver.find_element(By.ID, "export-json").click()
        text = self.downloaded("quillmere-kept-towns.json").decode()
        exported = json.loads(text)
        self.assertEqual((exported["format"], exported["version"]), ("quillmere-kept-towns", 1))
        # The file is what its published schema describes, each profile a line of --format json.
        validators = {
            name: Draft202012Validator(json.loads((SCHEMAS / f"{name}.schema.json").read_text()))
            for name in ("kept-towns", "profile")}
        validators["kept-towns"].validate(exported)
        for town in exported["towns"]:
            validators["profile"].validate(town["profile"])
        self.assertEqual([(t["name"], t["notes"], t["link"]) for t in exported["towns"]], [
            (NAME_A, "", TOWN_A[1]), (name, notes, TOWN_C[1])])
        for town, link in zip(exported["towns"], links):
            with self.subTest(link=link):
                # Byte for byte, with the keys in the command line's order.
                self.assertIn(f'"profile":{cli_last(link, "json").rstrip()}', text)
                self.assertEqual(town["profile"], json.loads(cli_last(link, "json")))

        # Rendered, each name is a heading of plain text and each note a
        # paragraph of its lines: no element comes of either.
        self.driver.find_element(By.ID, "export-markdown").click()
        book = self.downloaded("quillmere-town-book.md").decode()
        url = self.server.url
        expected = []
        for town_name, town_notes, (query, link) in ((NAME_A, "", TOWN_A), (name, notes, TOWN_C)):
            expected.append(["h1", town_name])
            # Each line's leading blanks shown, as no-break spaces (a tab as four).
            expected += [["p", re.sub(r"(?m)^[ \t]+", lambda blanks: blanks.group().replace(
                " ", "\xa0").replace("\t", "\xa0" * 4), paragraph.rstrip())]
                         for paragraph in town_notes.split("\n\n") if paragraph]
            expected += [["p", f"Link: {url}?{query}"], ["a", f"{url}?{query}"]]
            # A town book names the people, as --people does.
            expected += rendered(cli_last(link, "markdown", "--people"))
            self.assertIn(cli_last(link, "markdown", "--people"), book)
        self.assertEqual(rendered(book), expected)

    def test_the_command_line_writes_the_pages_books_from_its_export(self):
        self.keep(TOWN_A[0])
        self.keep(TOWN_B[0])
        self.keep(TOWN_C[0])
        self.type_into(0, "input", "Dunmere <b>&amp;</b> CON")
        self.type_into(0, "textarea", "Quiet.\n<script>alert(1)</script>\n\n# not a heading")
        self.type_into(2, "input", "   ")
        # A button for the Markdown book and one for each document format of
        # the table that holds a book, in the table's order.
        table = self.driver.execute_async_script(webpage.FORMAT_TABLE)
        books = [row for row in table if row["book"] and (row["document"] or row["name"] == "markdown")]
        self.assertEqual([row["name"] for row in books], ["markdown", "foundry", "html"])
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('[id^=\"export-\"]')].map((b) => [b.id, b.textContent]);"),
            [["export-json", "Export JSON"]]
            + [[f"export-{row['name']}", f"Export town book ({row['title']})"] for row in books])

        self.driver.find_element(By.ID, "export-json").click()
        with tempfile.TemporaryDirectory(prefix="quillmere-book-") as folder:
            exported = Path(folder) / "quillmere-kept-towns.json"
            exported.write_bytes(self.downloaded("quillmere-kept-towns.json"))
            for row in books:
                with self.subTest(row["name"]):
                    self.driver.find_element(By.ID, f"export-{row['name']}").click()
                    file = f"quillmere-town-book.{row['extension']}"
                    self.assertEqual(kept_status(self.driver), f"Saved the town book of 3 kept towns as {file}.")
                    written = webpage.cli("--town-book", exported, "--format", row["name"]).stdout.decode()
                    # Byte for byte, but for the address the links open.
                    self.assertEqual(self.downloaded(file).decode(),
                                     written.replace(webpage.CLI_SITE, self.server.url))

    def test_notes_with_crlf_or_lone_cr_read_as_line_breaks_here_and_on_the_command_line(self):
        file = {"format": "quillmere-kept-towns", "version": 1, "towns": [
            {"name": "Windows", "notes": "Copied from Notepad.\r\nSecond line.\r\n", "link": TOWN_A[1]},
            {"name": "Old Mac", "notes": "One.\rTwo.\r\rFour.", "link": TOWN_B[1]},
        ]}
        self.reload()  # the page as the cleared storage has it
        with tempfile.TemporaryDirectory(prefix="quillmere-crlf-") as folder:
            given = Path(folder) / "crlf.json"
            given.write_text(json.dumps(file))
            self.import_file(given.read_bytes(), "crlf.json")
            self.assertEqual(notice(self.driver), "")
            self.assertEqual([town[2] for town in kept_list(self.driver)],
                             ["Copied from Notepad.\nSecond line.\n", "One.\nTwo.\n\nFour."])
            # The page's book and the command line's, from the same file.
            self.driver.find_element(By.ID, "export-markdown").click()
            written = webpage.cli("--town-book", given, "--format", "markdown").stdout.decode()
            self.assertEqual(self.downloaded("quillmere-town-book.md").decode(),
                             written.replace(webpage.CLI_SITE, self.server.url))
            self.assertNotIn("\r", written)

    def test_lasting_storage_is_asked_for_and_changes_since_the_last_copy_are_counted(self):
        lasting = "return document.getElementById('kept-lasting').textContent;"
        copied = "return document.getElementById('kept-copied').textContent;"
        for granted, said in ((True, "This browser keeps these towns until you remove them"),
                              (False, "This browser may clear these towns when it runs short of space")):
            with self.subTest(granted=granted):
                self.driver.execute_script("localStorage.clear();")
                # The browser's answer, in every page opened next.
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                    "source": "navigator.storage.persist = async () => { window.asked = true; "
                              f"return {str(granted).lower()}; }};"})["identifier"]
                self.addCleanup(self.driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                                {"identifier": script})
                self.reload()
                self.assertEqual(self.driver.execute_script(lasting), "")
                self.keep(TOWN_A[0])
                self.assertTrue(self.driver.execute_script("return window.asked;"))
                self.assertTrue(webpage.wait_until(self.driver, lasting[len("return "):-1]).startswith(said))
        self.assertEqual(self.driver.execute_script(copied), "1 town is in no copy yet: Export JSON saves one to keep.")
        self.driver.find_element(By.ID, "export-json").click()
        self.downloaded("quillmere-kept-towns.json")
        self.assertEqual(self.driver.execute_script(copied), "Your last copy holds every kept town as it is now.")
        self.keep(TOWN_B[0])
        self.keep(TOWN_C[0])
        self.type_into(0, "textarea", "Edited.")
        self.assertEqual(self.driver.execute_script(copied), "3 towns changed since your last copy.")
        self.reload()
        self.assertEqual(self.driver.execute_script(copied), "3 towns changed since your last copy.")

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
        # Each refusal is the formats' reader's, which its own tests take
        # through every rule; here, that the page shows it and keeps nothing.
        town = {"name": "Fine", "notes": "", "link": TOWN_B[1]}

        def file(**fields):
            return json.dumps({"format": "quillmere-kept-towns", "version": 1, "towns": [town], **fields})

        accepted = "a kept-towns file exported by Quillmere (format “quillmere-kept-towns”, version 1)"
        cases = [
            # what, file, the sentence after its name
            ("not JSON", "name,notes\nA,B\n", f"is not JSON, so not {accepted}"),
            ("a profile, not kept towns", cli_last(TOWN_A[1], "json"), f"is not {accepted}"),
            ("a later version", file(version=2),
             "was written by a later version of Quillmere (version 2); this one reads version 1"),
            ("a bad town after a fine one", file(towns=[town, dict(town, name="A\nB")]),
             "cannot be read: in town 2, its name holds U+000A LINE FEED; a name may hold no "
             "control character, line separator or paragraph separator"),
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


# Makes the browser refuse to store kept towns, before the page's own code
# runs; the test can let it store again (allowStorage) in the same page.
STORAGE_FULL = """
    const setItem = Storage.prototype.setItem;
    window.allowStorage = () => { Storage.prototype.setItem = setItem; };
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
    """A full store and one the browser does not allow: notices, the box
    whose text was not saved marked, and the towns kept before untouched."""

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
                         [[NAME_A, NAME_A, ""]])

    def box_state(self, box):
        """Whether the box is marked invalid, and what is said under it."""
        return self.driver.execute_script("""
            const box = arguments[0];
            const said = document.getElementById(box.getAttribute('aria-describedby'));
            return [box.getAttribute('aria-invalid'), said.checkVisibility() ? said.textContent : ''];""",
            box)

    def test_a_full_storage(self):
        self.keep(TOWN_A[0])
        before = stored(self.driver)
        self.refuse_storage(STORAGE_FULL)
        self.keep(TOWN_B[0])
        self.assertEqual(notice(self.driver),
                         f"“{NAME_B}” was not kept: the browser's storage for this page "
                         "is full; the towns kept before are unchanged.")
        self.type_into(0, "input", "Renamed")
        self.assertEqual(notice(self.driver),
                         f"The change to “{NAME_A}” was not saved: the browser's storage for "
                         "this page is full; the town is kept as it was.")
        # The box keeps what was typed and says, itself, that it is not saved.
        box = self.row(0).find_element(By.CSS_SELECTOR, "input")
        self.assertEqual(box.get_attribute("value"), "Renamed")
        self.assertEqual(self.box_state(box),
                         ["true", "Not saved: the browser's storage for this page is full."])
        self.assertEqual(stored(self.driver), before)
        self.import_file(json.dumps({"format": "quillmere-kept-towns", "version": 1, "towns": [
            {"name": "New", "notes": "", "link": TOWN_C[1]}]}))
        self.assertEqual(notice(self.driver),
                         "“towns.json” was not imported: the browser's storage for this page is full; "
                         "the towns kept before are unchanged.")
        self.assertEqual(stored(self.driver), before)
        self.assertEqual(self.box_state(box)[0], "true")

        # Room again: the next change saves the whole text and the mark goes.
        self.driver.execute_script("allowStorage();")
        box.send_keys("!")
        self.assertEqual(self.box_state(box), [None, ""])
        self.assertEqual(stored_towns(self.driver)[0][0], "Renamed!")

    def test_a_storage_the_browser_does_not_allow(self):
        self.keep(TOWN_A[0])
        self.refuse_storage(STORAGE_BLOCKED)
        self.keep(TOWN_B[0])
        self.assertEqual(notice(self.driver),
                         f"“{NAME_B}” was not kept: the browser does not let this page "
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
                             [[NAME_C, NAME_C, "Still here after the restart."]])
            driver.find_element(By.CSS_SELECTOR, "#kept-list a").click()
            webpage.wait_until(driver, "document.getElementById('profile').textContent")
            self.assertEqual(webpage.profile_text(driver), webpage.cli_profiles(
                5, 3, population=20, alignment=1, power=1, mix=1)[-1])
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main()
