#!/usr/bin/python3
"""The browser build in headless Chromium: the bot plays an attempt on the page, whose
per-attempt line reaches the console; a screenshot of the play shows the background,
the rings and the ball where they belong; a reload of the page finds the level and the
stars the first visit saved in the browser's storage; a second tab does not play on the
same saves; the sound's context runs; a mouse drag and a finger's turn the tower; the
game follows a resized window; its link opens the store's page in a new tab; a browser
that refuses to store the saves gets the player told; one that cannot read them back has
nothing written over them; a damaged save in the browser's storage is kept aside, byte for
byte, and the player told.

Also: each page that cannot start shows why (page_failures), the browser's storage failing
under a game (storage_faults), the picture through the resolution fallback
(picture_checks), what the server sends (serving_checks), and the page installed: its
manifest, icons and offline copy (installable_checks).

    web_page_test.py PAGE_DIR [CHECK...]   (exit 77: skipped, with the reason on one line;
                                            CHECKs by name run only those)
"""
import concurrent.futures
import json
import pathlib
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "web"))
from chromium import Chromium  # noqa: E402
from installable_checks import check_manifest, check_new_build, check_offline  # noqa: E402
from page_failures import check_failures, check_from_disk, check_progress  # noqa: E402
from picture_checks import check_fallback_picture, check_phone  # noqa: E402
from png_pixels import read_png  # noqa: E402
from serve import serve  # noqa: E402
from serving_checks import check_serving  # noqa: E402
from storage_faults import check_data_cleared, check_quota_refused, check_tabs_without_locks  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 540, 960
# Generous: the software WebGL of a busy two-core machine draws a frame in tens of ms.
RUN_SECONDS = 300
# Browsers at once: each check has its own.
PARALLEL = 4


def skip(reason):
    print(f"web page test: skipped: {reason}")
    sys.exit(SKIP)


def attempts_of(console):
    return [json.loads(line) for line in console if line.startswith('{"attempt"')]


def run_page(browser, url):
    """Loads `url` and waits for the run's end; returns the new console lines."""
    start = len(browser.console)
    browser.navigate(url)
    ended = browser.wait_for(lambda: any("the run ended" in l for l in browser.console[start:]), RUN_SECONDS)
    lines = browser.console[start:]
    if not ended:
        raise AssertionError("the run did not end in time; the page said:\n  " + "\n  ".join(lines[-20:]))
    return lines


def probe_play(png):
    """Where the colours of level 1's pattern belong on a frame of play."""
    width, height, rows = read_png(png)
    assert (width, height) == (WIDTH, HEIGHT), f"screenshot is {width}x{height}"
    failures = []
    # The background: light and grey at the sides, above the rings.
    for x, y in ((8, 260), (width - 8, 260), (8, 8)):
        r, g, b = rows[y][x]
        if not (min(r, g, b) > 150 and max(r, g, b) - min(r, g, b) < 30):
            failures.append(f"background at ({x}, {y}) is {(r, g, b)}")
    # The rings: a wide band of near-black pixels across the lower half.
    lower = [p for y in range(height // 2, height - 120, 4) for p in rows[y][40:width - 40:4]]
    dark = sum(1 for r, g, b in lower if max(r, g, b) < 90) / len(lower)
    if dark < 0.10:
        failures.append(f"only {dark:.0%} of the lower half is ring-dark")
    # The ball: an orange-yellow disc in the middle column.
    ball = sum(1 for y in range(height // 4, height * 3 // 4, 2) for r, g, b in rows[y][width // 3:width * 2 // 3:2]
               if r > 200 and 90 < g < 230 and b < 110)
    if ball < 100:
        failures.append(f"no ball: {ball} ball-coloured pixels in the middle column")
    return failures


def ring_band(png):
    """The rings' rows outside the middle column, where only the tower's turn changes them."""
    _, height, rows = read_png(png)
    return [p for y in range(height * 3 // 5, height - 140, 3) for x, p in enumerate(rows[y]) if x < 190 or x > 350]


def changed(a, b):
    return sum(1 for p, q in zip(a, b) if max(abs(p[i] - q[i]) for i in range(3)) > 40) / len(a)


def check_second_tab(browser, base):
    """A second tab of the same browser does not start a second game on the same saves."""
    tab = browser.new_tab(base + "?lang=en")
    status = lambda: browser.evaluate("document.getElementById('status').textContent", session=tab) or ""
    browser.wait_for(lambda: "another tab" in status(), 30)
    shown = status()
    browser.call("Target.closeTarget", targetId=browser.call("Target.getTargetInfo", session=tab)["targetInfo"]["targetId"])
    # Back in front: the game's sound, stopped while hidden, plays again.
    browser.call("Page.bringToFront", session=True)
    browser.wait_for(lambda: False, 1)
    return [] if "another tab" in shown else [f"a second tab said {shown!r}, not that the game is open in another"]


# The kept copy of the game's data file, read from IndexedDB the way IDBFS stores it.
KEPT_DATA = """new Promise((done) => {
  const open = indexedDB.open("/torre");
  open.onsuccess = () => {
    const read = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/torre/game_data.dat");
    read.onsuccess = () => done(read.result ? Array.from(read.result.contents).join(",") : "none");
    read.onerror = () => done("unreadable");
  };
  open.onerror = () => done("no database");
})"""


def check_unreadable_storage(browser, base):
    """A visit whose read of the kept saves fails writes nothing over them."""
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&attempts=1&lang=en")
    browser.wait_for(lambda: any("the run ended" in l for l in browser.console[start:]), RUN_SECONDS)
    browser.navigate(base + "no-game-here")
    kept = browser.evaluate(KEPT_DATA)
    broken = browser.call("Page.addScriptToEvaluateOnNewDocument", session=True,
                          # Only the first read fails: the copies after it would work.
                          source="const read = IDBIndex.prototype.openKeyCursor; let reads = 0;"
                                 "IDBIndex.prototype.openKeyCursor = function(...args) {"
                                 "  if (reads++ === 0) throw new DOMException('The disk broke', 'UnknownError');"
                                 "  return read.apply(this, args); };")["identifier"]
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    told = browser.wait_for(lambda: any("could not save your progress" in l for l in browser.console[start:]), 60)
    browser.wait_for(lambda: False, 3)  # the game's first saves, and any copy they would start
    browser.call("Page.removeScriptToEvaluateOnNewDocument", session=True, identifier=broken)
    browser.navigate(base + "no-game-here")
    after = browser.evaluate(KEPT_DATA)
    failures = [] if told else ["an unreadable storage was not told to the player"]
    if kept in ("none", "unreadable", "no database") or after != kept:
        failures.append(f"the kept data file changed after a visit that could not read it ({len(kept)} -> {len(after)})")
    return failures


# A damaged game_data.dat in IndexedDB, written the way IDBFS stores a file (a newer
# timestamp, so the next visit reads it back).
DAMAGED = [ord(c) for c in "not a save"]
DAMAGE_DATA = """new Promise((done) => {
  const open = indexedDB.open("/torre");
  open.onsuccess = () => {
    const store = open.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
    const get = store.get("/torre/game_data.dat");
    get.onsuccess = () => {
      const entry = get.result;
      if (!entry) return done("none");
      entry.contents = new Uint8Array([%s]);
      entry.timestamp = new Date();
      const put = store.put(entry, "/torre/game_data.dat");
      put.onsuccess = () => done("damaged");
      put.onerror = () => done("not damaged");
    };
    get.onerror = () => done("unreadable");
  };
  open.onerror = () => done("no database");
})""" % ",".join(map(str, DAMAGED))

# The bytes of every game_data.dat kept aside in IndexedDB, one list per file.
KEPT_ASIDE = """new Promise((done) => {
  const open = indexedDB.open("/torre");
  open.onsuccess = () => {
    const walk = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
    const found = [];
    walk.onsuccess = () => {
      const cursor = walk.result;
      if (!cursor) return done(found.join(" "));
      if (String(cursor.key).startsWith("/torre/game_data.dat.unreadable-"))
        found.push(Array.from(cursor.value.contents).join(","));
      cursor.continue();
    };
    walk.onerror = () => done("unreadable");
  };
  open.onerror = () => done("no database");
})"""


def check_damaged_save(browser, base):
    """A damaged save in the browser's storage is kept aside, byte for byte, not written
    over with a new player's; the player is told."""
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&attempts=1&lang=en")
    browser.wait_for(lambda: any("the run ended" in l for l in browser.console[start:]), RUN_SECONDS)
    browser.navigate(base + "no-game-here")
    damaged = browser.evaluate(DAMAGE_DATA)
    if damaged != "damaged":
        return [f"could not damage the kept save: {damaged}"]
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    told = browser.wait_for(lambda: any("game_data.dat could not be read" in l for l in browser.console[start:]), 60)
    browser.wait_for(lambda: False, 3)  # the copy to the browser's storage
    browser.navigate(base + "no-game-here")
    kept = browser.evaluate(KEPT_ASIDE)
    failures = [] if told else ["a damaged save was not told: " + " | ".join(browser.console[start:][-5:])]
    if kept != ",".join(map(str, DAMAGED)):
        failures.append(f"the damaged save was not kept aside as it was: {kept!r}")
    return failures


def check_refused_storage(browser, base):
    """A browser that refuses to store the saves: the player is told, as on a full disk."""
    browser.call("Page.addScriptToEvaluateOnNewDocument", session=True,
                 source="IDBObjectStore.prototype.put = function() {"
                        "  throw new DOMException('The quota was reached', 'QuotaExceededError'); };")
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    told = browser.wait_for(lambda: any("could not save your progress" in l for l in browser.console[start:]), 60)
    if told:
        return []
    return ["a refused copy to the browser's storage was not told: " + " | ".join(browser.console[start:][-5:])]


def check_turning(browser, base):
    """On a new player's start screen the tower stands still until a drag turns it."""
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), 120)
    browser.wait_for(lambda: False, 7)
    failures = []

    def mouse(kind, x, buttons=1):
        browser.call("Input.dispatchMouseEvent", session=True, type=kind, x=x, y=600, button="left",
                     buttons=buttons, clickCount=1)

    def finger(kind, x):
        browser.call("Input.dispatchTouchEvent", session=True, type=kind,
                     touchPoints=[] if kind == "touchEnd" else [{"x": x, "y": 650}])

    still = ring_band(browser.screenshot())
    browser.wait_for(lambda: False, 0.5)
    if (moved := changed(still, ring_band(browser.screenshot()))) > 0.01:
        failures.append(f"the tower moved by itself: {moved:.1%} of the rings' pixels changed")
    for name, press, move, release, x0, step in (("mouse", "mousePressed", "mouseMoved", "mouseReleased", 200, 8),
                                                ("finger", "touchStart", "touchMove", "touchEnd", 340, -8)):
        before = ring_band(browser.screenshot())
        (mouse if name == "mouse" else finger)(press, x0)
        for i in range(1, 16):
            if name == "mouse":
                mouse(move, x0 + i * step)
            else:
                finger(move, x0 + i * step)
            browser.wait_for(lambda: False, 0.03)
        if name == "mouse":
            mouse(release, x0 + 15 * step, 0)
        else:
            finger(release, 0)
        browser.wait_for(lambda: False, 0.3)
        if (turned := changed(before, ring_band(browser.screenshot()))) < 0.05:
            failures.append(f"a {name} drag did not turn the tower: {turned:.1%} of the rings' pixels changed")
    # A browser window made wide and low: the game becomes a column as tall as the page.
    browser.call("Emulation.setDeviceMetricsOverride", session=True, width=900, height=700, deviceScaleFactor=1,
                 mobile=False)
    browser.wait_for(lambda: False, 1)
    canvas = browser.evaluate("[Module.canvas.clientWidth, Module.canvas.clientHeight]")
    if canvas != [393, 700]:
        failures.append(f"after the window's resize to 900x700 the game is {canvas}, not [393, 700]")
    return failures + check_link(browser, base)


def check_link(browser, base):
    """The start screen's corner button links to the studio's other game: the store's web
    page opens in a new tab (last: the game's tab goes to the background)."""
    browser.call("Emulation.setDeviceMetricsOverride", session=True, width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                 mobile=False)
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), 120)
    browser.wait_for(lambda: False, 7)
    tabs = lambda: [t["url"] for t in browser.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
    before = tabs()
    for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
        browser.call("Input.dispatchMouseEvent", session=True, type=kind, x=486, y=902, button="left",
                     buttons=buttons, clickCount=1)
    # A new tab names its address once its navigation starts.
    browser.wait_for(lambda: any(url for url in tabs() if url not in before), 15)
    opened = [url for url in tabs() if url not in before]
    if any(url.startswith("https://play.google.com/store/apps/details?id=") for url in opened):
        return []
    return [f"the link button opened {opened}, not the store's web page in a new tab"]


def check_visits(browser, base):
    """A new player's visit with the bot, then a reload: the game's lines, its frame, its
    sound, a second tab, and the progress back from the browser's storage."""
    failures = []
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&attempts=1&lang=en")
    # A frame of play: the intro's seconds after the first frame.
    started = browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), 120)
    if not started:
        raise AssertionError("no first frame; the page said:\n  " + "\n  ".join(browser.console[start:]))
    browser.wait_for(lambda: False, 8)
    failures += probe_play(browser.screenshot())
    failures += check_second_tab(browser, base)
    # The sound plays through Emscripten's OpenAL into the page's Web Audio.
    sound = browser.evaluate("typeof AL !== 'undefined' && AL.currentCtx ? "
                             "AL.currentCtx.audioCtx.state + ' ' + Object.keys(AL.currentCtx.sources).length : ''")
    if not sound or not sound.startswith("running") or sound.endswith(" 0"):
        failures.append(f"no sound running: OpenAL's context is {sound!r}")
    browser.wait_for(lambda: any("the run ended" in l for l in browser.console[start:]), RUN_SECONDS)
    first = attempts_of(browser.console[start:])
    if len(first) != 1:
        raise AssertionError(f"expected one attempt line, got {first}; console:\n  " +
                             "\n  ".join(browser.console[start:][-20:]))
    kept = browser.evaluate("FS.readdir('/torre').filter(n => !n.startsWith('.')).sort().join(' ')")
    print(f"web page test: first visit: {first[0]}; the data folder holds: {kept}")

    # Second visit, same profile: the level and the stars come back from storage.
    second = attempts_of(run_page(browser, base + "?autoplay=1&seed=6&attempts=1&lang=en"))
    print(f"web page test: after the reload: {second[0] if second else None}")
    expected = first[0]["level"] + (1 if first[0]["outcome"] == "complete" else 0)
    if not second or second[0]["level"] != expected:
        failures.append(f"after the reload the level is {second[0]['level'] if second else None}, not {expected}")
    elif second[0]["stars"] < first[0]["stars"]:
        failures.append(f"after the reload the stars went from {first[0]['stars']} to {second[0]['stars']}")
    errors = [l for l in browser.console if l.startswith("uncaught") or "Aborted" in l]
    return failures + [f"page error: {l}" for l in errors]


def in_fresh_browser(binary, check, base):
    """check(browser, base) in a browser with a profile of its own: a returning player's
    page may open with an advertisement over it."""
    with tempfile.TemporaryDirectory(prefix="torre-web-") as profile:
        browser = Chromium(binary, profile, WIDTH, HEIGHT)
        try:
            return check(browser, base)
        finally:
            browser.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    page = pathlib.Path(sys.argv[1])
    only = set(sys.argv[2:])
    binary = shutil.which("chromium")
    if not binary:
        skip("chromium is not installed (scripts/web-deps.sh installs it)")
    if not (page / "index.html").exists():
        skip(f"no page in {page} (./web.sh builds it)")
    server = serve(page)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    failures = []
    check_from_disk_ = lambda browser, _: check_from_disk(browser, page)  # noqa: E731
    check_from_disk_.__name__ = "check_from_disk_"
    check_new_build_ = lambda browser, _: check_new_build(browser, page)  # noqa: E731
    check_new_build_.__name__ = "check_new_build_"
    try:
        if not only or "check_serving" in only:
            failures += check_serving(page, base)
        checks = [check for check in (check_fallback_picture, check_visits, check_new_build_, check_data_cleared,
                                      check_turning, check_offline, check_failures, check_quota_refused,
                                      check_tabs_without_locks, check_refused_storage, check_unreadable_storage,
                                      check_damaged_save, check_from_disk_, check_progress, check_manifest, check_phone)
                  if not only or check.__name__.rstrip("_") in only]
        # Each in a browser of its own, a few at a time: the longest first.
        with concurrent.futures.ThreadPoolExecutor(max_workers=PARALLEL) as pool:
            runs = [(check, pool.submit(in_fresh_browser, binary, check, base)) for check in checks]
            for check, run in runs:
                try:
                    failures += run.result()
                except (AssertionError, TimeoutError, RuntimeError) as error:
                    failures.append(f"{check.__name__.rstrip('_')}: {error}")
    finally:
        server.shutdown()
    for failure in failures:
        print(f"web page test: FAILED: {failure}")
    if not failures:
        print("web page test: passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
