"""What the web tests share: the built site served from 127.0.0.1, Debian's
headless Chromium driven through chromedriver, and quillmere-cli to compare
the page with.

The tests read two environment variables, which CTest sets:
    QUILLMERE_SITE  the folder the web build made (index.html and the rest)
    QUILLMERE_CLI   a native quillmere-cli built from the same sources
"""
import functools
import http.server
import json
import os
import subprocess
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.webelement import WebElement

# Debian's own browser and driver; nothing is ever downloaded.
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# The fonts a minimal Debian has (fonts-liberation), which the tests can give
# Chromium alone in place of the system's.
LIBERATION = "/usr/share/fonts/truetype/liberation"
# Font sets for start_browser, as fontconfig rules: the Liberation fonts
# alone ("minimal"), and the same with every face asked for replaced by
# Liberation Mono ("wide"), as in a browser that falls back to a wide font.
FONT_SETS = {
    "minimal": "",
    "wide": """<match target="pattern">
    <edit name="family" mode="prepend_first" binding="strong"><string>Liberation Mono</string></edit>
  </match>""",
}

SITE = os.environ.get("QUILLMERE_SITE", "")
CLI = os.environ.get("QUILLMERE_CLI", "")

# The address the command line's documents link to: its build's default.
CLI_SITE = "https://example.org/quillmere/"

# The format table, read through the engine the page itself loads.
FORMAT_TABLE = """
const done = arguments[arguments.length - 1];
import('./quillmere.js').then((module) => module.default()).then(
    (engine) => done(engine.formatTable()), (error) => done(String(error)));
"""


class SiteServer:
    """The site on 127.0.0.1 at a free port, served from a thread, as any
    static host would serve it. `requests` lists each answer as (path,
    status)."""

    def __init__(self, site=SITE):
        handler = functools.partial(_QuietHandler, directory=site)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.requests = self.requests = []
        self._server.stopped = False
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        # The browser may hold a connection opened in advance, which a thread
        # of the server has already taken: the handler drops its request.
        self._server.stopped = True
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def parse_request(self):
        if self.server.stopped:
            self.close_connection = True
            return False  # no answer at all, as from a server that is gone
        return super().parse_request()

    def log_request(self, code="-", size="-"):
        self.server.requests.append((self.path, int(code)))

    def log_message(self, *args):
        pass


class Control(WebElement):
    """An element clicked as a person clicks it: scrolled into sight first,
    as far as the page's scroll padding says (clear of the sticky Generate
    bar), then a real click at its middle. WebDriver itself scrolls only what
    is out of the window, so a control under the bar would not get the click."""

    def click(self):
        self.parent.execute_script(
            "arguments[0].scrollIntoView({block: 'nearest', inline: 'nearest'});", self)
        super().click()


def _fontconfig(folder, fonts):
    """A fontconfig file in `folder` that gives Chromium the font set `fonts`
    with the system's own rules; returns its path."""
    if not os.path.isdir(LIBERATION):
        raise RuntimeError(f"{LIBERATION} is missing: install fonts-liberation")
    path = os.path.join(folder, "fonts.conf")
    with open(path, "w", encoding="utf-8") as file:
        file.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{LIBERATION}</dir>
  <cachedir>{folder}/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  {FONT_SETS[fonts]}
</fontconfig>
""")
    return path


def start_browser(width=1280, height=900, downloads=None, profile=None, fonts=None):
    """Headless Chromium with its viewport width x height, and a fresh
    profile folder unless given one (a TemporaryDirectory) to start again
    with, as after closing the browser. `fonts` names one of FONT_SETS to
    use in place of the system's fonts."""
    profile = profile or tempfile.TemporaryDirectory(prefix="quillmere-chromium-")
    env = dict(os.environ)
    if fonts:
        env["FONTCONFIG_FILE"] = _fontconfig(profile.name, fonts)
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--user-data-dir={profile.name}",
                 f"--window-size={width},{height}"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER, env=env),
                              options=options)
    driver.profile_dir = profile  # removed with the driver
    driver._web_element_cls = Control  # every element found is clicked as a person clicks
    set_viewport(driver, width, height)
    if downloads:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": downloads})
    return driver


def set_viewport(driver, width, height):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})


def fix_clock(driver, seconds):
    """Makes the clock read `seconds` since 1970 (and a bit) in every page
    opened next, so that the page seeds its dice with that number. Returns
    what unfix_clock needs."""
    return driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": f"Date.now = () => {int(seconds) * 1000} + 999;"})["identifier"]


def unfix_clock(driver, identifier):
    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})


def wait_until(driver, script, timeout=10, *args):
    """Waits until the JavaScript expression `script` is truthy; returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = driver.execute_script(f"return {script};", *args)
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for: {script}")
        time.sleep(0.05)


# The page can generate, and has read and drawn its kept towns (which it
# does once the first profile is painted).
PAGE_READY = ("!document.getElementById('generate').disabled"
              " && !document.querySelector('#kept-count.pending')")


def open_page(driver, url, new_visit=True):
    """Opens the page and waits until it can generate. The list of profiles
    made lasts as long as the tab; a new visit starts it empty."""
    if new_visit:
        driver.execute_script("""
            try {
                if (location.origin === new URL(arguments[0]).origin) {
                    sessionStorage.clear();
                    // Again after the page's own last write as it goes.
                    addEventListener('pagehide', () => sessionStorage.clear());
                }
            } catch { /* not a page of the site: nothing of it is stored here */ }""", url)
    driver.get(url)
    wait_until(driver, PAGE_READY)


def profile_text(driver):
    return driver.execute_script("return document.getElementById('profile').textContent;")


def made_count(driver):
    return driver.execute_script("return document.querySelectorAll('#history li').length;")


def choose(driver, size=0, alignment=0, power=0, mix=0, population="0"):
    """Sets the five choices the way a user does: buttons, lists, the box."""
    driver.find_element(By.CSS_SELECTOR, f"input[name=size][value='{size}']").click()
    driver.find_element(By.CSS_SELECTOR, f"#alignment option[value='{alignment}']").click()
    driver.find_element(By.CSS_SELECTOR, f"#power-center option[value='{power}']").click()
    driver.find_element(By.CSS_SELECTOR, f"input[name=mix][value='{mix}']").click()
    box = driver.find_element(By.ID, "population")
    box.clear()
    box.send_keys(population)


def unfold(driver):
    """Opens the choices a link's profile folded on a phone, as a tap does."""
    if driver.find_element(By.ID, "choices-fold").get_attribute("open") is None:
        driver.find_element(By.ID, "choices-summary").click()


def press(driver):
    before = made_count(driver)
    driver.find_element(By.ID, "generate").click()
    return wait_until(driver, f"document.querySelectorAll('#history li').length > {before}")


def _argv(args):
    return [CLI, *map(str, args)]


def _check(args, returncode, stderr):
    if returncode != 0:
        raise AssertionError(f"quillmere-cli {args} failed: {stderr.decode()}")


def cli(*args, check=True):
    """The finished run of quillmere-cli with these arguments."""
    result = subprocess.run(_argv(args), capture_output=True, check=False)
    if check:
        _check(args, result.returncode, result.stderr)
    return result


def choice_args(size=0, alignment=0, power=0, mix=0, population=0):
    return ["--size", size, "--alignment", alignment, "--power-center", power, "--mix", mix,
            "--population", population]


def _run_args(seed, count, choices):
    """`quillmere-cli --seed S --count N` with these choices, as JSON Lines."""
    return ["--seed", seed, "--count", count, *choice_args(**choices), "--format", "json"]


def _page_text(json_line):
    """A profile's text as the page shows it: with LF line breaks."""
    return json.loads(json_line)["text"].replace("\r\n", "\n")


def cli_profiles(seed, count, **choices):
    """Every profile of `quillmere-cli --seed S --count N` as the page shows it."""
    out = cli(*_run_args(seed, count, choices))
    return [_page_text(line) for line in out.stdout.splitlines()]


def cli_last_profile(seed, count, **choices):
    """The last profile of a long run, read as it streams by."""
    args = _run_args(seed, count, choices)
    last = b""
    with subprocess.Popen(_argv(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE) as run:
        for line in run.stdout:
            last = line
        stderr = run.stderr.read()  # a sentence at most
    _check(args, run.returncode, stderr)
    return _page_text(last)


class PageTest(unittest.TestCase):
    """One server and one browser for every test of a class."""

    width = 1280
    height = 900

    @classmethod
    def setUpClass(cls):
        if not (SITE and CLI):
            raise RuntimeError("set QUILLMERE_SITE and QUILLMERE_CLI (CTest does)")
        cls.server = SiteServer()
        cls.downloads = tempfile.TemporaryDirectory(prefix="quillmere-downloads-")
        cls.driver = start_browser(cls.width, cls.height, downloads=cls.downloads.name)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        cls.downloads.cleanup()

    def open(self, query=""):
        open_page(self.driver, self.server.url + query)

    def open_at(self, seconds):
        """Opens the page with the clock at `seconds`, which seeds its dice."""
        clock = fix_clock(self.driver, seconds)
        try:
            self.open()
        finally:
            unfix_clock(self.driver, clock)
