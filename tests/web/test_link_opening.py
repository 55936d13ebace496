"""A link opens at its profile on every width: in view, its heading focused
so that a screen reader says where the page stands, and never with the focus
on Generate Town, where one Enter would roll the next town. On a phone the
choices fold into a one-line summary that opens on a tap. A notice that came
with a link belongs to that profile alone."""
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import webpage

LINK = "?seed=7&n=2&size=8&mix=3&align=9&power=4"
IN_VIEW = """
    const top = document.getElementById('profile').getBoundingClientRect().top;
    return top >= 0 && top < innerHeight;"""


class LinkOpeningTest(webpage.PageTest):
    def tearDown(self):
        webpage.set_viewport(self.driver, self.width, self.height)

    def shown(self, element_id):
        # Selenium's own test does not see into a closed <details>.
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).checkVisibility();", element_id)

    def test_a_links_notice_is_never_an_empty_box(self):
        # Two bad links within one clock second: the second opening finds the
        # first one's profile in the tab's list of profiles made.
        clock = webpage.fix_clock(self.driver, 1712345678)
        try:
            for new_visit in (True, False):
                webpage.open_page(self.driver, self.server.url + "?n=1&size=99&bogus=1", new_visit)
                shown = self.driver.execute_script("""
                    const notice = document.getElementById('link-notice');
                    return [notice.checkVisibility(), notice.textContent];""")
                self.assertEqual(shown[0], True)
                self.assertTrue(shown[1].startswith("This link had parameters that were ignored"), shown)
            # A plain opening has no notice, and shows none.
            webpage.open_page(self.driver, self.server.url + "?n=1", False)
            self.assertEqual(self.driver.execute_script(
                "return document.getElementById('link-notice').checkVisibility();"), False)
        finally:
            webpage.unfix_clock(self.driver, clock)

    def test_a_link_opens_at_its_profile(self):
        # (width, height, whether the choices fold)
        for width, height, folds in ((360, 780, True), (1280, 900, False)):
            with self.subTest(width=width):
                webpage.set_viewport(self.driver, width, height)
                self.open(LINK)
                self.assertEqual(webpage.profile_text(self.driver),
                                 webpage.cli_profiles(7, 2, size=8, mix=3, alignment=9,
                                                      power=4)[-1])
                self.assertTrue(self.driver.execute_script(IN_VIEW))
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"),
                                 "result-title")
                # The status is a live region, which tells what was opened.
                status = self.driver.find_element(By.ID, "status")
                self.assertEqual(status.get_attribute("aria-live"), "polite")
                self.assertEqual(status.text, "Profile 2 of seed 7.")
                # Enter where the focus is makes no new town.
                ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                self.assertEqual(webpage.made_count(self.driver), 1)

                fold = self.driver.find_element(By.ID, "choices-fold")
                summary = self.driver.find_element(By.ID, "choices-summary")
                self.assertEqual(fold.get_attribute("open") is None, folds)
                self.assertEqual(summary.is_displayed(), folds)

    def test_folded_choices_read_as_one_line_and_open_on_a_tap(self):
        webpage.set_viewport(self.driver, 360, 780)
        self.open(LINK)
        summary = self.driver.find_element(By.ID, "choices-summary")
        self.assertEqual(summary.text, "Choices: Metropolis, Chaotic Evil, Magical, Integrated")
        line = self.driver.execute_script(
            "return parseFloat(getComputedStyle(arguments[0]).lineHeight);", summary)
        self.assertLess(summary.rect["height"], 2 * line + 24)  # one line and its padding
        self.assertGreaterEqual(summary.rect["height"], 24)     # a finger's target
        self.assertFalse(self.shown("population"))

        summary.click()
        self.assertTrue(self.shown("population"))
        self.driver.find_element(By.CSS_SELECTOR, "input[name=size][value='0']").click()
        self.assertEqual(summary.text, "Choices: Chaotic Evil, Magical, Integrated")
        # Grown wide, the choices show whatever the fold was.
        summary.click()
        self.assertFalse(self.shown("population"))
        webpage.set_viewport(self.driver, 1280, 900)
        # The page hears of the new width a moment later.
        webpage.wait_until(self.driver, "document.getElementById('population').checkVisibility()")

    def test_the_page_without_a_link_keeps_its_choices_open(self):
        webpage.set_viewport(self.driver, 360, 780)
        self.open()
        self.assertTrue(self.shown("population"))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "generate")

    def test_a_links_notice_stays_with_its_profile(self):
        self.open("?seed=3&n=1&bogus=1")
        notice = self.driver.find_element(By.ID, "link-notice")
        self.assertIn("“bogus” (not a link parameter)", notice.text)
        webpage.press(self.driver)
        self.assertFalse(notice.is_displayed())
        # Shown again from the list of profiles made, the profile has it again.
        self.driver.find_element(By.CSS_SELECTOR, "#history [data-index='0']").click()
        self.assertTrue(notice.is_displayed())
        self.driver.find_element(By.CSS_SELECTOR, "#history [data-index='1']").click()
        self.assertFalse(notice.is_displayed())


if __name__ == "__main__":
    unittest.main()
