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

# Whether, in the element of that id, the first word is drawn left of the
# second: what a sentence turned around by a name inside it gets wrong.
READS_IN_ORDER = """
const [id, first, second] = arguments;
const place = (word) => {
    const walker = document.createTreeWalker(document.getElementById(id), NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode());) {
        const at = node.data.indexOf(word);
        if (at >= 0 && !node.parentElement.closest('bdi')) {
            const range = document.createRange();
            range.setStart(node, at);
            range.setEnd(node, at + word.length);
            return range.getBoundingClientRect();
        }
    }
    return null;
};
const a = place(first);
const b = place(second);
return Boolean(a && b && a.top === b.top && a.left < b.left);
"""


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
        # Text that is not percent-encoded UTF-8 is refused, never patched.
        badly_encoded = "This link shares a town that cannot be kept: its name or notes are not written as a link writes text"
        for fragment in ("name=%E0%A4%A&notes=%ZZ%", "name=Fine&notes=%ZZ", "name=%C3&notes=",
                         "name=Fine&notes=100%"):
            with self.subTest(fragment):
                self.open_shared(f"{self.server.url}?{TOWN_C[0]}#{fragment}")
                self.assertEqual(self.offer()[:len(badly_encoded)], badly_encoded)
                self.assertNotIn("\ufffd", self.offer())

    def test_line_breaks_in_shared_notes_are_line_feeds_whatever_wrote_them(self):
        for given in ("one\r\ntwo\r\n", "one\rtwo\r", "one\ntwo\n"):
            with self.subTest(given=given):
                self.driver.execute_script("localStorage.clear();")
                self.open_shared(f"{self.server.url}?{TOWN_C[0]}#name=Crlf&notes={quote(given)}")
                self.driver.find_element(By.CSS_SELECTOR, "#share-offer button").click()
                self.assertEqual(stored_towns(self.driver), [("Crlf", "one\ntwo\n", TOWN_C[1])])

    def test_names_that_turn_text_around_stay_inside_their_quotes(self):
        # A right-to-left override, a left-to-right one, an isolate left open.
        for name in ("\u202egnp.exe", "\u202dabc\u05d0\u05d1", "\u2067open isolate"):
            with self.subTest(name=ascii(name)):
                self.driver.execute_script("localStorage.clear();")
                self.open_shared(f"{self.server.url}?{TOWN_C[0]}#name={quote(name)}&notes={quote(name)}")
                self.driver.find_element(By.CSS_SELECTOR, "#share-offer button").click()
                # The page's own words read left to right after the name:
                # "beside" comes before "profile", on one line.
                self.assertTrue(self.driver.execute_script(READS_IN_ORDER, "share-offer", "beside", "profile"))
                self.driver.find_element(By.ID, "keep").click()
                self.driver.find_element(By.CSS_SELECTOR, "#action-status button").click()
                self.assertTrue(self.driver.execute_script(READS_IN_ORDER, "action-status", "is", "again"))
                # Every other place it shows is isolated from what is around it.
                places = self.driver.execute_script("""
                    const places = [document.querySelector('#kept-list .town-open'),
                        ...document.querySelectorAll('#kept-list input, #kept-list textarea, #kept-town input,'
                            + ' #kept-town textarea, #print-name, #print-notes')];
                    return places.map((place) => [place.id || place.className, getComputedStyle(place).unicodeBidi]);
                    """)
                self.assertEqual(len(places), 7)
                for place, bidi in places:
                    self.assertIn(bidi, ("isolate", "plaintext"), place)


if __name__ == "__main__":
    unittest.main()
