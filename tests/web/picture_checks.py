"""The picture on a phone through the resolution fallback: a slow phone (430x932 at 3x,
the CPU throttled) makes the game draw at a lower resolution, and the picture stays."""
import base64

from png_pixels import read_png

PHONE = {"width": 430, "height": 932, "deviceScaleFactor": 3, "mobile": True}


def picture_failures(png):
    """What is wrong with a frame of play: the light background at the sides, and more
    than one colour."""
    width, height, rows = read_png(png)
    failures = []
    for x, y in ((4, height // 4), (width - 4, height // 4)):
        r, g, b = rows[y][x]
        if not (min(r, g, b) > 150 and max(r, g, b) - min(r, g, b) < 30):
            failures.append(f"background at ({x}, {y}) of {width}x{height} is {(r, g, b)}")
    colours = {rows[y][x] for y in range(0, height, 8) for x in range(0, width, 8)}
    if len(colours) < 20:
        failures.append(f"the frame holds {len(colours)} colours")
    return failures


def check_fallback_picture(browser, base):
    browser.call("Emulation.setDeviceMetricsOverride", session=True, **PHONE)
    browser.call("Emulation.setCPUThrottlingRate", session=True, rate=6)
    start = len(browser.console)
    browser.navigate(base + "?autoplay=1&seed=5&lang=en")
    drawn = lambda: [l for l in browser.console[start:] if l.startswith("torre: drawing at")]
    # The first size is the window's; the fallback's comes after.
    fell_back = browser.wait_for(lambda: len(drawn()) >= 2, 240)
    browser.call("Emulation.setCPUThrottlingRate", session=True, rate=1)
    if not fell_back:
        return [f"the resolution fallback did not fire under a 6x CPU throttle: {drawn()}"]
    browser.wait_for(lambda: False, 3)
    # A third of the device's pixels: the CSS viewport, enough to see the picture.
    shot = browser.call("Page.captureScreenshot", session=True, format="png",
                        clip={"x": 0, "y": 0, "width": PHONE["width"], "height": PHONE["height"], "scale": 1 / 3})
    failures = [f"after the fallback: {f}" for f in picture_failures(base64.b64decode(shot["data"]))]
    errors = [l for l in browser.console[start:] if "INVALID_OPERATION" in l or "GL ERROR" in l]
    if errors:
        failures.append(f"GL errors after the fallback: {errors[0]} (and {len(errors) - 1} more)")
    return failures


SOUND = "typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : ''"


def check_phone(browser, base):
    """A phone held sideways shows the card asking to turn it, upright the game; a page
    sent to the background stops its sound, and starts it again in front."""
    browser.call("Emulation.setTouchEmulationEnabled", session=True, enabled=True, maxTouchPoints=5)
    browser.call("Emulation.setDeviceMetricsOverride", session=True, width=932, height=430, deviceScaleFactor=1,
                 mobile=True)
    start = len(browser.console)
    browser.navigate(base + "?lang=en")
    browser.wait_for(lambda: any("first frame drawn" in l for l in browser.console[start:]), 120)
    card = "getComputedStyle(document.getElementById('turn')).display + ' ' + document.getElementById('turn').textContent"
    failures = []
    if not (shown := browser.evaluate(card)).startswith("flex Turn your phone"):
        failures.append(f"held sideways the page shows no card to turn the phone: {shown!r}")
    browser.call("Emulation.setDeviceMetricsOverride", session=True, **{**PHONE, "deviceScaleFactor": 1})
    browser.wait_for(lambda: False, 1)
    if not browser.evaluate(card).startswith("none"):
        failures.append("held upright the page still shows the card to turn the phone")
    before = browser.evaluate(SOUND)
    other = browser.new_tab("about:blank")
    browser.wait_for(lambda: browser.evaluate(SOUND) == "suspended", 10)
    hidden = browser.evaluate(SOUND)
    target = browser.call("Target.getTargetInfo", session=other)["targetInfo"]["targetId"]
    browser.call("Target.closeTarget", targetId=target)
    browser.call("Page.bringToFront", session=True)
    browser.wait_for(lambda: browser.evaluate(SOUND) == "running", 10)
    if (before, hidden, browser.evaluate(SOUND)) != ("running", "suspended", "running"):
        failures.append(f"the sound in front, hidden, in front again: {before}, {hidden}, {browser.evaluate(SOUND)}")
    return failures
