"""A headless Chromium driven over the DevTools protocol on a pipe (no sockets, no
extra Python packages): open a page, collect its console lines, take screenshots."""
import base64
import json
import os
import select
import subprocess
import threading
import time


class Chromium:
    FLAGS = [
        "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
        "--remote-debugging-pipe", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
        # Nothing beyond the local server: a link the page opens fails to resolve. The
        # server is also reached as http://torre.test:PORT/, an origin that is not secure.
        "--host-resolver-rules=MAP torre.test 127.0.0.1, MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    ]

    # Browsers started from several threads: one at a time, so that no thread closes a
    # descriptor another's child is being handed.
    _starting = threading.Lock()

    def __init__(self, binary, profile, width, height):
        with self._starting:
            self._start(binary, profile, width, height)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.console = []  # every console line of the page, in order
        self.received = {}  # url -> bytes on the wire, for the pages' loads once Network is enabled
        self.statuses = {}  # url -> the last HTTP status it answered, once Network is enabled
        self._requests = {}
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Runtime.enable", session=True)
        self.call("Page.enable", session=True)
        self.call("Emulation.setDeviceMetricsOverride", session=True, width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def _start(self, binary, profile, width, height):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The protocol's pipe is the child's descriptors 3 (its input) and 4 (its output).
        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self._process = subprocess.Popen(
            [binary, *self.FLAGS, f"--user-data-dir={profile}", f"--window-size={width},{height}", "about:blank"],
            # (the descriptors not kept are closed after `wire` runs)
            preexec_fn=wire, pass_fds=(3, 4),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)

    def close(self):
        try:
            self.call("Browser.close")
        except (OSError, TimeoutError, RuntimeError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _send(self, message):
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the browser went quiet")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("the browser closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        message = json.loads(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Network.responseReceived":
            response = message["params"]["response"]
            self._requests[message["params"]["requestId"]] = response["url"]
            self.statuses[response["url"]] = response["status"]
        elif message.get("method") == "Network.loadingFinished":
            url = self._requests.get(message["params"]["requestId"])
            if url:
                self.received[url] = message["params"]["encodedDataLength"]
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("uncaught: " + details.get("exception", {}).get("description", details["text"]))
        return message

    def call(self, method, session=False, timeout=60, **params):
        """`session`: True for the first tab, a session id for another, False for the browser."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self._session if session is True else session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def navigate(self, url):
        self.call("Page.navigate", session=True, url=url)

    def wait_for(self, condition, timeout):
        """Reads the browser's messages until condition() holds; False after `timeout` s."""
        deadline = time.monotonic() + timeout
        while not condition():
            try:
                self._read(min(deadline, time.monotonic() + 1))
            except TimeoutError:
                pass
            if time.monotonic() >= deadline:
                return condition()
        return True

    def evaluate(self, expression, session=True):
        """The expression's value; a promise is waited for."""
        result = self.call("Runtime.evaluate", session=session, expression=expression, returnByValue=True,
                           awaitPromise=True)
        return result.get("result", {}).get("value")

    def new_tab(self, url, background=False):
        """A second tab of the same profile at `url` (`background`: behind the first, which
        stays visible); returns its session id."""
        target = self.call("Target.createTarget", url=url, background=background)["targetId"]
        return self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def screenshot(self):
        data = self.call("Page.captureScreenshot", session=True, format="png")["data"]
        return base64.b64decode(data)
