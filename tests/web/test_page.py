"""The page for people: the window's choices with their names and codes,
labels, focus order and visible focus that no sticky bar hides, a phone's
width and dark colours."""
import json
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import webpage


def cli_names(option, field):
    """A list's names as quillmere-cli writes them, code 1 up to the first it refuses."""
    names = ["Random"]
    while (run := webpage.cli("--seed", "1", option, len(names), "--format", "json",
                              check=False)).returncode == 0:
        names.append(json.loads(run.stdout)[field])
    return names


# The window's buttons and lists, in order: the position is the code.
SIZES = ["Random Town Size", "Thorp (20-80)", "Hamlet (81-400)", "Village (401-900)",
         "Small Town (901-2000)", "Large Town (2001-5000)", "Small City (5001-12,000)",
         "Large City (12,001-25,000)", "Metropolis (25,001+)"]
ALIGNMENTS = cli_names("--alignment", "alignment")
POWER_CENTERS = cli_names("--power-center", "powerCenter")
MIXES = ["Random", "Isolated", "Mixed", "Integrated"]

DESCRIBE = """
    const e = arguments[0] ?? document.activeElement;
    return e.id || (e.name ? `${e.name}=${e.value}` : e.getAttribute('aria-label'));"""


class PageTest(webpage.PageTest):
    def choice_names(self, selector):
        return self.driver.execute_script(f"""
            return [...document.querySelectorAll("{selector}")].map(
                (e) => [e.value, (e.labels?.[0] ?? e).textContent.trim()]);""")

    def test_the_windows_choices(self):
        self.open()
        self.assertEqual(self.driver.title, "Quillmere")
        for selector, names in (("input[name=size]", SIZES), ("#alignment option", ALIGNMENTS),
                                ("#power-center option", POWER_CENTERS),
                                ("input[name=mix]", MIXES)):
            with self.subTest(selector=selector):
                self.assertEqual(self.choice_names(selector),
                                 [[str(code), name] for code, name in enumerate(names)])
        self.assertEqual(self.driver.find_element(By.ID, "population").get_attribute("value"), "0")
        self.assertEqual(self.driver.find_element(By.ID, "population-hint").text, "0 = Random")
        # As in the window, Enter at once makes a profile.
        self.assertEqual(self.driver.execute_script(DESCRIBE), "generate")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        webpage.wait_until(self.driver, "document.querySelectorAll('#history li').length == 1")

    def test_labels_groups_and_focus(self):
        self.open("?seed=1&n=1")
        unlabelled = self.driver.execute_script("""
            return [...document.querySelectorAll('input, select, button')].filter((e) =>
                !(e.labels?.length || e.getAttribute('aria-label') || e.textContent.trim()))
                .map((e) => e.outerHTML);""")
        self.assertEqual(unlabelled, [])
        self.assertEqual(self.driver.execute_script("""
            return [...document.querySelectorAll('input[type=radio]')].every((e) =>
                e.closest('fieldset')?.querySelector('legend'));"""), True)

        # Tab from the top of the page, as after a click on its title.
        self.driver.find_element(By.TAG_NAME, "h1").click()
        order = []
        for _ in range(11):  # the Copy menu's own summary last
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            order.append(self.driver.execute_script(DESCRIBE))
        # The way to the kept towns first, as the top of the page has it.
        self.assertEqual(order, ["kept-count", "size=0", "population", "alignment", "power-center",
                                 "mix=0", "explain", "generate", "link", "keep", "copy-label"])
        # Focus shows.
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        outline = self.driver.execute_script("""
            const style = getComputedStyle(document.activeElement);
            return [style.outlineStyle, parseFloat(style.outlineWidth)];""")
        self.assertNotEqual(outline[0], "none")
        self.assertGreaterEqual(outline[1], 2)

    def test_a_phone_needs_no_sideways_scrolling(self):
        webpage.set_viewport(self.driver, 360, 780)
        try:
            self.open("?seed=7&n=2&size=8&mix=3&align=9&power=4")
            webpage.unfold(self.driver)
            self.driver.find_element(By.ID, "explain").click()
            self.assertTrue(self.driver.find_element(By.ID, "rolls").is_displayed())
            self.assertLessEqual(self.driver.execute_script(
                "return document.documentElement.scrollWidth;"), 360)
        finally:
            webpage.set_viewport(self.driver, self.width, self.height)

    def test_dark_colours_follow_the_system(self):
        colours = {}
        for scheme in ("light", "dark"):
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": scheme}]})
            self.open()
            colours[scheme] = self.driver.execute_script("""
                const luminance = (c) => c.match(/\\d+/g).slice(0, 3).reduce((a, b) => a + +b, 0);
                const style = getComputedStyle(document.body);
                return [luminance(style.backgroundColor), luminance(style.color)];""")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.assertGreater(colours["light"][0], colours["light"][1])  # dark text on light
        self.assertLess(colours["dark"][0], colours["dark"][1])       # light text on dark


# Where the focused control is and whether any of it is under the sticky
# Generate bar; null for the bar's own button.
FOCUSED_BOX = """
    const e = document.activeElement;
    const bar = document.querySelector('.submit');
    if (e === document.body || bar.contains(e)) return null;
    const box = e.getBoundingClientRect();
    const barBox = bar.getBoundingClientRect();
    const under = box.bottom > barBox.top && box.top < barBox.bottom &&
                  box.right > barBox.left && box.left < barBox.right;
    const inSight = box.bottom > 0 && box.top < innerHeight;
    return [under, inSight, `${Math.round(box.top)}..${Math.round(box.bottom)}`,
            `${Math.round(barBox.top)}..${Math.round(barBox.bottom)}`];"""


class FocusTest(unittest.TestCase):
    """Tab through every control, with the Liberation fonts alone and with a
    wide font in their place, on a phone, a tablet and a desktop: each
    control that gets the focus comes into sight clear of the Generate bar
    (WCAG 2.4.11)."""

    def setUp(self):
        self.server = webpage.SiteServer()
        self.addCleanup(self.server.stop)

    @staticmethod
    def describe(driver):
        return driver.execute_script(DESCRIBE) or driver.execute_script("""
            const e = document.activeElement;
            return `${e.localName} ${e.textContent.trim().slice(0, 30)}`;""")

    def visit_every_control(self, driver):
        """Tabs from the top to the end of the page, through each radio button
        of a group with the arrow keys; yields each focused control."""
        driver.find_element(By.TAG_NAME, "h1").click()
        seen = set()
        for _ in range(300):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            name = self.describe(driver)
            if driver.execute_script("return document.activeElement === document.body;") or name in seen:
                return
            seen.add(name)
            yield name
            group = driver.execute_script("""
                const e = document.activeElement;
                return e.type === 'radio' ? document.getElementsByName(e.name).length : 0;""")
            for _ in range(group - 1):
                ActionChains(driver).send_keys(Keys.ARROW_DOWN).perform()
                yield self.describe(driver)
        self.fail("the focus never left the page")

    def test_no_focused_control_is_under_the_generate_bar(self):
        for fonts in webpage.FONT_SETS:
            driver = webpage.start_browser(fonts=fonts)
            self.addCleanup(driver.quit)
            for width in (360, 800, 1280):
                with self.subTest(fonts=fonts, width=width):
                    webpage.set_viewport(driver, width, 700)
                    webpage.open_page(driver, self.server.url)
                    # A profile with its dice, kept: every control the page has.
                    driver.find_element(By.ID, "explain").click()
                    webpage.press(driver)
                    driver.find_element(By.ID, "keep").click()
                    webpage.wait_until(driver, "document.querySelector('#kept-list li')")
                    covered = []
                    for name in self.visit_every_control(driver):
                        box = driver.execute_script(FOCUSED_BOX)
                        if box and (box[0] or not box[1]):
                            covered.append((name, *box))
                    self.assertEqual(covered, [], "(control, under the bar, in sight, its box, the bar's)")


if __name__ == "__main__":
    unittest.main()
