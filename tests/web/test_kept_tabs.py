"""Kept towns open in two tabs of one browser: a change in one never costs
what is being typed in the other. A list drawn again keeps the focused box,
its caret and its text; two tabs typing in the same town's notes end with
the later edit stored, and the tab whose text is no longer the kept one
says so on the box and lets either text be taken."""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import webpage
from keptpage import TOWN_A, TOWN_B, KeptPageTest, stored_towns, town_name

# What the page keeps each town under until it is named: the town's name.
NAME_A, NAME_B = (town_name(town[1]) for town in (TOWN_A, TOWN_B))

FOCUSED = """
    const box = document.activeElement;
    return [box.closest('li')?.querySelector('a')?.textContent ?? null, box.tagName,
            box.value, box.selectionStart, box.selectionEnd];"""

BOX_STATE = """
    const box = document.querySelectorAll('#kept-list li')[arguments[0]].querySelector('textarea');
    const said = document.getElementById(box.getAttribute('aria-describedby'));
    return [box.value, box.getAttribute('aria-invalid'), said.hidden ? '' : said.textContent];"""


class TwoTabsTest(KeptPageTest):
    def setUp(self):
        super().setUp()
        for town in (TOWN_A, TOWN_B):
            self.keep(town[0])
        self.first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.second = self.driver.current_window_handle
        self.open()
        self.addCleanup(self.close_second)

    def close_second(self):
        self.driver.switch_to.window(self.second)
        self.driver.close()
        self.driver.switch_to.window(self.first)

    def tab(self, handle):
        self.driver.switch_to.window(handle)

    def box(self, index, selector="textarea"):
        return self.row(index).find_element(By.CSS_SELECTOR, selector)

    def typed(self, keys):
        """Keys to whatever has the focus, as a person types on."""
        ActionChains(self.driver).send_keys(keys).perform()

    def test_a_town_removed_in_another_tab_keeps_what_is_typed_and_can_be_kept_again(self):
        # In the list and beside the profile alike.
        for where in ("list", "profile"):
            with self.subTest(where=where):
                self.tab(self.second)
                if where == "list":
                    self.box(1).click()
                else:
                    self.open("?" + TOWN_B[0])
                    self.driver.find_element(By.CSS_SELECTOR, "#kept-town textarea").click()
                self.typed(" still typing")
                self.tab(self.first)
                self.row(1).find_element(By.CSS_SELECTOR, ".town-remove").click()
                self.assertEqual(len(stored_towns(self.driver)), 1)

                self.tab(self.second)
                webpage.wait_until(self.driver, "document.getElementById('kept-count').textContent"
                                                " === 'Kept towns (1)'")
                self.typed(" and more")
                focused = self.driver.switch_to.active_element
                self.assertEqual(focused.tag_name, "textarea")
                self.assertTrue(focused.get_attribute("value").endswith(" still typing and more"))
                self.assertIn("was removed in another tab", self.driver.find_element(By.ID, "kept-status").text)
                section = focused.find_element(By.XPATH, "ancestor::*[self::li or self::section][1]")
                section.find_element(By.XPATH, ".//button[text()='Keep it again']").click()
                webpage.wait_until(self.driver, "document.getElementById('kept-count').textContent"
                                                " === 'Kept towns (2)'")
                self.assertEqual(stored_towns(self.driver)[1][1], focused.get_attribute("value"))
                self.tab(self.first)
                webpage.wait_until(self.driver, "document.getElementById('kept-count').textContent"
                                                " === 'Kept towns (2)'")

    def test_a_list_drawn_again_keeps_the_focused_box_its_caret_and_its_text(self):
        self.tab(self.second)
        self.box(1).click()
        self.typed("abc" + Keys.LEFT + Keys.LEFT)
        # The other tab renames the other town and keeps a third.
        self.tab(self.first)
        self.driver.find_element(By.ID, "kept-title").click()
        box = self.box(0, "input")
        box.send_keys(" renamed")
        webpage.press(self.driver)
        self.driver.find_element(By.ID, "keep").click()

        self.tab(self.second)
        webpage.wait_until(self.driver, "document.querySelectorAll('#kept-list li').length == 3")
        self.assertEqual(self.driver.execute_script(FOCUSED), [NAME_B, "TEXTAREA", "abc", 1, 1])
        self.typed("X")
        self.assertEqual(self.driver.execute_script(FOCUSED), [NAME_B, "TEXTAREA", "aXbc", 2, 2])
        self.assertEqual([town[:2] for town in stored_towns(self.driver)][:2],
                         [(NAME_A + " renamed", ""), (NAME_B, "aXbc")])

        # Text that could not be saved stays too when the list is drawn again.
        self.driver.execute_script("""
            const setItem = Storage.prototype.setItem;
            Storage.prototype.setItem = function (key, value) {
                throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
            window.allowStorage = () => { Storage.prototype.setItem = setItem; };""")
        self.typed(" unsaved")
        self.tab(self.first)
        self.box(0, "input").send_keys(" again")
        self.tab(self.second)
        webpage.wait_until(self.driver, "document.querySelector('#kept-list a').textContent"
                                        ".endsWith('again')")
        self.assertEqual(self.driver.execute_script(BOX_STATE, 1)[:2], ["aX unsavedbc", "true"])
        self.driver.execute_script("allowStorage();")
        self.typed("!")
        self.assertEqual(stored_towns(self.driver)[1][1], "aX unsaved!bc")

    def test_the_later_edit_of_the_same_notes_is_kept_and_the_other_tab_says_so(self):
        self.tab(self.second)
        self.box(1).click()
        self.typed("from the second tab")

        # The first tab, not typing there, shows the new text and says where
        # it came from; then it types in the same notes.
        self.tab(self.first)
        webpage.wait_until(self.driver, "document.querySelectorAll('#kept-list textarea')[1].value")
        self.assertEqual(self.driver.execute_script(BOX_STATE, 1),
                         ["from the second tab", None, "Changed in another tab."])
        self.box(1).send_keys(Keys.END, ", and the first")
        self.assertEqual(stored_towns(self.driver)[1][1], "from the second tab, and the first")

        # The second tab was typing: its text stays, marked as not the kept one.
        self.tab(self.second)
        webpage.wait_until(self.driver, "document.querySelectorAll('#kept-list textarea')[1]"
                                        ".getAttribute('aria-invalid')")
        self.assertEqual(self.driver.execute_script(BOX_STATE, 1), [
            "from the second tab", "true",
            "Not saved: this town was changed in another tab. Keep this text Take the other tab’s"])
        # Typing on stores its text: the later edit is the kept one.
        self.typed(" goes on")
        self.assertEqual(self.driver.execute_script(BOX_STATE, 1), ["from the second tab goes on", None, ""])
        self.assertEqual(stored_towns(self.driver)[1][1], "from the second tab goes on")

        # Now the first tab's text is not the kept one, and it may take the other.
        self.tab(self.first)
        webpage.wait_until(self.driver, "document.querySelectorAll('#kept-list textarea')[1]"
                                        ".getAttribute('aria-invalid')")
        self.assertEqual(self.driver.execute_script(BOX_STATE, 1)[:2],
                         ["from the second tab, and the first", "true"])
        self.row(1).find_element(By.XPATH, ".//button[text()='Take the other tab’s']").click()
        self.assertEqual(self.driver.execute_script(BOX_STATE, 1), ["from the second tab goes on", None, ""])
        self.assertEqual(stored_towns(self.driver)[1][1], "from the second tab goes on")

    def test_a_town_removed_in_another_tab_can_be_undone_here(self):
        self.tab(self.first)
        self.row(0).find_element(By.CSS_SELECTOR, ".town-remove").click()
        self.tab(self.second)
        webpage.wait_until(self.driver, "document.querySelector('#kept-list .town-removed')")
        self.assertEqual(self.row(0).get_attribute("textContent"), f"Removed “{NAME_A}”. Undo")
        self.row(0).find_element(By.TAG_NAME, "button").click()
        self.assertEqual([town[0] for town in stored_towns(self.driver)], [NAME_A, NAME_B])
        self.tab(self.first)
        webpage.wait_until(self.driver, "!document.querySelector('#kept-list .town-removed')")
        self.assertEqual(self.row(0).find_element(By.CSS_SELECTOR, "input").get_attribute("value"),
                         NAME_A)


if __name__ == "__main__":
    unittest.main()
