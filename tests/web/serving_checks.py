"""What tools/web/serve.py (`./web.sh serve`) sends: each of the page's files gzip-
compressed for a browser that accepts it, with its type and its length, the same bytes
once unpacked; plain to one that does not."""
import gzip
import pathlib
import urllib.error
import urllib.request

TYPES = {"index.html": "text/html", "index.js": "text/javascript", "index.wasm": "application/wasm",
         "index.data": "application/octet-stream"}


def fetch(url, encoding, modified=None):
    headers = {"Accept-Encoding": encoding} if encoding else {}
    if modified:
        headers["If-Modified-Since"] = modified
    request = urllib.request.Request(url, headers=headers)
    with urllib.request.urlopen(request, timeout=30) as reply:
        return reply.headers, reply.read()


def check_serving(page_dir, base):
    failures = []
    sent = 0
    for name, kind in TYPES.items():
        raw = (pathlib.Path(page_dir) / name).read_bytes()
        headers, body = fetch(base + name, "gzip, deflate, br")
        sent += len(body)
        if headers.get("Content-Encoding") != "gzip" or int(headers.get("Content-Length", -1)) != len(body):
            failures.append(f"{name}: sent as {headers.get('Content-Encoding')}, {headers.get('Content-Length')} "
                            f"bytes announced, {len(body)} sent")
        elif gzip.decompress(body) != raw:
            failures.append(f"{name}: the gzip sent does not unpack to the file")
        if not headers.get("Content-Type", "").startswith(kind):
            failures.append(f"{name}: sent as {headers.get('Content-Type')}, not {kind}")
        if "Accept-Encoding" not in headers.get("Vary", ""):
            failures.append(f"{name}: no Vary: Accept-Encoding")
        try:
            fetch(base + name, "gzip", headers.get("Last-Modified"))
            failures.append(f"{name}: an unchanged file was sent again to a browser that had it")
        except urllib.error.HTTPError as reply:
            if reply.code != 304:
                failures.append(f"{name}: a browser that had the file got {reply.code}, not 304")
        plain_headers, plain = fetch(base + name, None)
        if plain != raw or plain_headers.get("Content-Encoding"):
            failures.append(f"{name}: a browser without gzip got {len(plain)} bytes "
                            f"({plain_headers.get('Content-Encoding')}), not the file's {len(raw)}")
    print(f"web page test: the page's four files as sent: {sent / 1e6:.2f} MB")
    return failures
