#!/usr/bin/env python3
"""Serves the web site (make web-serve) as a static host should:

    tools/web-serve.py [SITE] [--port 8080] [--host 127.0.0.1]

- Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp on
  every answer: the game's workers share memory, which a browser allows only to a page so
  isolated;
- application/wasm for .wasm, so the browser compiles it while it downloads;
- gzip for whatever compresses, when the browser accepts it (kept compressed in memory);
- no caching of the game's files without asking, so a rebuilt site is what a reload gets, and
  an ETag on each, so that asking costs nothing when a file has not changed (the service
  worker asks for every file the page has just loaded).
"""

import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
}
COMPRESSED = {".html", ".js", ".css", ".wasm", ".data", ".json", ".txt", ".svg", ".webmanifest"}


class Handler(http.server.BaseHTTPRequestHandler):
    site = "."
    cache = {}
    lock = threading.Lock()
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        if os.environ.get("LOGLARK_SERVE_LOG"):
            sys.stderr.write("web-serve: " + (format % args) + "\n")

    def common_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cache-Control", "no-cache")

    def fail(self, code, text):
        body = (text + "\n").encode()
        self.send_response(code)
        self.common_headers()
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def file_for(self, url_path):
        path = url_path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or "\\" in p or p.startswith(".") for p in parts):
            return None
        full = os.path.join(self.site, *parts)
        real = os.path.realpath(full)
        if not real.startswith(os.path.realpath(self.site) + os.sep) or not os.path.isfile(real):
            return None
        return real

    def body_of(self, real, compress):
        stat = os.stat(real)
        key = (real, stat.st_mtime_ns, stat.st_size, compress)
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        with open(real, "rb") as f:
            data = f.read()
        if compress:
            data = gzip.compress(data, compresslevel=9)
        with self.lock:
            self.cache = {k: v for k, v in self.cache.items() if k[0] != real or k[3] != compress}
            self.cache[key] = data
        return data

    def do_GET(self):
        real = self.file_for(self.path)
        if real is None:
            self.fail(404, "not found: " + self.path)
            return
        ext = os.path.splitext(real)[1].lower()
        compress = ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        stat = os.stat(real)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-gz" if compress else "")
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.common_headers()
            self.send_header("ETag", etag)
            if ext in COMPRESSED:
                self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        body = self.body_of(real, compress)
        self.send_response(200)
        self.common_headers()
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("ETag", etag)
        if compress:
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    do_HEAD = do_GET


def main():
    parser = argparse.ArgumentParser(description="Serve the Loglark web site with the headers it needs.")
    parser.add_argument("site", nargs="?", default="build-web/site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("web-serve: %s has no index.html (make web builds the site)" % args.site)
    Handler.site = os.path.abspath(args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print("web-serve: http://%s:%d/ (Ctrl-C stops)" % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
