#!/usr/bin/python3
"""Measures the web edition in Debian's headless Chromium, the site served
from 127.0.0.1 with gzip as a static host serves it (Python's http.server
does not compress: the server here does, each text file gzip -9 once):

  size   every file of the site compressed (gzip -9, and brotli -q 11 when
         the brotli tool is installed), and the bytes a first visit actually
         transfers, the service worker's caching included;
  start  navigation to the first profile of a link on screen, cold (no
         cache, no service worker) and warm (a second visit), and for a link
         that replays the most presses a link may ask for;
  press  one press of Generate Town measured in the page: the click handler,
         the engine and the page brought up to date (style and layout), with
         the top of the page in view and with the readable view (and so the
         picture) in view, where its layout and paint are not skipped;
  kept   with 1,000 kept towns stored: reading them and drawing their list as
         the page opens, drawing it again in another order, each key typed in
         its search box (with style and layout), and the first profile;
  Lighthouse  performance, accessibility and layout shift, phone and desktop,
         when the web tests have installed Lighthouse (build/web/tests/web/npm).

Beside each time, in the same run, the same measure of a plain static page
of the same compressed size (its text already in the HTML, a press that
swaps it for another): on a busy machine the ratio holds when the times
do not. With --baseline, the same measures of another build of the page (the
page before a change, say) in the same run too.

    bench/run-web.py [--baseline SITE_DIR] [SITE_DIR] [RUNS]
        (defaults: build/web/site, 20)

It needs only the site (scripts/quickstart.sh web builds it) and Debian's
chromium, chromium-driver and python3-selenium.

Targets: size at most 100 KB, start at most 300 ms, press median at most 5 ms,
the kept towns' list drawn and a key typed in its search each at most 50 ms
with 1,000 towns, Lighthouse performance on a phone at least 95.
"""
import base64
import functools
import gzip
import html
import http.server
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
try:
    import keptpage  # noqa: E402  (the tests' kept towns)
    import webpage  # noqa: E402  (the tests' server and browser)
except ModuleNotFoundError as missing:
    raise SystemExit(f"{missing}: install chromium, chromium-driver and python3-selenium "
                     "(scripts/quickstart.sh test does).") from None

PRESSES = 1000
LINK = "?seed=1712345678&n=1&size=0&pop=0&align=0&power=0&mix=0"
LONGEST_LINK = "?seed=1712345678&n=10000&size=8&pop=0&align=0&power=0&mix=0"

# Time from navigation to the first profile: the page's own mark once the
# profile is in the document, and the browser's largest contentful paint of
# the profile text, which is when it is on screen.
FIRST_PROFILE = """
const done = arguments[arguments.length - 1];
new PerformanceObserver((list, observer) => {
    const paint = list.getEntries().find((entry) => entry.element?.id === 'profile');
    if (paint) {
        observer.disconnect();
        done([performance.getEntriesByName('quillmere-first-profile')[0].startTime, paint.startTime]);
    }
}).observe({ type: 'largest-contentful-paint', buffered: true });
"""

PRESS = """
const done = arguments[arguments.length - 1];
const button = document.getElementById('generate');
const times = [];
const presses = () => {
    for (let i = 0; i < arguments[0]; ++i) {
        const start = performance.now();
        button.click();
        document.body.offsetHeight;  // style and layout of what the press changed
        times.push(performance.now() - start);
    }
    done(times);
};
if (arguments[1]) {
    button.click();  // a profile to show, so that the readable view has a size
    document.getElementById(arguments[1]).scrollIntoView();
    // Two frames, so that the page has seen what is in view.
    requestAnimationFrame(() => requestAnimationFrame(presses));
} else {
    presses();
}
"""


KEPT = 1000
# What is typed into the kept towns' search box, a key at a time, and taken
# back again.
TYPED = ["town 12"[:i] for i in range(1, 8)] + ["town 12"[:i] for i in range(6, -1, -1)]

SEARCH = """
const done = arguments[arguments.length - 1];
const box = document.getElementById('kept-search');
const times = [];
for (const text of arguments[0]) {
    const start = performance.now();
    box.value = text;
    box.dispatchEvent(new Event('input'));
    document.body.offsetHeight;  // style and layout of what the key changed
    times.push(performance.now() - start);
}
done(times);
"""

SORT = """
const done = arguments[arguments.length - 1];
const sort = document.getElementById('kept-sort');
const times = [];
for (const order of ['name', 'size', 'kept']) {
    const start = performance.now();
    sort.value = order;
    sort.dispatchEvent(new Event('change'));
    document.body.offsetHeight;
    times.push(performance.now() - start);
}
done(times);
"""


def sizes(site):
    brotli = shutil.which("brotli")
    rows = []
    for path in sorted(site.iterdir()):
        data = path.read_bytes()
        compressed = len(gzip.compress(data, 9))
        squeezed = (len(subprocess.run([brotli, "-q", "11", "-c", str(path)], check=True,
                                       capture_output=True).stdout) if brotli else None)
        # A host sends a file as it is when compressing would not make it smaller.
        rows.append((path.name, len(data), min(compressed, len(data)),
                     min(squeezed, len(data)) if squeezed else None))
    return rows


def first_profile(driver, url, runs, cold):
    """Times to the first profile in the document and on screen, and the
    main thread's CPU time until then, which a busy machine inflates less."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": cold})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": cold})
    marks, paints, cpu = [], [], []
    for _ in range(runs):
        driver.get("about:blank")
        driver.execute_cdp_cmd("Performance.disable", {})
        driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "threadTicks"})
        driver.get(url)
        mark, paint = driver.execute_async_script(FIRST_PROFILE)
        metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        marks.append(mark)
        paints.append(paint)
        cpu.append(1000 * next(m["value"] for m in metrics if m["name"] == "TaskDuration"))
    return marks, paints, cpu


class GzipServer:
    """The site on 127.0.0.1 with gzip, as a static host serves it. `sent`
    counts the bytes of every answer's body."""

    def __init__(self, site):
        handler = functools.partial(_GzipHandler, directory=str(site))
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.compressed = {}
        self._server.sent = 0
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    @property
    def sent(self):
        return self._server.sent

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()


class _GzipHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = Path(self.translate_path(self.path))
        if path.is_dir():
            path = path / "index.html"
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "") and path.suffix != ".png"
        if not gzipped or not path.is_file():
            return super().send_head()
        cache = self.server.compressed
        if path not in cache:
            cache[path] = gzip.compress(path.read_bytes(), 9)
        body = cache[path]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(path.stat().st_mtime)))
        self.end_headers()
        self.server.sent += len(body)
        return _Body(body)

    def copyfile(self, source, outputfile):
        if not isinstance(source, _Body):
            self.server.sent += os.fstat(source.fileno()).st_size
        super().copyfile(source, outputfile)

    def log_message(self, *args):
        pass


class _Body:
    """A body already in memory, as send_head returns a file."""

    def __init__(self, data):
        self._data = data

    def read(self, size=-1):
        data, self._data = self._data, b""
        return data

    def close(self):
        pass


def static_page(folder, size, text, other):
    """A plain page whose compressed size is `size`: the profile `text` in
    its HTML, random filler that does not compress, and a press that swaps
    the text for `other`, as the page's own press shows a profile."""
    filler = base64.b64encode(random.Random(1).randbytes(size * 3 // 4)).decode()
    page = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Static</title></head>
<body><button id="generate" type="button">Generate</button>
<pre id="profile">{html.escape(text)}</pre>
<script>
const texts = [{json.dumps(text)}, {json.dumps(other)}];
let shown = 0;
document.getElementById('generate').addEventListener('click', () => {{
    shown = 1 - shown;
    document.getElementById('profile').textContent = texts[shown];
}});
performance.mark('quillmere-first-profile');
</script>
<!-- FILLER -->
</body></html>
"""
    cut = len(filler)
    while len(gzip.compress(page.replace("FILLER", filler[:cut]).encode(), 9)) > size:
        cut -= 500
    (folder / "index.html").write_text(page.replace("FILLER", filler[:cut]))


def lighthouse(url, desktop):
    """Lighthouse's scores for `url`, or None when it is not installed."""
    cli = Path("build/web/tests/web/npm/node_modules/lighthouse/cli/index.js")
    if not cli.exists():
        return None
    args = ["node", str(cli), url, "--output=json", "--output-path=stdout", "--quiet",
            "--only-categories=performance,accessibility",
            "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
    if desktop:
        args.append("--preset=desktop")
    run = subprocess.run(args, capture_output=True, check=True,
                         env={**os.environ, "CHROME_PATH": webpage.CHROMIUM})
    report = json.loads(run.stdout)
    return ({name: round(100 * category["score"]) for name, category in
             report["categories"].items()},
            report["audits"]["cumulative-layout-shift"]["numericValue"],
            report["audits"]["largest-contentful-paint"]["numericValue"])


def summary(values):
    ordered = sorted(values)
    return (f"median {statistics.median(ordered):7.2f} ms   "
            f"p95 {ordered[int(0.95 * (len(ordered) - 1))]:7.2f} ms   max {ordered[-1]:7.2f} ms")


def measure(driver, url, link, runs, label, readable=None):
    """Start cold and warm and one press, for the page at `url`; the medians.
    readable: the id of what shows the profile's readable view, to press
    with it in view too."""
    medians = {}
    for kind, cold in (("cold", True), ("warm", False)):
        marks, paints, cpu = first_profile(driver, url + link, runs, cold)
        print(f"{label} first profile, {kind}: in the document {summary(marks)}")
        print(f"{label} first profile, {kind}: painted        {summary(paints)}   (target 300)")
        print(f"{label} first profile, {kind}: main thread CPU {summary(cpu)}")
        medians[kind] = statistics.median(paints)
    for kind, target in (("press", None), ("press, readable view in view", readable)):
        if kind != "press" and not target:
            continue
        driver.get(url)
        webpage.wait_until(driver, "document.getElementById('generate') && "
                           "!document.getElementById('generate').disabled")
        times = driver.execute_async_script(PRESS, PRESSES, target)
        print(f"{label} one {kind}, {PRESSES} presses:  {summary(times)}   (target 5, median)")
        medians[kind] = statistics.median(times)
    return medians


def kept_towns(driver, url, runs, label="Quillmere"):
    """The list of 1,000 kept towns: drawn as the page opens, drawn again in
    another order, searched a key at a time; and the first profile. Returns
    the medians of the last three and the largest of the two before."""
    webpage.open_page(driver, url)
    keptpage.store_towns(driver, KEPT)
    # The first opening stores what each town's profile is, as the page
    # does once for towns kept without it.
    webpage.open_page(driver, url)
    read, drawn, orders, keys = [], [], [], []
    for _ in range(runs):
        webpage.open_page(driver, url)
        times = driver.execute_script("""
            const measure = (from, to) => performance.measure(from + to, from, to).duration;
            return [measure('quillmere-kept-start', 'quillmere-kept-read'),
                    measure('quillmere-kept-read', 'quillmere-kept-drawn')];""")
        read.append(times[0])
        drawn.append(times[1])
        orders += driver.execute_async_script(SORT)
        keys += driver.execute_async_script(SEARCH, TYPED)
    print(f"{label} {KEPT:,} kept towns, read from storage and checked:  {summary(read)}")
    print(f"{label} {KEPT:,} kept towns, their list drawn:               {summary(drawn)}   (target 50)")
    print(f"{label} {KEPT:,} kept towns, listed again in another order:  {summary(orders)}   (target 16)")
    print(f"{label} {KEPT:,} kept towns, a key typed in the search:       {summary(keys)}   (target 16)")
    # The first profile with the towns and with none, one run of each in
    # turn, so that a machine busy with other work slows both alike.
    stored = driver.execute_script("""return Object.fromEntries(Object.keys(localStorage)
        .map((key) => [key, localStorage.getItem(key)]));""")
    marks, paints, none = [], [], []
    for _ in range(runs):
        for towns in (stored, {}):
            webpage.open_page(driver, url)
            driver.execute_script("""localStorage.clear();
                for (const [key, value] of Object.entries(arguments[0])) { localStorage.setItem(key, value); }""",
                                  towns)
            mark, paint, _ = first_profile(driver, url + LINK, 1, False)
            (paints if towns else none).extend(paint)
            if towns:
                marks.extend(mark)
    print(f"{label} {KEPT:,} kept towns, first profile:  in the document {summary(marks)}")
    print(f"{label} {KEPT:,} kept towns, first profile:  painted        {summary(paints)}   (target 300)")
    print(f"{label} no kept towns, first profile:      painted        {summary(none)}")
    webpage.open_page(driver, url)
    driver.execute_script("localStorage.clear();")
    return {"first": statistics.median(paints), "none": statistics.median(none),
            "sort": statistics.median(orders), "key": statistics.median(keys)}


def print_sizes(site, label):
    """Each file's size, and the total compressed with gzip -9, which it returns."""
    rows = sizes(site)
    print(f"{label}: {'file':24} {'bytes':>9} {'gzip -9':>9} {'brotli':>9}")
    for name, raw, gz, br in rows:
        print(f"{label}: {name:24} {raw:9,} {gz:9,} {br if br is not None else '-':>9}")
    total_gz = sum(row[2] for row in rows)
    brotli_total = (sum(row[3] for row in rows) if all(row[3] is not None for row in rows)
                    else None)
    print(f"{label}: {'total':24} {sum(row[1] for row in rows):9,} {total_gz:9,} "
          f"{brotli_total if brotli_total is not None else '-':>9}   (target 102,400)")
    return total_gz


def main():
    args = sys.argv[1:]
    baseline = None
    if args[:1] == ["--baseline"]:
        baseline, args = Path(args[1]), args[2:]
    site = Path(args[0] if args else "build/web/site")
    runs = int(args[1]) if len(args) > 1 else 20
    for folder in (site, baseline):
        if folder and not (folder / "index.html").exists():
            raise SystemExit(f"{folder}/index.html not found: build the web preset first.")

    total_gz = print_sizes(site, "Quillmere")
    if baseline:
        print_sizes(baseline, "baseline ")

    server = GzipServer(site)
    scratch = tempfile.TemporaryDirectory(prefix="quillmere-static-")
    driver = webpage.start_browser()
    driver.set_script_timeout(900)  # a thousand presses on a busy machine
    try:
        # A first visit, until the service worker has cached the site.
        webpage.open_page(driver, server.url)
        webpage.wait_until(driver, "navigator.serviceWorker.controller", timeout=30)
        print(f"a first visit transfers {server.sent:,} bytes with gzip, the worker's "
              f"caching included")

        # The static page shows two of the page's own profiles.
        texts = []
        for n in (1, 2):
            webpage.open_page(driver, f"{server.url}?seed=1&n={n}")
            texts.append(webpage.profile_text(driver))
        static_page(Path(scratch.name), total_gz, *texts)
        static = GzipServer(scratch.name)
        before = GzipServer(baseline) if baseline else None  # stopped once its kept towns are measured
        try:
            page = measure(driver, server.url, LINK, runs, "Quillmere", "readable")
            plain = measure(driver, static.url, "", runs, "static   ")
            old = measure(driver, before.url, LINK, runs, "baseline ", "readable") if before else None
        finally:
            static.stop()
        for kind in ("cold", "warm", "press"):
            print(f"ratio to the static page, {kind}: {page[kind] / plain[kind]:.2f}")
        if old:
            for kind in ("cold", "warm", "press", "press, readable view in view"):
                print(f"ratio to the baseline, {kind}: {page[kind] / old[kind]:.2f}")
        marks, paints, _ = first_profile(driver, server.url + LONGEST_LINK, max(3, runs // 4),
                                         False)
        print(f"link with n=10000:    painted        {summary(paints)}")
        kept = kept_towns(driver, server.url, runs)
        # The same page with a thousand towns against none, in this run.
        print(f"ratio of 1,000 kept towns to none, first profile painted: {kept['first'] / kept['none']:.2f}"
              "   (target 1.1)")
        if before:
            old_kept = kept_towns(driver, before.url, runs, "baseline ")
            print(f"baseline ratio of 1,000 kept towns to none, first profile painted: "
                  f"{old_kept['first'] / old_kept['none']:.2f}")
            before.stop()
    finally:
        driver.quit()

    try:
        for desktop in (False, True):
            for query in ("", LINK):
                scores = lighthouse(server.url + query, desktop)
                if scores is None:
                    print("Lighthouse: not installed (run the web tests once)")
                    break
                categories, shift, paint = scores
                print(f"Lighthouse, {'desktop' if desktop else 'phone  '} {query or '(no link)':>10.10}: "
                      f"performance {categories['performance']}, accessibility "
                      f"{categories['accessibility']}, layout shift {shift:.3f}, "
                      f"largest paint {paint:.0f} ms   (target performance 95 on a phone)")
            else:
                continue
            break
    finally:
        server.stop()
        scratch.cleanup()


if __name__ == "__main__":
    main()
