#!/usr/bin/python3
"""Screenshots of the page: the ones the README and docs/ show, a link opened at 1280
and at 360 pixels wide (docs/web-1280.png, docs/web-360.png), the kept towns
on a phone (docs/web-kept-360.png), the picture of a metropolis in the page's
readable view (docs/picture.png) and the same profile's printable HTML page
from quillmere-cli (docs/html-page.png, which needs QUILLMERE_CLI, by default
the web build's native one); and with
--review, the set to look at after a change: both widths, light and dark,
before and after a Metropolis profile (the widest roster), and the print
layout.

    QUILLMERE_SITE=build/web/site tests/web/screenshots.py [OUTPUT_DIR]   (default docs)
    QUILLMERE_SITE=build/web/site tests/web/screenshots.py --review OUTPUT_DIR
"""
import os
import sys
import tempfile
from pathlib import Path

import webpage


def full_page(driver, path):
    """The whole page as the reader scrolls through it, a screen at a time."""
    height, screen = driver.execute_script(
        "return [document.documentElement.scrollHeight, innerHeight];")
    for number, top in enumerate(range(0, height, screen), start=1):
        driver.execute_script("scrollTo(0, arguments[0]);", top)
        driver.save_screenshot(str(path.with_name(f"{path.stem}-{number}.png")))
    driver.execute_script("scrollTo(0, 0);")


README_LINK = "?seed=1712345678&n=3&size=4&pop=0&align=1&power=0&mix=2"


METROPOLIS = ["--seed", "7", "--count", "2", "--size", "metropolis", "--mix", "integrated"]
METROPOLIS_LINK = "?seed=7&n=2&size=8&pop=0&align=0&power=0&mix=3"


def readme_shots(server, out):
    """The page as a link opens it, on a laptop and on a phone; its picture
    of a metropolis; that metropolis's HTML page."""
    for width, height in ((1280, 900), (360, 780)):
        driver = webpage.start_browser(width, height)
        try:
            webpage.open_page(driver, server.url + README_LINK)
            driver.save_screenshot(str(out / f"web-{width}.png"))
        finally:
            driver.quit()

    driver = webpage.start_browser(1280, 900)
    try:
        webpage.open_page(driver, server.url + METROPOLIS_LINK)
        driver.execute_script("document.getElementById('picture').scrollIntoView();")
        webpage.wait_until(driver, "document.querySelector('#picture svg')")
        driver.find_element(webpage.By.CSS_SELECTOR, "#picture svg").screenshot(
            str(out / "picture.png"))

        with tempfile.TemporaryDirectory() as folder:
            webpage.cli(*METROPOLIS, "--format", "html", "--output-dir", folder)
            driver.get((Path(folder) / "quillmere-7-2.html").resolve().as_uri())
            webpage.set_viewport(driver, 900, 900)
            height = driver.execute_script("return document.documentElement.scrollHeight;")
            webpage.set_viewport(driver, 900, height)
            driver.save_screenshot(str(out / "html-page.png"))
    finally:
        driver.quit()


# A game master's towns, as the kept towns' screenshot shows them.
KEPT = [
    ("Brackenford", "The party arrives at dusk.\nThe inn is full; the stables are not.", 7, 2, 5),
    ("Dunmere", "Toll bridge. The reeve owes the guild 40 gp.", 2024, 1, 8),
    ("Harrowgate", "Wolves in the hills since the thaw.", 5, 3, 3),
    ("Eastwatch", "", 11, 1, 2),
    ("Old Brackenmoor", "Where the bridge was.", 12, 3, 4),
]


def kept_shot(server, out):
    """The kept towns on a phone: searched, one removed with its Undo, and a
    box whose text the browser's full storage did not take."""
    driver = webpage.start_browser(360, 780)
    try:
        webpage.open_page(driver, server.url)
        driver.execute_script("""
            localStorage.clear();
            arguments[0].forEach(([name, notes, seed, n, size], i) => localStorage.setItem(
                `quillmere.kept.shot${i}`, JSON.stringify({ version: 1, name, notes, kept: 1700000000000 + i,
                    link: { seed, n, size, pop: 0, align: 0, power: 0, mix: 0 } })));""", KEPT)
        webpage.open_page(driver, server.url)
        driver.execute_script("""
            document.getElementById('kept-count').click();
            const search = document.getElementById('kept-search');
            search.value = 'brack';
            search.dispatchEvent(new Event('input'));
            document.querySelectorAll('#kept-list .town-remove')[1].click();
            Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
            const notes = document.querySelector('#kept-list textarea');
            notes.value += ' The miller knows.';
            notes.dispatchEvent(new Event('input'));
            document.getElementById('kept-title').scrollIntoView();""")
        driver.save_screenshot(str(out / "web-kept-360.png"))
    finally:
        driver.quit()


def review_shots(server, out):
    for width, height in ((1280, 900), (360, 780)):
        for scheme in ("light", "dark"):
            driver = webpage.start_browser(width, height)
            try:
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                webpage.open_page(driver, server.url)
                full_page(driver, out / f"{width}-{scheme}-start.png")
                webpage.open_page(driver, server.url + "?seed=7&n=2&size=8&mix=3&align=9&power=4")
                driver.execute_script("document.getElementById('explain').click();")
                full_page(driver, out / f"{width}-{scheme}-metropolis.png")
                if scheme == "light":
                    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                    driver.save_screenshot(str(out / f"{width}-print.png"))
            finally:
                driver.quit()


def main():
    os.environ.setdefault("QUILLMERE_CLI", "build/web/native/cli/quillmere-cli")
    webpage.CLI = os.environ["QUILLMERE_CLI"]
    review = sys.argv[1:2] == ["--review"]
    args = sys.argv[2:] if review else sys.argv[1:]
    out = Path(args[0] if args else "docs")
    out.mkdir(parents=True, exist_ok=True)
    server = webpage.SiteServer()
    try:
        if review:
            review_shots(server, out)
        else:
            readme_shots(server, out)
            kept_shot(server, out)
    finally:
        server.stop()
    print(f"Screenshots in {out}/")


if __name__ == "__main__":
    main()
