"""Sharing one kept town: a link whose fragment, which no server sees,
carries its name and notes. Opening one offers to keep the town, shows a
hostile name or note only as text, never changes a town kept already
without asking, and refuses with one sentence what import would refuse."""
import unittest
from urllib.parse import quote, urlsplit

from selenium.webdriver.common.by import By

import webpage
from keptpage import TOWN_C, KeptPageTest, stored_towns

NAME = '<img src=x onerror="window.hacked = 1"> & Co #1'
NOTES = "Line one, with a tab\there.\n</p><script>window.hacked = 2</script>\n\n# Not a heading"

OFFER = "document.getElementById('share-offer')"


class ShareTest(KeptPageTest):
    def offer(self):
        return self.driver.execute_script(f"return {OFFER}.hidden ? null : {OFFER}.textContent;")

    def share_link(self):
        """What Copy share link copies, caught on its way to the clipboard."""
        self.driver.execute_script(
            "navigator.clipboard.writeText = async (text) => { window.copied = text; };")
        self.driver.find_element(By.ID, "share").click()
        return webpage.wait_until(self.driver, "window.copied")

    def open_shared(self, link):
        """The link opened as its recipient opens it: a page loaded afresh."""
        self.driver.get("about:blank")
        self.open(urlsplit(link)._replace(scheme="", netloc="").geturl().lstrip("/"))

    def set_text(self, selector, text):
        box = self.driver.find_element(By.CSS_SELECTOR, f"#kept-town {selector}")
        box.clear()
        self.driver.execute_script("""
            arguments[0].value = arguments[1];
            arguments[0].dispatchEvent(new Event('input'));""", box, text)

    def test_a_shared_town_is_offered_and_kept_with_its_name_and_notes(self):
        self.keep(TOWN_C[0])
        self.set_text("input", NAME)
        self.set_text("textarea", NOTES)
        link = self.share_link()
        self.assertEqual(self.driver.find_element(By.ID, "action-status").text,
                         f"Copied a link that shares “{NAME}” with its notes.")
        self.assertTrue(link.startswith(f"{self.server.url}?{TOWN_C[0]}#"))

        self.driver.execute_script("localStorage.clear();")
        self.server.requests.clear()
        self.open_shared(link)
        self.assertEqual(self.offer(),
                         f"This link shares a town, “{NAME}”, with these notes. Keep it{NOTES}")
        # The server never heard the name or the notes.
        self.assertFalse([path for path, _ in self.server.requests if "onerror" in path or "Line" in path])
        self.assertEqual(self.driver.execute_script(
            "return [document.querySelectorAll('img[src=x], script:not([src])').length, window.hacked];"),
            [0, None])
        self.driver.find_element(By.CSS_SELECTOR, "#share-offer button").click()
        self.assertEqual(stored_towns(self.driver), [(NAME, NOTES, TOWN_C[1])])
        self.assertEqual(self.offer(), f"Kept “{NAME}”: its name and notes are beside the profile.")

        # Opened again, the same town is kept already just so.
        self.open_shared(link)
        self.assertEqual(self.offer(), f"This link shares “{NAME}”, which is kept here just so.")

        # Kept under another name, it is changed only when asked.
        self.set_text("input", "Mine")
        self.open_shared(link)
        self.assertEqual(self.offer(), f"This link shares this town as “{NAME}”; it is kept here as "
                                       f"“Mine”. Use the link’s name and notes{NOTES}")
        self.assertEqual(stored_towns(self.driver), [("Mine", NOTES, TOWN_C[1])])
        self.driver.find_element(By.CSS_SELECTOR, "#share-offer button").click()
        self.assertEqual(stored_towns(self.driver), [(NAME, NOTES, TOWN_C[1])])

    def test_what_import_refuses_a_link_refuses_in_one_sentence(self):
        cases = [
            # the name, the notes, what the offer says
            ("x" * 201, "", "This link shares a town that cannot be kept: "
                            "its name is longer than 200 characters."),
            ("Fine", "x" * 10001, "This link shares a town that cannot be kept: "
                                  "its notes are longer than 10,000 characters."),
            ("Two\nlines", "", "This link shares a town that cannot be kept: "
                               "its name holds U+000A LINE FEED; a name may hold no control "
                               "character, line separator or paragraph separator."),
            ("Fine", "bell\a", "This link shares a town that cannot be kept: its notes hold "
                               "U+0007 ALERT; notes may hold line breaks and tabs, but no other "
                               "control character, line separator or paragraph separator."),
            ("x" * 200, "\t" + "x" * 9998 + "\n", f"This link shares a town, “{'x' * 200}”, "
                                                  "with these notes. Keep it"),
        ]
        for name, notes, said in cases:
            with self.subTest(said):
                self.open_shared(f"{self.server.url}?{TOWN_C[0]}#name={quote(name)}&notes={quote(notes)}")
                self.assertEqual(self.offer()[:len(said)], said)
                self.assertEqual(stored_towns(self.driver), [])


if __name__ == "__main__":
    unittest.main()
