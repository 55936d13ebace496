#!/usr/bin/python3
"""Screenshots of the page to look at after a change: 1280 and 360 pixels
wide, light and dark, before and after a Metropolis profile (the widest
roster), and the print layout.

    QUILLMERE_SITE=build/web/site tests/web/screenshots.py OUTPUT_DIR
"""
import sys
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


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "screenshots")
    out.mkdir(parents=True, exist_ok=True)
    server = webpage.SiteServer()
    try:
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
    finally:
        server.stop()
    print(f"Screenshots in {out}/")


if __name__ == "__main__":
    main()
