"""Printing: a profile with its name, seed and link written out, the
readable view's tables and picture and, when shown, the dice; and the town book, every
kept town on a page of its own."""
import unittest

from selenium.webdriver.common.by import By

import webpage

# What print shows, outside the elements it shows whole.
PRINTED = """
    const whole = arguments[0].map((id) => document.getElementById(id));
    return [...document.querySelectorAll('body *')].filter((e) => e.checkVisibility()
        && !whole.some((w) => w.contains(e) || e.contains(w))).map((e) => e.tagName + '#' + e.id);"""


class PrintTest(webpage.PageTest):
    def setUp(self):
        self.open()
        self.driver.execute_script("localStorage.clear();")

    def printed(self):
        # As printing does: the page is told first, then laid out for paper.
        self.driver.execute_script("dispatchEvent(new Event('beforeprint'));")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"media": ""})

    def visible(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).checkVisibility();", element_id)

    def test_a_profile_prints_with_its_name_seed_link_tables_and_dice(self):
        for explain in (False, True):
            with self.subTest(explain=explain):
                self.open("?seed=3&n=2&size=6")
                if explain:
                    self.driver.find_element(By.ID, "explain").click()
                self.printed()
                self.assertEqual(self.driver.execute_script(
                    PRINTED, ["print-head", "profile", "readable", "dice"]), [])
                for shown in ("print-head", "profile", "races", "picture", "roster"):
                    self.assertTrue(self.visible(shown), shown)
                self.assertTrue(self.driver.execute_script(
                    "return document.querySelector('#picture svg').checkVisibility();"))
                self.assertEqual(self.visible("rolls"), explain)
                self.assertEqual(self.driver.find_element(By.ID, "print-name").text, "Small City, seed 3")
                self.assertEqual(self.driver.find_element(By.ID, "print-link").text,
                                 f"Seed 3, profile 2: {self.server.url}"
                                 "?seed=3&n=2&size=6&pop=0&align=0&power=0&mix=0")
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

        # A kept town prints with the name it was given.
        self.driver.find_element(By.ID, "keep").click()
        box = self.driver.find_element(By.CSS_SELECTOR, "#kept-list input")
        box.clear()
        box.send_keys("Harrowgate")
        self.printed()
        self.assertEqual(self.driver.find_element(By.ID, "print-name").text, "Harrowgate")

    def test_the_town_book_prints_every_kept_town_one_a_page(self):
        towns = [("seed=11&n=1", "Eastwatch", webpage.cli_profiles(11, 1)[-1]),
                 ("seed=12&n=3&mix=2", "Westwatch", webpage.cli_profiles(12, 3, mix=2)[-1])]
        for query, name, _ in towns:
            self.open("?" + query)
            self.driver.find_element(By.ID, "keep").click()
            box = self.driver.find_elements(By.CSS_SELECTOR, "#kept-list input")[-1]
            box.clear()
            box.send_keys(name)
        # The print dialog itself is the browser's: only that it was asked for.
        self.driver.execute_script("window.print = () => { window.printAsked = true; };")
        self.driver.find_element(By.ID, "print-book").click()
        self.assertTrue(self.driver.execute_script("return window.printAsked;"))

        self.printed()
        self.assertEqual(self.driver.execute_script(PRINTED, ["townbook"]), [])
        pages = self.driver.execute_script("""
            return [...document.querySelectorAll('#townbook section')].map((page) => [
                page.querySelector('h2').textContent, page.querySelector('pre').textContent,
                getComputedStyle(page).breakBefore]);""")
        self.assertEqual(pages, [[name, text, "auto" if i == 0 else "page"]
                                 for i, (_, name, text) in enumerate(towns)])
        # After printing, the page prints single profiles again.
        self.driver.execute_script("dispatchEvent(new Event('afterprint'));")
        self.assertFalse(self.visible("townbook"))
        self.assertTrue(self.visible("profile"))


if __name__ == "__main__":
    unittest.main()
