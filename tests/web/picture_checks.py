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
