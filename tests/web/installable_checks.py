"""The page as an installed game: its manifest and icons, a favicon, and the service
worker that keeps the page's files: controlling the page after a reload, playing with
the network gone, and a new build taking over at the next visit without breaking a game
in progress or touching the saves."""
import pathlib
import re
import shutil
import tempfile

from serve import serve
from storage_faults import close_tab, kept_length

# Each icon the manifest names, loaded: [src, its declared sizes, its purpose, its real size].
ICONS = """fetch("manifest.webmanifest").then((reply) => reply.json()).then((manifest) => Promise.all(
  manifest.icons.map((icon) => new Promise((done) => {
    const image = new Image();
    image.onload = () => done([icon.src, icon.sizes, icon.purpose, image.naturalWidth + "x" + image.naturalHeight]);
    image.onerror = () => done([icon.src, icon.sizes, icon.purpose, "unloadable"]);
    image.src = icon.src;
  }))).then((icons) => [manifest, icons]))"""
CACHES = "caches.keys().then((names) => names.join(' '))"
CONTROLLED = "navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)"


def first_frame(browser, start, timeout=120):
    return browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), timeout)


def check_manifest(browser, base):
    browser.call("Network.enable", session=True)
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    first_frame(browser, start)
    failures = []
    parsed = browser.call("Page.getAppManifest", session=True)
    if parsed.get("errors"):
        failures.append(f"the manifest has errors: {parsed['errors']}")
    manifest, icons = browser.evaluate(ICONS)
    wanted = {"name": "Torre", "short_name": "Torre", "orientation": "portrait"}
    for key, value in wanted.items():
        if manifest.get(key) != value:
            failures.append(f"the manifest's {key} is {manifest.get(key)!r}, not {value!r}")
    if manifest.get("display") not in ("standalone", "fullscreen") or not manifest.get("start_url"):
        failures.append(f"the manifest's display/start_url: {manifest.get('display')}, {manifest.get('start_url')}")
    if not manifest.get("background_color") or not manifest.get("theme_color"):
        failures.append("the manifest names no splash colours")
    for src, sizes, purpose, real in icons:
        if real != sizes:
            failures.append(f"icon {src} is {real}, declared {sizes}")
    sizes = {(sizes, purpose) for _, sizes, purpose, _ in icons}
    for need in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
        if need not in sizes:
            failures.append(f"no {need[1]} icon of {need[0]}")
    missing = [url for url, status in browser.statuses.items() if status >= 400]
    if missing:
        failures.append(f"the page asked for files the server does not have: {missing}")
    return failures


def check_offline(browser, base):
    """After one visit and a reload, the service worker controls the page, and with the
    network gone the page still reaches play."""
    browser.call("Network.enable", session=True)
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    first_frame(browser, start)
    browser.navigate(base + "?lang=en")
    if not browser.evaluate(CONTROLLED):
        return ["after a reload no service worker controls the page"]
    browser.call("Network.emulateNetworkConditions", session=True, offline=True, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&attempts=1&lang=en")
    played = first_frame(browser, start) and browser.wait_for(
        lambda: any(l.startswith('{"attempt"') for l in browser.console[start:]), 300)
    browser.call("Network.emulateNetworkConditions", session=True, offline=False, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
    return [] if played else ["with the network gone the page did not play: " + " | ".join(browser.console[-5:])]


def check_new_build(browser, page_dir):
    """A new build on the server: a game in progress plays on with its build; the next
    visit after its tab closed gets the new build's cache alone; the saves stay."""
    with tempfile.TemporaryDirectory(prefix="torre-web-build-") as copy:
        shutil.copytree(page_dir, copy, dirs_exist_ok=True)
        server = serve(copy)
        try:
            return _new_build(browser, copy, f"http://127.0.0.1:{server.server_address[1]}/")
        finally:
            server.shutdown()


def _new_build(browser, copy, base):
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    first_frame(browser, start)
    browser.navigate(base + "?autoplay=1&seed=5&lang=en")
    if not browser.evaluate(CONTROLLED):
        return ["after a reload no service worker controls the page"]
    worker = pathlib.Path(copy) / "service_worker.js"
    (new_name,) = {f"{name}-next" for name in re.findall(r'"(torre-[0-9a-f]+)"', worker.read_text())}
    worker.write_text(re.sub(r'"torre-[0-9a-f]+"', f'"{new_name}"', worker.read_text()))
    # Another tab, behind the game's, finds the new build; once it has loaded, the new
    # worker takes over.
    second = browser.new_tab(base + "?lang=en", background=True)
    failures = []
    if not browser.wait_for(lambda: browser.evaluate(CACHES) == new_name, 90):
        failures.append(f"the new build did not take over: the caches are {browser.evaluate(CACHES)!r}")
    close_tab(browser, second)
    # The game in progress plays on.
    start = len(browser.console)
    if not browser.wait_for(lambda: any(l.startswith('{"attempt"') for l in browser.console[start:]), 300):
        failures.append("the game in progress stopped once a new build took over: " +
                        " | ".join(browser.console[start:][-4:]))
    # (the second tab turned away, as it should)
    errors = [l for l in browser.console if l.startswith("uncaught") or "torre: page:" in l and "another_tab" not in l]
    failures += [f"page error: {l}" for l in errors[:2]]
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    first_frame(browser, start)
    if (now := browser.evaluate(CACHES)) != new_name or not browser.evaluate(CONTROLLED):
        failures.append(f"the next visit has caches {now!r}, not {new_name!r} alone, or no worker")
    if kept_length(browser) <= 0:
        failures.append("the saves are gone after the new build took over")
    return failures
