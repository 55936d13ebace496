"""Once the page has been opened, it works with the server gone: reload,
press, open a link it never fetched."""
import unittest

from selenium.webdriver.common.by import By

import webpage


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.server = webpage.SiteServer()
        self.driver = webpage.start_browser()
        self.addCleanup(self.driver.quit)

    def test_reload_and_generate_without_the_server(self):
        clock = webpage.fix_clock(self.driver, 2468)
        webpage.open_page(self.driver, self.server.url)
        # The service worker has cached the site and controls the page.
        webpage.wait_until(self.driver, "navigator.serviceWorker.controller", timeout=20)
        self.server.stop()

        self.driver.refresh()
        webpage.wait_until(self.driver, "!document.getElementById('generate').disabled")
        webpage.press(self.driver)
        webpage.press(self.driver)
        self.assertEqual(webpage.profile_text(self.driver), webpage.cli_profiles(2468, 2)[-1])
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('readable').hidden;"), False)
        webpage.unfix_clock(self.driver, clock)

        webpage.open_page(self.driver, self.server.url + "?seed=6&n=3&size=7&mix=1")
        self.assertEqual(webpage.profile_text(self.driver),
                         webpage.cli_profiles(6, 3, size=7, mix=1)[-1])
        self.assertIn("seed 6", self.driver.find_element(By.ID, "status").text)


if __name__ == "__main__":
    unittest.main()
