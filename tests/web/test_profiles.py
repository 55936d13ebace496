"""The page's profiles are quillmere-cli's: a page opened at second S whose
presses all had the same choices shows, press after press, the profiles of
`quillmere-cli --seed S --count N` with those choices."""
import unittest
from urllib.parse import parse_qsl, urlsplit

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import webpage

# seed, presses, and the choices as codes: size, alignment, power center, mix
# and the population as typed.
CASES = [
    (0, 1, dict()),
    (1712345678, 3, dict(size=8, alignment=9, power=4, mix=3)),
    (4294967295, 2, dict(size=1, alignment=1, power=1, mix=1)),
    (42, 2, dict(alignment=5, power=2, mix=2, population=20)),     # least the engine takes
    (99, 1, dict(size=3, power=3, population=999999)),              # the size follows it
    (7, 2, dict(population=1000000)),                               # above the window's limit
    (123, 1, dict(size=5, population=2147483647)),                  # the largest
    (1, 4, dict(size=2, alignment=3, power=2, mix=2)),
]


class ProfilesTest(webpage.PageTest):
    def test_presses_match_the_command_line(self):
        for seed, presses, choices in CASES:
            with self.subTest(seed=seed, presses=presses, **choices):
                self.open_at(seed)
                self.assertIn(f"seeded with {seed},", self.driver.find_element(By.ID, "status").text)

                webpage.choose(self.driver, **{**choices, "population": str(choices.get("population", 0))})
                # Enter in the population box is a press too.
                self.driver.find_element(By.ID, "population").send_keys(Keys.ENTER)
                webpage.wait_until(self.driver, "document.querySelectorAll('#history li').length == 1")
                for _ in range(presses - 1):
                    webpage.press(self.driver)

                expected = webpage.cli_profiles(seed, presses, **choices)
                self.assertEqual(webpage.profile_text(self.driver), expected[-1])
                self.assertIn(f"Profile {presses} of seed {seed}.",
                              self.driver.find_element(By.ID, "status").text)
                # The list goes back to every earlier profile.
                for n, text in enumerate(expected, start=1):
                    self.driver.find_element(
                        By.CSS_SELECTOR, f"#history li:nth-last-child({n}) button").click()
                    self.assertEqual(webpage.profile_text(self.driver), text)

    def test_changed_choices_start_a_run_a_link_can_repeat(self):
        # The dice go on from where they were; the link of a profile made
        # after a change carries the dice's state then as its seed.
        self.open_at(555)
        webpage.press(self.driver)
        webpage.choose(self.driver, size=4, mix=1)
        webpage.press(self.driver)
        webpage.press(self.driver)
        link = self.driver.find_element(By.ID, "link").get_attribute("href")
        shown = webpage.profile_text(self.driver)

        params = dict(parse_qsl(urlsplit(link).query))
        self.assertEqual(params["n"], "2")
        self.assertNotEqual(params["seed"], "555")
        self.assertEqual(shown, webpage.cli_profiles(int(params["seed"]), 2, size=4, mix=1)[-1])
        webpage.open_page(self.driver, link)
        self.assertEqual(webpage.profile_text(self.driver), shown)


if __name__ == "__main__":
    unittest.main()
