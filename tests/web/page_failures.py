"""The page's failures, each shown as one readable message that stays: addresses the
game cannot read, a browser with no storage for it, files that did not come, the page
opened from disk; and the loading line's progress while the files come."""
import pathlib
import re

# What the page shows: the failure's kind, its text, and whether it is displayed.
STATUS = """(() => { const s = document.getElementById("status");
  return s ? [s.dataset.failure || "", s.textContent, getComputedStyle(s).display] : ["", "", "none"]; })()"""

NO_INDEXEDDB = "Object.defineProperty(window, 'indexedDB', {get() { return undefined; }});"
LOCKS_REFUSED = ("navigator.locks.request = () => "
                 "Promise.reject(new DOMException('Access to the Locks API is denied', 'SecurityError'));")

# (address, script run before the page, URL pattern blocked, the failure shown, words in it)
CASES = [
    ("?lang=xx", None, None, "address", "cannot read"),
    ("?seed=-1&lang=es", None, None, "address", "no puede leer"),
    ("?attempts=0&lang=ko", None, None, "address", "읽을 수 없는"),
    ("?seed=5&seed=6", None, None, "address", "cannot read"),
    ("?lang=en", NO_INDEXEDDB, None, "no_storage", "no storage"),
    ("?lang=ru", LOCKS_REFUSED, None, "no_storage", "не даёт"),
    ("?lang=en", None, "*index.data", "load", "could not load"),
    ("?lang=en", None, "*index.wasm", "load", "could not load"),
]


def status_of(browser):
    return browser.evaluate(STATUS) or ["", "", "none"]


def shown_and_kept(browser, kind, words):
    """The failure `kind` shown with `words`, and still so two seconds later (nothing
    erased or replaced it); returns what is wrong, or None."""
    browser.wait_for(lambda: status_of(browser)[0] != "", 60)
    browser.wait_for(lambda: False, 2)
    shown, text, display = status_of(browser)
    if shown != kind or words not in text or display == "none":
        return f"showed {shown or 'no failure'} {text!r} ({display}), not {kind} with {words!r}"
    return None


def check_failures(browser, base):
    failures = []
    browser.call("Network.enable", session=True)
    for address, script, blocked, kind, words in CASES:
        added = None
        if script:
            added = browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=script)["identifier"]
        browser.call("Network.setBlockedURLs", session=True, urls=[blocked] if blocked else [])
        browser.navigate(base + address)
        if wrong := shown_and_kept(browser, kind, words):
            failures.append(f"{address} {script or ''} {blocked or ''}: {wrong}")
        if added:
            browser.call("Page.removeScriptToEvaluateOnNewDocument", session=True, identifier=added)
    browser.call("Network.setBlockedURLs", session=True, urls=[])
    return failures


def check_from_disk(browser, page_dir):
    """Opened from disk, the page says to serve it."""
    browser.navigate(pathlib.Path(page_dir).resolve().joinpath("index.html").as_uri() + "?lang=en")
    wrong = shown_and_kept(browser, "from_disk", "web server")
    return [f"opened from disk: {wrong}"] if wrong else []


# Every text the status line shows, as it changes (polling would miss quick steps).
RECORD_STATUS = """addEventListener("DOMContentLoaded", () => {
  window.statusTexts = [];
  const status = document.getElementById("status");
  new MutationObserver(() => statusTexts.push(status.textContent)).observe(status, {childList: true,
                                                                                   characterData: true, subtree: true});
});"""


def check_progress(browser, base):
    """On a slow network the loading line counts up while the files come."""
    browser.call("Network.enable", session=True)
    browser.call("Network.emulateNetworkConditions", session=True, offline=False, latency=20,
                 downloadThroughput=300_000, uploadThroughput=300_000)
    browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=RECORD_STATUS)
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), 120)
    browser.call("Network.emulateNetworkConditions", session=True, offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    seen = {text for text in browser.evaluate("window.statusTexts || []") if re.fullmatch(r"LOADING… \d+%", text)}
    return [] if len(seen) >= 2 else [f"the loading line showed no progress on a slow network: {sorted(seen)}"]
