"""The browser's storage failing under a game in progress: a quota refused at commit is
told and the copy retried; the site's data cleared while playing is written again; two
tabs on an origin without Web Locks take turns."""
from page_failures import STATUS

# The kept copy of the game's data file's length, read from IndexedDB as IDBFS stores it.
KEPT_LENGTH = """new Promise((done) => {
  const open = indexedDB.open("/torre");
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); return done(-1); }
    const read = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/torre/game_data.dat");
    read.onsuccess = () => { db.close(); done(read.result ? read.result.contents.length : -1); };
    read.onerror = () => { db.close(); done(-2); };
  };
  open.onerror = () => done(-3);
})"""


def kept_length(browser, session=True):
    return browser.evaluate(KEPT_LENGTH, session=session)


def origin_of(base):
    return base.rstrip("/")


def check_quota_refused(browser, base):
    """A quota too small for the saves: the copy's abort is told through the save notice;
    once the quota is back, a later copy keeps the saves without a reload."""
    origin = origin_of(base)
    browser.call("Storage.overrideQuotaForOrigin", session=True, origin=origin, quotaSize=40_000)
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&lang=en")
    told = browser.wait_for(lambda: any("could not save your progress" in l for l in browser.console[start:]), 90)
    failures = [] if told else ["a copy refused for quota was not told: " + " | ".join(browser.console[start:][-5:])]
    browser.call("Storage.overrideQuotaForOrigin", session=True, origin=origin)
    kept = browser.wait_for(lambda: kept_length(browser) > 0, 30)
    if not kept:
        failures.append(f"after the quota came back no copy kept the saves ({kept_length(browser)})")
    return failures


def check_data_cleared(browser, base):
    """The site's data cleared while the game plays: the next copy opens a new
    connection and writes the saves again."""
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&lang=en")
    browser.wait_for(lambda: any(l.startswith('{"attempt"') for l in browser.console[start:]), 300)
    if not browser.wait_for(lambda: kept_length(browser) > 0, 20):
        return ["the saves never reached IndexedDB before the site's data was cleared"]
    browser.call("Storage.clearDataForOrigin", session=True, origin=origin_of(base), storageTypes="indexeddb")
    attempts = sum(1 for l in browser.console if l.startswith('{"attempt"'))
    # The next attempt's end writes the progress.
    browser.wait_for(lambda: sum(1 for l in browser.console if l.startswith('{"attempt"')) > attempts, 300)
    if browser.wait_for(lambda: kept_length(browser) > 0, 20):
        return []
    return [f"after the site's data was cleared no copy wrote the saves again ({kept_length(browser)}): " +
            " | ".join(browser.console[-4:])]


def check_tabs_without_locks(browser, base):
    """An origin that is not secure has no Web Locks: a second tab still turns away, and
    once the first closes a new tab plays."""
    insecure = base.replace("127.0.0.1", "torre.test")
    browser.navigate(insecure + "?lang=en")
    start = len(browser.console)
    browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), 120)
    context = browser.evaluate("[isSecureContext, !!navigator.locks]")
    if context != [False, False]:
        return [f"torre.test is no origin without Web Locks here (secure, locks: {context})"]
    failures = []
    second = browser.new_tab(insecure + "?lang=en")
    browser.wait_for(lambda: status_of_tab(browser, second)[0] != "", 30)
    if (shown := status_of_tab(browser, second))[0] != "another_tab":
        failures.append(f"a second tab without Web Locks showed {shown}, not that the game is open in another")
    close_tab(browser, second)
    # The first tab gone, its hold goes with it.
    browser.navigate(base + "no-game-here")
    third = browser.new_tab(insecure + "?lang=en")
    played = browser.wait_for(lambda: browser.evaluate("!!Module.calledRun && !!Module.torreFolder && "
                                                       "Module.torreFolder.loaded", session=third), 60)
    if not played or status_of_tab(browser, third)[0]:
        failures.append(f"a tab after the first closed did not get the saves: {status_of_tab(browser, third)}")
    close_tab(browser, third)
    return failures


def status_of_tab(browser, session):
    return browser.evaluate(STATUS, session=session) or ["", "", "none"]


def close_tab(browser, session):
    target = browser.call("Target.getTargetInfo", session=session)["targetInfo"]["targetId"]
    browser.call("Target.closeTarget", targetId=target)
