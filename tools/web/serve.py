#!/usr/bin/python3
"""Serves the browser page as a web server should: each file gzip-compressed for a
browser that accepts it (the build's FILE.gz beside FILE, else compressed once here and
kept in memory), with its type (application/wasm for the game), its length, and
`Cache-Control: no-cache` so that a new build is seen at the next visit (an unchanged
file answers a browser's If-Modified-Since with 304).

    serve.py DIR [PORT]      (127.0.0.1; PORT 0 or none picks a free one)
"""
import email.utils
import gzip
import http.server
import io
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".data": "application/octet-stream", ".css": "text/css"}
# Already compressed, or too small to gain.
PLAIN = {".png"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # path -> (mtime, gzip bytes) for files without a build's .gz
    compressed = {}
    compressed_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or not accepts or extension in PLAIN:
            return super().send_head()
        if self.unchanged_since(path):
            self.send_response(304)
            self.end_headers()
            return None
        body = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(path))))
        self.end_headers()
        return io.BytesIO(body)

    def unchanged_since(self, path):
        """True when the browser's copy (If-Modified-Since) is as new as the file: the
        service worker's first caching then costs a question, not the page again."""
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            return int(os.path.getmtime(path)) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False

    def gzipped(self, path):
        mtime = os.path.getmtime(path)
        built = path + ".gz"
        # A .gz older than its file is left from an earlier build.
        if os.path.isfile(built) and os.path.getmtime(built) >= mtime:
            with open(built, "rb") as f:
                return f.read()
        with self.compressed_lock:
            kept = self.compressed.get(path)
            if kept and kept[0] == mtime:
                return kept[1]
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 9, mtime=0)
            self.compressed[path] = (mtime, body)
            return body


def serve(directory, port=0):
    """A server on 127.0.0.1 in a thread of its own; returns it (server_address names the port)."""
    handler = lambda *args, **kwargs: PageHandler(*args, directory=str(directory), **kwargs)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    server = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print(f"serving {sys.argv[1]} on http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
