#!/usr/bin/python3
"""Measures the web edition in Debian's headless Chromium:

  size   every file of the site compressed as a static host serves it
         (gzip -9, and brotli -q 11 when the brotli tool is installed);
         the service worker fetches all of them on the first visit;
  start  navigation to the first profile of a link on screen, cold (no
         cache, no service worker) and warm (a second visit), and for a link
         that replays the most presses a link may ask for;
  press  one press of Generate Town measured in the page: the click handler,
         the engine and the page brought up to date (style and layout).

    bench/run-web.py [SITE_DIR] [RUNS]      (defaults: build/web/site, 20)

Targets: size at most 100 KB, start at most 300 ms, press median at most 5 ms.
"""
import gzip
import shutil
import statistics
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import webpage  # noqa: E402  (the tests' server and browser)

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
for (let i = 0; i < arguments[0]; ++i) {
    const start = performance.now();
    button.click();
    document.body.offsetHeight;  // style and layout of what the press changed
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


def summary(values):
    ordered = sorted(values)
    return (f"median {statistics.median(ordered):7.2f} ms   "
            f"p95 {ordered[int(0.95 * (len(ordered) - 1))]:7.2f} ms   max {ordered[-1]:7.2f} ms")


def main():
    site = Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    if not (site / "index.html").exists():
        raise SystemExit(f"{site}/index.html not found: build the web preset first.")

    rows = sizes(site)
    print(f"{'file':24} {'bytes':>9} {'gzip -9':>9} {'brotli':>9}")
    for name, raw, gz, br in rows:
        print(f"{name:24} {raw:9,} {gz:9,} {br if br is not None else '-':>9}")
    total_gz = sum(row[2] for row in rows)
    brotli_total = (sum(row[3] for row in rows) if all(row[3] is not None for row in rows)
                    else None)
    print(f"{'total':24} {sum(row[1] for row in rows):9,} {total_gz:9,} "
          f"{brotli_total if brotli_total is not None else '-':>9}   (target 102,400)")

    server = webpage.SiteServer(str(site))
    driver = webpage.start_browser()
    try:
        for label, cold in (("cold", True), ("warm", False)):
            marks, paints, cpu = first_profile(driver, server.url + LINK, runs, cold)
            print(f"first profile, {label}: in the document {summary(marks)}")
            print(f"first profile, {label}: painted        {summary(paints)}   (target 300)")
            print(f"first profile, {label}: main thread CPU {summary(cpu)}")
        marks, paints, _ = first_profile(driver, server.url + LONGEST_LINK, max(3, runs // 4),
                                         False)
        print(f"link with n=10000:    painted        {summary(paints)}")

        webpage.open_page(driver, server.url)
        times = driver.execute_async_script(PRESS, PRESSES)
        print(f"one press, {PRESSES} presses:         {summary(times)}   (target 5, median)")
    finally:
        driver.quit()
        server.stop()


if __name__ == "__main__":
    main()
