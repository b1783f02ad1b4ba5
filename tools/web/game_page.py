"""The game's page in a browser tab, driven through window.CandyShot and DevTools input.

Shared by the web test and the figures: building and serving the site, viewports, waiting for
the first frame, the state snapshot, scripts, and touches at the game's reference coordinates.
"""
import base64, json, os, subprocess, sys, tempfile, time

import devtools

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SITE = os.path.join(REPO, "build-web", "site")
REF_W, REF_H = 1280, 720  # the game's reference view; scripts use it with y up

DESKTOP = {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False}
PHONE = {"width": 915, "height": 412, "deviceScaleFactor": 2.625, "mobile": True}
PHONE_UPRIGHT = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}


def build_site():
    """`make web` at the top of the repository; returns (ok, the output's last lines)."""
    run = subprocess.run(["make", "web"], cwd=REPO, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode == 0 and os.path.isfile(os.path.join(SITE, "index.html")):
        return True, ""
    return False, "\n".join(run.stdout.splitlines()[-30:])


def png_not_blank(png_bytes):
    """The repository's blank-screenshot check, on bytes."""
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        f.write(png_bytes)
    try:
        run = subprocess.run([sys.executable, os.path.join(REPO, "tools", "png_not_blank.py"), f.name],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return run.returncode == 0, run.stdout.strip()
    finally:
        os.unlink(f.name)


class GamePage:
    def __init__(self, page):
        self.page = page
        self.touch = False

    def viewport(self, metrics, touch=None):
        # Touch first: the page reads the device's touch points when the viewport changes.
        if touch is not None and touch != self.touch:
            self.page.call("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
            self.touch = touch
        self.page.call("Emulation.setDeviceMetricsOverride", metrics)

    def open(self, url, timeout=20):
        """Navigates and waits for the game's first frame; returns seconds from navigation."""
        start = time.monotonic()
        self.page.navigate(url, timeout)
        self.wait_ready(timeout - (time.monotonic() - start))
        return time.monotonic() - start

    def reload(self, timeout=20):
        start = time.monotonic()
        self.page.reload(timeout)
        self.wait_ready(timeout - (time.monotonic() - start))
        return time.monotonic() - start

    def wait_ready(self, timeout):
        ms = max(1, int(timeout * 1000))
        self.page.evaluate("Promise.race([CandyShot.ready, new Promise((_, no) => setTimeout(() => "
                           f"no(new Error('no first frame within {ms} ms')), {ms}))])", timeout + 5)

    def state(self):
        return self.page.evaluate("CandyShot.state()")

    def run(self, script, timeout=60):
        """Runs script lines in the game; raises DevToolsError with the game's message on failure."""
        return self.page.evaluate(f"CandyShot.run({json.dumps(script)})", timeout)

    def screenshot_png(self):
        url = self.page.evaluate("CandyShot.screenshot()")
        return base64.b64decode(url.split(",", 1)[1])

    def wait_state(self, test, timeout=10, interval=0.1):
        """Polls the snapshot until test(state) holds; returns that state, or raises."""
        deadline = time.monotonic() + timeout
        state = None
        while time.monotonic() < deadline:
            state = self.state()
            if test(state):
                return state
            time.sleep(interval)
        raise devtools.DevToolsError(f"state not reached within {timeout} s; last: scene {state and state.get('scene')}, "
                                     f"popups {state and state.get('popups')}")

    def to_css(self, x, y):
        """A reference point (y up) to CSS pixels of the page, through the game's 16:9 letterbox."""
        left, top, w, h = self.page.evaluate(
            "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        scale = min(w / REF_W, h / REF_H)
        ox, oy = left + (w - REF_W * scale) / 2, top + (h - REF_H * scale) / 2
        return ox + x * scale, oy + (REF_H - y) * scale

    def touch_path(self, points, step=0.05):
        """One finger down at the first reference point, along the others, and up."""
        def event(kind, point):
            x, y = self.to_css(*point)
            touches = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
            self.page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touches})
            time.sleep(step)  # let a frame or two see each step, as a finger would
        event("touchStart", points[0])
        for point in points[1:]:
            event("touchMove", point)
        event("touchEnd", points[-1])

    def aim_and_fire_by_touch(self):
        """Drags the aiming control from its middle and lets go; returns the shots before and after."""
        state = self.wait_state(lambda s: s.get("scene") == "Game" and "controlRect" in s.get("game", {}))
        shots = state["game"]["TotalShot"]
        x, y, w, h = state["game"]["controlRect"]
        cx, cy = x + w / 2, y + h / 2
        self.touch_path([(cx, cy), (cx - 30, cy + 20), (cx - 60, cy + 40), (cx - 70, cy + 55)])
        self.wait_state(lambda s: s["game"]["TotalShot"] != shots, timeout=3)
        time.sleep(0.3)  # a doubled input (touch and a mouse made from it) would fire again by now
        return shots, self.state()["game"]["TotalShot"]
