"""A small client of Chromium's DevTools protocol on the standard library alone.

Browser starts headless Chromium on a fresh profile and talks to it over one WebSocket (the
browser endpoint, with flattened sessions); Page is one tab of it. Events the tests care about
(uncaught exceptions, console errors) are collected as they arrive, whichever call reads them.
"""
import base64, json, os, shutil, socket, struct, subprocess, tempfile, time, urllib.parse


class DevToolsError(Exception):
    pass


def find_chromium():
    """$CHROMIUM, else Debian's /usr/bin/chromium, else chromium on PATH."""
    for candidate in (os.environ.get("CHROMIUM"), "/usr/bin/chromium", shutil.which("chromium")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise DevToolsError("chromium not found: install Debian's chromium or set $CHROMIUM")


class WebSocket:
    """Client side of RFC 6455, text frames only, enough for the DevTools endpoint."""

    def __init__(self, url, timeout=30):
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                   f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        self.buffer = b""
        head = self._read_until(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise DevToolsError(f"WebSocket handshake refused: {head[:200]!r}")

    def _read_until(self, marker):
        while marker not in self.buffer:
            self._fill()
        head, self.buffer = self.buffer.split(marker, 1)
        return head

    def _fill(self):
        chunk = self.sock.recv(1 << 20)
        if not chunk:
            raise DevToolsError("the browser closed the DevTools connection")
        self.buffer += chunk

    def _read(self, n):
        while len(self.buffer) < n:
            self._fill()
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def send(self, text):
        payload = text.encode()
        n = len(payload)
        head = bytes([0x81])
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i & 3] for i, b in enumerate(payload))
        self.sock.sendall(head + mask + masked)

    def receive(self, timeout):
        """One whole message (fragments joined), or None when nothing came within timeout."""
        self.sock.settimeout(timeout)
        try:
            message = b""
            while True:
                b0, b1 = self._read(2)
                n = b1 & 0x7F
                if n == 126:
                    n = struct.unpack(">H", self._read(2))[0]
                elif n == 127:
                    n = struct.unpack(">Q", self._read(8))[0]
                mask = self._read(4) if b1 & 0x80 else None
                data = self._read(n)
                if mask:
                    data = bytes(b ^ mask[i & 3] for i, b in enumerate(data))
                opcode = b0 & 0x0F
                if opcode == 0x8:
                    raise DevToolsError("the browser closed the DevTools connection")
                if opcode == 0x9:  # ping: answer, keep reading
                    self.sock.sendall(bytes([0x8A, 0x80]) + os.urandom(4))
                    continue
                message += data
                if b0 & 0x80:
                    return message.decode()
        except socket.timeout:
            return None
        finally:
            self.sock.settimeout(None)

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Browser:
    """Headless Chromium on a fresh profile; the flags make it render WebGL on the CPU."""

    def __init__(self, chromium=None):
        self.profile = tempfile.mkdtemp(prefix="candy-web-chromium-")
        args = [chromium or find_chromium(), "--headless=new", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0"]
        if os.geteuid() == 0:  # Chromium refuses to run its sandbox as root
            args.append("--no-sandbox")
        args.append("about:blank")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        self.ws = WebSocket(self._endpoint())
        self.next_id = 0
        self.events = []  # (sessionId, method, params) not yet taken by a waiter
        self.problems = []  # (session, text) of uncaught exceptions and console errors

    def _endpoint(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise DevToolsError(f"chromium exited with {self.process.returncode}: {self.log_tail()}")
            try:
                port, path = open(port_file).read().split()[:2]
                return f"ws://127.0.0.1:{port}{path}"
            except (OSError, ValueError):
                time.sleep(0.05)
        raise DevToolsError("chromium did not open its DevTools port within 30 s")

    def log_tail(self):
        try:
            return open(self.log.name, errors="replace").read()[-2000:]
        except OSError:
            return ""

    def call(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        ident = self.next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"{method}: no answer within {timeout} s")
            reply = self._pump(left)
            if reply and reply.get("id") == ident:
                if "error" in reply:
                    raise DevToolsError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})

    def _pump(self, timeout):
        """Reads one message; events are recorded and returned as None."""
        text = self.ws.receive(timeout)
        if text is None:
            return None
        message = json.loads(text)
        if "method" in message:
            self._note(message)
            self.events.append((message.get("sessionId"), message["method"], message.get("params", {})))
            return None
        return message

    def _note(self, message):
        method, params, session = message["method"], message.get("params", {}), message.get("sessionId")
        if method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.problems.append((session, f"uncaught exception: {text} ({details.get('url', '')}:{details.get('lineNumber', '')})"))
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            args = [a.get("value", a.get("description", "")) for a in params.get("args", [])]
            self.problems.append((session, "console error: " + " ".join(str(a) for a in args)))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            entry = params["entry"]
            self.problems.append((session, f"console error ({entry.get('source')}): {entry.get('text')} {entry.get('url', '')}"))

    def wait_event(self, method, session=None, timeout=30, match=lambda params: True):
        deadline = time.monotonic() + timeout
        while True:
            for i, (sid, name, params) in enumerate(self.events):
                if name == method and (session is None or sid == session) and match(params):
                    del self.events[i]
                    return params
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"no {method} within {timeout} s")
            self._pump(min(left, 0.5))

    def drain(self, seconds=0.0):
        """Reads whatever events arrive within seconds (and any already buffered)."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if self._pump(max(left, 0.01)) is None and left <= 0:
                return

    def new_page(self, isolated=False):
        """A new tab; isolated: in a browser context of its own (no shared storage, cache or
        service workers), removed again when the page closes."""
        params = {"url": "about:blank"}
        context = None
        if isolated:
            context = self.call("Target.createBrowserContext")["browserContextId"]
            params["browserContextId"] = context
        target = self.call("Target.createTarget", params)["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session, context)

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (DevToolsError, OSError):
            pass
        self.ws.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab, attached through a flattened session."""

    def __init__(self, browser, target, session, context=None):
        self.browser, self.target, self.session, self.context = browser, target, session, context
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(f"{domain}.enable")

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def navigate(self, url, timeout=30, wait_load=True):
        self.browser.events = [e for e in self.browser.events if e[1] != "Page.loadEventFired"]
        result = self.call("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise DevToolsError(f"navigation to {url} failed: {result['errorText']}")
        if wait_load:
            self.browser.wait_event("Page.loadEventFired", self.session, timeout)

    def reload(self, timeout=30, ignore_cache=False):
        self.browser.events = [e for e in self.browser.events if e[1] != "Page.loadEventFired"]
        self.call("Page.reload", {"ignoreCache": ignore_cache})
        self.browser.wait_event("Page.loadEventFired", self.session, timeout)

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression (awaited when it is a Promise)."""
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True, "timeout": int(timeout * 1000)},
                           timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError(f"{expression[:80]}: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=10, interval=0.1):
        """Polls expression until it is truthy; returns its value, or raises at the timeout."""
        deadline = time.monotonic() + timeout
        last_error = None
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression, timeout=max(1.0, deadline - time.monotonic()))
                if value:
                    return value
            except DevToolsError as error:
                last_error = error
            time.sleep(interval)
        raise DevToolsError(f"not true within {timeout} s: {expression}" + (f" ({last_error})" if last_error else ""))

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def problems(self):
        return [text for session, text in self.browser.problems if session == self.session]

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})
        if self.context:
            self.browser.call("Target.disposeBrowserContext", {"browserContextId": self.context})
