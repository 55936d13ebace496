"""Back and Forward go through the profiles of the visit, each a step of the
browser's history with its own link; a reload at any step shows that step's
profile again."""
import unittest

from selenium.webdriver.common.by import By

import webpage
from keptpage import TOWN_A, KeptPageTest


class HistoryTest(KeptPageTest):
    def at(self, n):
        webpage.wait_until(self.driver, "new URLSearchParams(location.search).get('n') === arguments[0]",
                           10, str(n))

    def shown(self):
        return webpage.profile_text(self.driver)

    def test_back_and_forward_go_through_the_profiles_of_the_visit(self):
        self.open("?seed=5&n=1")
        for n in (2, 3):
            webpage.press(self.driver)
            self.at(n)
        profiles = webpage.cli_profiles(5, 3)
        steps = self.driver.execute_script("return history.length;")

        self.driver.back()
        self.at(2)
        webpage.wait_until(self.driver, "document.getElementById('profile').textContent === arguments[0]",
                           10, profiles[1])
        self.driver.back()
        self.at(1)
        self.assertEqual(self.shown(), profiles[0])
        # The heading of the profile gets the focus, as when a link opens.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "result-title")
        self.driver.forward()
        self.at(2)
        self.assertEqual(self.shown(), profiles[1])
        self.reload()
        self.assertEqual(self.shown(), profiles[1])
        self.assertEqual(self.driver.execute_script("return history.length;"), steps)

    def test_other_choices_a_burst_and_a_kept_town_are_steps_too(self):
        self.keep(TOWN_A[0])
        self.open("?seed=40&n=1")
        steps = self.driver.execute_script("return history.length;")
        # Enter held down: one step for the whole burst, at its last profile.
        self.driver.execute_script(
            "for (let i = 0; i < 5; ++i) document.getElementById('generate').click();")
        self.at(6)
        self.assertEqual(self.driver.execute_script("return history.length;"), steps + 1)
        webpage.choose(self.driver, size=8)
        webpage.press(self.driver)
        metropolis = self.shown()
        webpage.wait_until(self.driver, "location.search.includes('size=8')")
        self.driver.find_element(By.CSS_SELECTOR, "#kept-list a").click()
        webpage.wait_until(self.driver, "location.search.startsWith('?seed=7&n=2')")

        self.driver.back()
        webpage.wait_until(self.driver, "location.search.includes('size=8')")
        self.assertEqual(self.shown(), metropolis)
        self.driver.back()
        self.at(6)
        self.assertEqual(self.shown(), webpage.cli_profiles(40, 6)[-1])
        self.driver.forward()
        self.driver.forward()
        webpage.wait_until(self.driver, "location.search.startsWith('?seed=7&n=2')")
        self.assertEqual(self.driver.find_element(By.ID, "keep").get_attribute("aria-pressed"), "true")


if __name__ == "__main__":
    unittest.main()
