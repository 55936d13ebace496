"""Nothing on the page moves while it loads: the choices are in the page as
it is served and what fills in later has its room kept. On a phone a line of
the profile breaks only between its entries, and every control is a
finger's target."""
import html.parser
import unittest
import urllib.request

from selenium.webdriver.common.by import By

import keptpage
import webpage
from test_page import ALIGNMENTS, MIXES, POWER_CENTERS, SIZES

LINK = "?seed=7&n=2&size=8&mix=3&align=9&power=4"

# The layout shifts of the page since it opened, as Lighthouse adds them up
# (a shift right after the user's input does not count).
LAYOUT_SHIFT = """
const done = arguments[arguments.length - 1];
let total = 0;
new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
        total += entry.hadRecentInput ? 0 : entry.value;
    }
}).observe({ type: 'layout-shift', buffered: true });
setTimeout(() => done(total), 500);
"""

# Each entry of each line of the profile ("Barbarian: 1 level-13;", "2
# level-6;") and the tops of the line boxes it is drawn on.
ENTRY_LINES = """
const profile = document.getElementById('profile');
const walker = document.createTreeWalker(profile, NodeFilter.SHOW_TEXT);
const nodes = [];
let text = '';
for (let node; (node = walker.nextNode());) {
    nodes.push([node, text.length]);
    text += node.data;
}
const at = (offset) => {
    const [node, start] = nodes.findLast(([, s]) => s <= offset);
    return [node, offset - start];
};
const entries = [];
for (const match of text.matchAll(/[^;\\s](?:[^;\\n]*[^;\\s])?;?/g)) {
    const range = document.createRange();
    range.setStart(...at(match.index));
    range.setEnd(...at(match.index + match[0].length - 1));
    range.setEnd(range.endContainer, range.endOffset + 1);
    const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
    entries.push([match[0].trim(), tops.size]);
}
return [entries, profile.getClientRects()[0].height];
"""


# Each control of the choices whose visible part, clipped by the box that
# scrolls it, meets the Generate Town bar.
BEHIND_THE_BAR = """
const bar = document.querySelector('.submit').getBoundingClientRect();
const behind = [];
for (const control of document.querySelectorAll('#choices label, #choices legend, #choices select')) {
    let box = control.getBoundingClientRect();
    for (let up = control.parentElement; up && up !== document.body; up = up.parentElement) {
        if (getComputedStyle(up).overflowY !== 'visible') {
            const clip = up.getBoundingClientRect();
            box = { top: Math.max(box.top, clip.top), bottom: Math.min(box.bottom, clip.bottom) };
        }
    }
    if (box.bottom > box.top && box.bottom > bar.top + 1 && box.top < bar.bottom - 1) {
        behind.push(control.textContent.trim().slice(0, 30));
    }
}
return behind;
"""


class _Controls(html.parser.HTMLParser):
    """The choices' names in the served page: radio buttons and the items of
    named lists."""

    def __init__(self):
        super().__init__()
        self.names = {}
        self._current = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "input" and attrs.get("type") == "radio":
            self._current = attrs["name"]
        elif tag == "select":
            self._select = attrs.get("name")  # a choice's; the kept towns' sort has none
        elif tag == "option":
            self._current = self._select

    def handle_data(self, data):
        if self._current:
            self.names.setdefault(self._current, []).append(data.strip())
            self._current = None


class LayoutTest(webpage.PageTest):
    def tearDown(self):
        webpage.set_viewport(self.driver, self.width, self.height)

    def test_the_choices_are_in_the_page_as_served(self):
        with urllib.request.urlopen(self.server.url) as response:
            parser = _Controls()
            parser.feed(response.read().decode())
        self.assertEqual(parser.names, {"size": SIZES, "align": ALIGNMENTS,
                                        "power": POWER_CENTERS, "mix": MIXES})

    def test_nothing_moves_while_the_page_loads(self):
        for width, height in ((360, 780), (1280, 900)):
            for query in ("", LINK):
                with self.subTest(width=width, query=query):
                    webpage.set_viewport(self.driver, width, height)
                    self.driver.get("about:blank")
                    self.open(query)
                    self.assertLessEqual(self.driver.execute_async_script(LAYOUT_SHIFT), 0.02)

    def test_a_phone_breaks_lines_only_between_entries(self):
        webpage.set_viewport(self.driver, 360, 780)
        self.open(LINK)
        # What is copied or printed is the engine's text, byte for byte.
        self.assertEqual(webpage.profile_text(self.driver),
                         webpage.cli_profiles(7, 2, size=8, mix=3, alignment=9, power=4)[-1])
        entries, height = self.driver.execute_script(ENTRY_LINES)
        self.assertGreater(len(entries), 50)
        self.assertEqual([entry for entry, lines in entries if lines != 1], [])
        # The long lines did wrap: more line boxes than lines of text.
        lines = webpage.profile_text(self.driver).count("\n") + 1
        self.assertGreater(height, lines * 16 * 1.5)

    def test_every_control_is_a_fingers_target(self):
        # At least 24 by 24 CSS pixels, every control of every part shown.
        for width, height in ((360, 780), (1280, 900)):
            with self.subTest(width=width):
                webpage.set_viewport(self.driver, width, height)
                self.open("?seed=1&n=1")
                self.driver.find_element(By.ID, "keep").click()
                self.driver.execute_script("""
                    document.getElementById('choices-fold').open = true;
                    document.querySelectorAll('#actions details').forEach((menu) => { menu.open = true; });""")
                small = self.driver.execute_script("""
                    return [...document.querySelectorAll('input, select, button, summary, a, textarea')]
                        .filter((e) => e.checkVisibility())
                        .map((e) => [e.outerHTML.slice(0, 60), e.getBoundingClientRect()])
                        .filter(([, r]) => r.width < 24 || r.height < 24)
                        .map(([e, r]) => `${e} ${r.width}x${r.height}`);""")
                self.assertEqual(small, [])
                self.driver.execute_script("localStorage.clear();")

    def test_nothing_sits_behind_the_generate_bar(self):
        for width, height in ((1280, 900), (1280, 720)):
            with self.subTest(height=height):
                webpage.set_viewport(self.driver, width, height)
                self.open()
                # The part of each choice's control that shows, clipped by
                # what scrolls it, never meets the bar.
                self.assertEqual(self.driver.execute_script(BEHIND_THE_BAR), [])
                # The button itself is on the screen as the page opens.
                self.assertTrue(self.driver.execute_script("""
                    const bar = document.getElementById('generate').getBoundingClientRect();
                    return bar.top >= 0 && bar.bottom <= innerHeight;"""))

    def test_a_phone_shows_four_kept_towns_and_a_pressed_profile_on_one_screen(self):
        webpage.set_viewport(self.driver, 360, 740)
        self.open()
        keptpage.store_towns(self.driver, 6, notes="Some notes")
        self.open()
        rows = self.driver.execute_script("""
            return [...document.querySelectorAll('#kept-list > li')].slice(0, 4)
                .map((row) => row.getBoundingClientRect());""")
        self.assertLessEqual(rows[3]["bottom"] - rows[0]["top"], 740)
        # A press: the profile's first lines come on the first screen, after
        # Keep and one Copy and one Download control.
        self.driver.find_element(By.ID, "generate").click()
        webpage.wait_until(self.driver, "document.getElementById('profile').textContent")
        top, line = self.driver.execute_script("""
            const profile = document.getElementById('profile');
            return [profile.getBoundingClientRect().top, parseFloat(getComputedStyle(profile).lineHeight)];""")
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(top + 4 * line, 740)
        self.assertEqual(self.driver.execute_script("""
            return [...document.querySelectorAll('#actions button, #actions summary')]
                .filter((e) => e.checkVisibility()).map((e) => e.textContent);"""),
            ["Keep", "Copy", "Download"])
        self.driver.execute_script("localStorage.clear();")

if __name__ == "__main__":
    unittest.main()
