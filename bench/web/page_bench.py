"""What the web page costs: the time from loading to the room's first
picture, and the browser's CPU while the room waits, beside a page that only
shows an empty canvas. Chromium's own counters (Performance.getMetrics) give
the page's main-thread time; /proc gives the whole browser's CPU time.

usage: page_bench.py PAGE_DIR [SECONDS]   (default 30; exits 77 without Chromium)
Fails when the waiting room asks for an animation frame or presents more
than one picture a minute (its clock's hands)."""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
SKIP = 77

try:
    from browser import Browser, Server, find_chromium, process_stats
except ImportError as missing:
    print("skipped: %s" % missing)
    sys.exit(SKIP)

# Counts what the page asks of the browser's timing.
COUNTERS = """
window.benchCounts = {animationFrames: 0, timers: 0};
(function () {
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { ++window.benchCounts.animationFrames; return raf(f); };
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (f, ms, ...rest) => { ++window.benchCounts.timers; return timeout(f, ms, ...rest); };
})();
"""


def browser_cpu_seconds(root_pid):
    """utime + stime of the browser and every process under it."""
    ticks = os.sysconf("SC_CLK_TCK")
    children, total = {}, 0
    for pid, fields in process_stats():
        children.setdefault(int(fields[1]), []).append((pid, int(fields[11]) + int(fields[12])))
    todo = [root_pid]
    seen = {root_pid}
    with open("/proc/%d/stat" % root_pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])
    while todo:
        for pid, cpu in children.get(todo.pop(), []):
            if pid not in seen:
                seen.add(pid)
                total += cpu
                todo.append(pid)
    return total / ticks


def metrics(browser):
    return {m["name"]: m["value"] for m in browser.call("Performance.getMetrics")["metrics"]}


def measure(server, path, ready, first, seconds):
    browser = Browser(1000, 700)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=COUNTERS)
        browser.call("Performance.enable", timeDomain="timeTicks")
        browser.open(server.url(path))
        browser.wait_for(ready, 30)
        loaded = browser.evaluate(first)
        time.sleep(1)  # the room's first passes after its picture
        before, cpu_before = metrics(browser), browser_cpu_seconds(browser.process.pid)
        counts_before = browser.evaluate("JSON.stringify(window.benchCounts)")
        frames_before = browser.evaluate("window.funhavenTest ? funhavenTest.frames() : 0")
        time.sleep(seconds)
        after, cpu_after = metrics(browser), browser_cpu_seconds(browser.process.pid)
        import json
        counts = {k: v - json.loads(counts_before)[k]
                  for k, v in json.loads(browser.evaluate("JSON.stringify(window.benchCounts)")).items()}
        frames = browser.evaluate("window.funhavenTest ? funhavenTest.frames() : 0") - frames_before
        return {
            "first picture ms": loaded,
            "main thread ms/s": 1000 * (after["TaskDuration"] - before["TaskDuration"]) / seconds,
            "script ms/s": 1000 * (after["ScriptDuration"] - before["ScriptDuration"]) / seconds,
            "browser CPU %": 100 * (cpu_after - cpu_before) / seconds,
            "animation frames": counts["animationFrames"],
            "timers": counts["timers"],
            "pictures": frames,
        }
    finally:
        browser.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page, seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    if not find_chromium():
        print("skipped: no chromium")
        sys.exit(SKIP)
    if not os.path.exists(os.path.join(page, "room.wasm")):
        print("skipped: the web page was not built (emscripten missing)")
        sys.exit(SKIP)
    room_server, empty_server = Server(page), Server(HERE)
    try:
        room = measure(room_server, "index.html?test", "window.funhavenTest && funhavenTest.firstFrameAt() !== null",
                       "funhavenTest.firstFrameAt()", seconds)
        empty = measure(empty_server, "empty.html", "window.firstFrameAt !== undefined", "window.firstFrameAt",
                        seconds)
    finally:
        room_server.stop()
        empty_server.stop()
    print("over %.0f s of waiting        room page   empty canvas" % seconds)
    for key in room:
        print("  %-24s %10.2f %12.2f" % (key, room[key], empty[key]))
    problems = []
    if room["animation frames"] > 0:
        problems.append("the waiting room asked for %d animation frames" % room["animation frames"])
    # The hands move once a minute; nothing else changes while nobody plays.
    if room["pictures"] > seconds / 60 + 1:
        problems.append("the waiting room presented %d pictures" % room["pictures"])
    for p in problems:
        print("page_bench: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


main()
