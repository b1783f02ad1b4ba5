#!/usr/bin/env python3
"""Serves the web build (a static folder) on 127.0.0.1 for trying it by hand and for the tests.

Usage: serve.py [--root DIR] [--gzip] [--verbose] [PORT]   (PORT 0 or none: a free one)
Prints "serving DIR on http://127.0.0.1:PORT/" once listening. --gzip compresses responses for
clients that accept it, as a production server would, so the figures can count compressed bytes.
"""
import argparse, email.utils, functools, gzip, http.server, os, sys, threading

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".css": "text/css",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".ogg": "audio/ogg",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # Revalidate every time (cheap 304s): a rebuilt site is seen at once; offline play comes
        # from the service worker, not the HTTP cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        if self.server.gzip and "gzip" in self.headers.get("Accept-Encoding", ""):
            path = self.translate_path(self.path)
            if os.path.isfile(path):
                return self._send_gzip(path)
        super().do_GET()

    def _send_gzip(self, path):
        stat = os.stat(path)
        if self._not_modified(stat):
            self.send_response(304)
            self.end_headers()
            return
        body = self.server.compressed(path, stat)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        self.wfile.write(body)
        self.server.count(self.path, len(body), stat.st_size)

    def _not_modified(self, stat):
        since = self.headers.get("If-Modified-Since")
        if not since:
            return False
        try:
            return int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, OverflowError):
            return False

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        sent = source.tell() - start
        self.server.count(self.path, sent, sent)

    def handle_one_request(self):
        try:
            super().handle_one_request()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True  # the browser went away mid-file (a closed tab)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root, port=0, use_gzip=False, verbose=False):
        super().__init__(("127.0.0.1", port), functools.partial(Handler, directory=root))
        self.root, self.gzip, self.verbose = root, use_gzip, verbose
        self.lock = threading.Lock()
        self.gzip_cache = {}
        self.reset_counts()

    def compressed(self, path, stat=None):
        """The gzip form of a file, made once per version of it."""
        stat = stat or os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            body = self.gzip_cache.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6, mtime=0)
            with self.lock:
                self.gzip_cache[key] = body
        return body

    def precompress(self):
        """Compresses every file now, as a server with precompressed files would have them."""
        for folder, _, names in os.walk(self.root):
            for name in names:
                self.compressed(os.path.join(folder, name))
        return self

    @property
    def port(self):
        return self.server_address[1]

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def count(self, path, sent, plain):
        with self.lock:
            self.sent_bytes += sent
            self.plain_bytes += plain
            self.requests.append(path)

    def reset_counts(self):
        with getattr(self, "lock", threading.Lock()):
            self.sent_bytes, self.plain_bytes, self.requests = 0, 0, []

    def start(self):
        """Serves on a background thread (for the tests); stop with shutdown()."""
        thread = threading.Thread(target=self.serve_forever, daemon=True)
        thread.start()
        return self

    def stop(self):
        self.shutdown()
        self.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("port", nargs="?", type=int, default=0)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "../../build-web/site"))
    parser.add_argument("--gzip", action="store_true", help="compress responses for clients that accept gzip")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"{root} holds no index.html: build the site with `make web` first")
    server = Server(root, args.port, args.gzip, args.verbose)
    if args.gzip:
        server.precompress()
    print(f"serving {root} on {server.url}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
