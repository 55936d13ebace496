"""Kept towns as a working set: reached from the top of the page and back,
searched by name and notes, sorted by the date kept, the name or the size,
usable with a thousand towns; Import a real button; and a phone showing the
profile once, with nothing scrolling sideways."""
import json
import unittest

from selenium.webdriver.common.by import By

import webpage
from keptpage import TOWN_A, TOWN_B, KeptPageTest, kept_list, notice, store_towns

SHOWN = """return [...document.querySelectorAll('#kept-list li')].filter((li) => !li.hidden)
    .map((li) => li.querySelector('a').textContent);"""

SIZES = ["Thorp", "Hamlet", "Village", "Small Town", "Large Town", "Small City", "Large City",
         "Metropolis"]


class KeptListTest(KeptPageTest):
    def tearDown(self):
        webpage.set_viewport(self.driver, self.width, self.height)

    def in_view(self, element_id):
        return self.driver.execute_script("""
            const box = document.getElementById(arguments[0]).getBoundingClientRect();
            return box.top >= 0 && box.top < innerHeight;""", element_id)

    def test_kept_towns_are_reached_from_the_top_of_the_page_and_back(self):
        self.keep(TOWN_A[0])
        self.keep(TOWN_B[0])
        jump = self.driver.find_element(By.ID, "kept-count")
        self.assertEqual(jump.text, "Kept towns (2)")
        jump.click()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "kept-title")
        self.assertTrue(self.in_view("kept-title"))
        self.driver.find_element(By.ID, "kept-back").click()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "result-title")
        self.assertTrue(self.in_view("result-title"))

        # Import is a button, which asks for the file.
        self.driver.execute_script(
            "document.getElementById('import').click = () => { window.picking = true; };")
        self.driver.find_element(By.ID, "import-button").click()
        self.assertTrue(self.driver.execute_script("return window.picking;"))

    def test_search_by_name_and_notes_and_sort_by_date_name_and_size(self):
        store_towns(self.driver, 24)
        self.reload()
        search = self.driver.find_element(By.ID, "kept-search")
        search.send_keys("HARBOUR")
        self.assertEqual(self.driver.execute_script(SHOWN), ["Town 0", "Town 7", "Town 14", "Town 21"])
        self.assertEqual(self.driver.find_element(By.ID, "kept-shown").text,
                         "4 towns match “HARBOUR”.")
        search.clear()
        search.send_keys("town 2")
        self.assertEqual(self.driver.execute_script(SHOWN),
                         ["Town 2", "Town 20", "Town 21", "Town 22", "Town 23"])
        search.clear()
        self.driver.execute_script("document.getElementById('kept-search').dispatchEvent(new Event('input'));")
        self.assertEqual(len(self.driver.execute_script(SHOWN)), 24)

        sort = self.driver.find_element(By.ID, "kept-sort")
        sort.find_element(By.CSS_SELECTOR, "option[value=name]").click()
        names = self.driver.execute_script(SHOWN)
        self.assertEqual(names[:4], ["Town 0", "Town 1", "Town 2", "Town 3"])
        self.assertEqual(names[9:12], ["Town 9", "Town 10", "Town 11"])
        sort.find_element(By.CSS_SELECTOR, "option[value=size]").click()
        sizes = self.driver.execute_script("""return [...document.querySelectorAll('#kept-list .town-what')]
            .map((what) => what.textContent.split(',')[0]);""")
        self.assertEqual(sizes, sorted(sizes, key=SIZES.index))
        self.assertEqual(sizes[:3], ["Thorp"] * 3)
        sort.find_element(By.CSS_SELECTOR, "option[value=kept]").click()
        self.assertEqual(self.driver.execute_script(SHOWN)[:3], ["Town 0", "Town 1", "Town 2"])

    def test_sorting_is_total_on_ties_and_says_when_it_fails(self):
        # Equal names, equal sizes and populations, equal dates kept: each
        # order puts them one way, whatever the storage's order.
        self.driver.execute_script("""
            const rows = [['t3', 'Ashford', 7], ['t1', 'Ashford', 7], ['t2', 'Brook', 7],
                ['t4', 'Ashford', 8], ['t0', 'Brook', 8]];
            for (const [id, name, seed] of rows) {
                localStorage.setItem(`quillmere.kept.${id}`, JSON.stringify({
                    version: 1, name, notes: '', kept: 1700000000000,
                    link: { seed, n: 1, size: 3, pop: 0, align: 0, power: 0, mix: 0 } }));
            }""")
        self.reload()
        ids = """return [...document.querySelectorAll('#kept-list li a')].map((open) =>
            `${new URL(open.href).searchParams.get('seed')} ${open.textContent}`);"""
        sort = self.driver.find_element(By.ID, "kept-sort")
        by_kept = self.driver.execute_script(ids)
        sort.find_element(By.CSS_SELECTOR, "option[value=name]").click()
        by_name = self.driver.execute_script(ids)
        self.assertEqual([row.split(" ", 1)[1] for row in by_name],
                         ["Ashford", "Ashford", "Ashford", "Brook", "Brook"])
        sort.find_element(By.CSS_SELECTOR, "option[value=size]").click()
        by_size = self.driver.execute_script(ids)
        self.assertNotEqual(by_size, by_name)
        sort.find_element(By.CSS_SELECTOR, "option[value=kept]").click()
        self.assertEqual(self.driver.execute_script(ids), by_kept)
        # The same towns stored in another order list the same.
        self.driver.execute_script("""
            const entries = Object.keys(localStorage).filter((key) => key.startsWith('quillmere.kept.'))
                .map((key) => [key, localStorage[key]]);
            localStorage.clear();
            for (const [key, value] of entries.reverse()) { localStorage.setItem(key, value); }""")
        self.reload()
        sort = self.driver.find_element(By.ID, "kept-sort")
        sort.find_element(By.CSS_SELECTOR, "option[value=name]").click()
        self.assertEqual(self.driver.execute_script(ids), by_name)
        self.assertEqual(notice(self.driver), "")

        # A fault while listing is said on the list.
        self.driver.execute_script("""
            const sort = document.getElementById('kept-sort');
            sort.append(new Option('Broken', 'broken'));
            sort.value = 'broken';
            sort.dispatchEvent(new Event('change'));""")
        self.assertIn("could not be listed", notice(self.driver))

    def test_a_thousand_kept_towns(self):
        store_towns(self.driver, 1000)
        self.reload()
        # The first profile is on the page before the towns are read.
        self.open("?seed=1&n=1")
        self.assertTrue(self.driver.execute_script("""
            const [profile] = performance.getEntriesByName('quillmere-first-profile');
            const [read] = performance.getEntriesByName('quillmere-kept-start');
            return profile.startTime < read.startTime;"""))
        self.reload()
        self.assertEqual(self.driver.find_element(By.ID, "kept-count").text, "Kept towns (1000)")
        # A hundred rows at a time; the search finds any.
        self.assertEqual(len(kept_list(self.driver)), 100)
        more = self.driver.find_element(By.ID, "kept-more")
        self.assertEqual(more.text, "Show 100 more (900 not shown)")
        more.click()
        self.assertEqual(self.driver.execute_script(SHOWN)[195:], [f"Town {i}" for i in range(195, 200)])
        self.driver.find_element(By.ID, "kept-search").send_keys("Town 999")
        self.assertEqual(self.driver.execute_script(SHOWN), ["Town 999"])
        self.driver.find_element(By.ID, "export-json").click()
        towns = json.loads(self.downloaded("quillmere-kept-towns.json"))["towns"]
        self.assertEqual([town["name"] for town in towns], [f"Town {i}" for i in range(1000)])

    def test_a_phone_shows_the_profile_once_and_nothing_scrolls_sideways(self):
        webpage.set_viewport(self.driver, 360, 780)
        store_towns(self.driver, 30, notes="A long note without a space " * 3)
        # A Metropolis: the widest roster.
        self.open("?seed=7&n=2&size=8&mix=3&align=9&power=4")
        self.driver.find_element(By.ID, "keep").click()
        self.assertEqual(self.driver.execute_script("""return ['profile', 'readable', 'kept-town']
            .map((id) => document.getElementById(id).checkVisibility());"""), [True, False, True])
        self.assertEqual(self.driver.execute_script(
            "return document.documentElement.scrollWidth - innerWidth;"), 0)
        # A wide screen has room for both.
        webpage.set_viewport(self.driver, 1280, 900)
        self.assertTrue(self.driver.execute_script(
            "return document.getElementById('readable').checkVisibility();"))


if __name__ == "__main__":
    unittest.main()
