#!/usr/bin/python3
"""The browser page's figures, as `figure: NAME VALUE UNIT` lines like torre-bench's:
its first load's bytes as tools/web/serve.py sends them (gzip), the time from the start of the page's
load to its first frame from a local server (best of three fresh visits), and the work
of a frame on the page's thread while the bot plays (median and 99th percentile) and
the frames a second the browser showed.
With --shots DIR it also saves a frame of play in each language.

    bench/web/page_bench.py [--page build/web] [--frames 1500] [--shots DIR]
"""
import argparse
import pathlib
import re
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "web"))
from chromium import Chromium  # noqa: E402
from serve import serve  # noqa: E402

WIDTH, HEIGHT = 540, 960
LANGUAGES = ("en", "es", "pt", "id", "ru", "ko", "zh-Hans", "zh-Hant")


def figure(name, value, unit):
    print(f"figure: {name} {value:.6g} {unit}", flush=True)


def visit(binary, url, until, timeout, network=False):
    """A fresh profile's visit; returns the browser (still open) and its console. With
    `network` the browser counts what it received."""
    profile = tempfile.mkdtemp(prefix="torre-web-bench-")
    browser = Chromium(binary, profile, WIDTH, HEIGHT)
    if network:
        browser.call("Network.enable", session=True)
    browser.navigate(url)
    if not browser.wait_for(lambda: any(until in line for line in browser.console), timeout):
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        raise SystemExit(f"page_bench: no '{until}' within {timeout} s; the page said: {browser.console[-10:]}")
    return browser, profile


def done(browser, profile):
    browser.close()
    shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", type=pathlib.Path, default=pathlib.Path("build/web"))
    parser.add_argument("--frames", type=int, default=1500)
    parser.add_argument("--shots", type=pathlib.Path)
    args = parser.parse_args()
    binary = shutil.which("chromium")
    if not binary or not (args.page / "index.html").exists():
        raise SystemExit("page_bench: needs chromium and a built page (./web.sh)")

    server = serve(args.page)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    first = []
    for visit_number in range(3):
        browser, profile = visit(binary, base, "first frame drawn", 120, network=visit_number == 0)
        line = next(line for line in browser.console if "first frame drawn" in line)
        first.append(float(re.search(r"drawn (\d+) ms", line).group(1)))
        if visit_number == 0:
            # Everything a new visitor's browser received up to the first frame.
            for url, size in sorted(browser.received.items()):
                print(f"page_bench: {url.rsplit('/', 1)[-1] or '/'}: {size / 1e6:.3f} MB as sent")
            figure("web_first_load_sent_mb", sum(browser.received.values()) / 1e6, "MB")
        done(browser, profile)
    print(f"page_bench: first frames: {', '.join(f'{ms:.0f}' for ms in first)} ms")
    figure("web_first_frame_ms", min(first), "ms")

    browser, profile = visit(binary, f"{base}?autoplay=1&seed=5&frames={args.frames}", "the run ended", 600)
    line = next(line for line in browser.console if "a frame's work" in line)
    frames, seconds, median, p99 = (float(v) for v in re.search(
        r"(\d+) frames in ([\d.]+) s; a frame's work: median ([\d.]+) ms, 99th percentile ([\d.]+) ms", line).groups())
    done(browser, profile)
    figure("web_frame_work_ms", median, "ms")
    figure("web_frame_work_p99_ms", p99, "ms")
    # What the browser managed to show, its own drawing included (software WebGL here).
    figure("web_frames_per_second", (frames - 1) / seconds, "fps")

    if args.shots:
        args.shots.mkdir(parents=True, exist_ok=True)
        for language in LANGUAGES:
            browser, profile = visit(binary, f"{base}?autoplay=1&seed=3&lang={language}", "first frame drawn", 120)
            browser.wait_for(lambda: False, 9)
            (args.shots / f"play-{language}.png").write_bytes(browser.screenshot())
            done(browser, profile)
        print(f"page_bench: screenshots in {args.shots}")
    server.shutdown()


if __name__ == "__main__":
    main()
