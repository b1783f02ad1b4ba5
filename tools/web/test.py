#!/usr/bin/env python3
"""The web build in headless Chromium: builds the site (`make web`), serves it on a free
127.0.0.1 port and plays it through the DevTools protocol and window.CandyShot.

Usage: test.py [--site DIR] [--shots DIR]
  --site DIR   test that folder as it is (no build)
  --shots DIR  also save screenshots of the screens on the desktop and phone viewports

One line per check, then "N passed, N failed"; the exit code is non-zero on any failure.
One browser serves every check; the pages that fail on purpose run in browser contexts of
their own, and every other page must log no uncaught exception and no console error.
"""
import argparse, os, sys, time, traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools, serve  # noqa: E402
from game_page import DESKTOP, PHONE, PHONE_UPRIGHT, SITE, GamePage, build_site, png_not_blank  # noqa: E402

# Level 0 from the title: the quick start opens it; one lob clears it (as the desktop's
# end-of-level script test plays it).
CLEAR_LEVEL_0 = "frames 1\nclick StartButton\nwait 1\naim 32\nshoot\nwait 5\n"
CLEAR = 2  # a level's state once cleared (progress.clearDatas[N].state)
GAME_FILES = ("candy-shot.js", "candy-shot.wasm", "candy-shot.data")


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def run(self, name, fn, *args):
        start = time.monotonic()
        try:
            detail = fn(*args)
        except Exception as error:  # a check's failure, whatever raised it, is reported, not fatal
            self.failed += 1
            message = str(error) or type(error).__name__
            if not isinstance(error, (AssertionError, devtools.DevToolsError)):
                message += "\n" + traceback.format_exc()
            print(f"FAIL {name}: {message}", flush=True)
            return False
        self.passed += 1
        print(f"ok   {name} ({time.monotonic() - start:.1f} s){': ' + detail if detail else ''}", flush=True)
        return True


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def element_shown(page, element_id):
    return page.evaluate(f"(() => {{ const e = document.getElementById('{element_id}');"
                         " return !!e && !e.hidden && e.getClientRects().length > 0; })()")


class WebTest:
    def __init__(self, server, browser, shots):
        self.server, self.browser, self.shots = server, browser, shots
        self.page = browser.new_page()
        self.game = GamePage(self.page)
        self.game.viewport(DESKTOP, touch=False)
        self.gold = None

    # --- the main page: one tab, one browser context, as a player's ---

    def title(self):
        self.server.reset_counts()
        seconds = self.game.open(self.server.url, timeout=10)
        state = self.game.state()
        expect(state["scene"] == "Title", f"scene {state['scene']!r}, not the title")
        ok, report = png_not_blank(self.game.screenshot_png())
        expect(ok, f"CandyShot.screenshot(): {report}")
        return f"first frame after {seconds:.1f} s"

    def clear_level_0(self):
        before = self.game.state()["progress"]["totalGold"]
        self.game.run(CLEAR_LEVEL_0)
        # A first clear shows the skin progress popup before the clear popup.
        deadline = time.monotonic() + 15
        while True:
            state = self.game.state()
            if "ClearPopup" in state["popups"] and state["progress"]["totalGold"] > before:
                break
            expect(time.monotonic() < deadline, f"no clear popup with gold paid: popups {state['popups']}, "
                                                 f"gold {state['progress']['totalGold']} (was {before})")
            if state["popups"][:1] == ["SubRewardPopup"]:
                self.game.run("click OkButton\nwait 0.5\n")
            else:
                time.sleep(0.2)
        level = state["progress"]["clearDatas"][0]
        expect(level["state"] == CLEAR, f"level 0 is in state {level['state']}, not cleared")
        self.gold = state["progress"]["totalGold"]
        return f"gold {before} -> {self.gold}"

    def reload_keeps_progress(self):
        expect(self.gold is not None, "needs the level 0 clear")
        self.game.reload(timeout=15)
        state = self.game.state()
        expect(state["scene"] == "Title", f"scene {state['scene']!r} after the reload")
        expect(state["progress"]["clearDatas"][0]["state"] == CLEAR, "level 0 is no longer cleared")
        expect(state["progress"]["totalGold"] == self.gold,
               f"gold {state['progress']['totalGold']} after the reload, was {self.gold}")
        return f"level 0 cleared, gold {self.gold}"

    def watch_replay(self):
        expect(self.gold is not None, "needs the level 0 clear")
        self.game.run("click LobbyButton\nwait 1\nclick Watch_0\nwait 0.5\n")
        deadline = time.monotonic() + 20
        while True:
            state = self.game.state()
            replay = state.get("replay") or {}
            if replay.get("ended"):
                break
            expect(time.monotonic() < deadline, f"the replay did not play to its end: scene {state['scene']!r}, "
                                                 f"replay {replay}")
            time.sleep(0.2)
        expect(replay["level"] == 0 and replay["shotsPlayed"] == 1, f"replay {replay}")
        expect(not state["popups"], f"popups {state['popups']} after a replay")
        expect(state["progress"]["totalGold"] == self.gold, "a replay paid gold")
        if self.shots:
            with open(os.path.join(self.shots, "replay-end.png"), "wb") as f:
                f.write(self.game.screenshot_png())
        self.game.run("click CloseButton\nwait 1\n")
        scene = self.game.state()["scene"]
        expect(scene == "Lobby", f"scene {scene!r} after closing the replay")
        self.game.run("click HomeButton\nwait 1\n")  # the checks after this one start at the title
        return f"{replay['frame']} frames, then the lobby"

    def downloads_once(self):
        self.page.wait_for("navigator.serviceWorker.controller !== null", timeout=15)
        self.page.wait_for("caches.match('candy-shot.data').then(r => !!r)", timeout=20)
        counts = {name: self.server.requests.count("/" + name) for name in GAME_FILES}
        expect(all(n == 1 for n in counts.values()), f"bodies sent: {counts}")
        return "the offline copy came from the HTTP cache"

    def bad_script_rejected(self):
        message = self.page.evaluate("CandyShot.run('no-such-command 1').then(() => '', e => e.message)")
        expect(message, "run() of an unknown command resolved")
        return f"rejected: {message}"

    def touch(self, metrics, url):
        self.game.viewport(metrics, touch=True)
        if url:
            self.game.open(url, timeout=15)
        else:
            self.game.run("click StartButton\nwait 1\n")
        before, after = self.game.aim_and_fire_by_touch()
        expect(after == before + 1, f"shots {before} -> {after}: one touch drag must fire once")
        return f"{metrics['width']}x{metrics['height']}: shots {before} -> {after}"

    def portrait_card(self):
        self.game.viewport(PHONE_UPRIGHT, touch=True)
        self.page.wait_for("!document.getElementById('turn').hidden", timeout=3)
        text = self.page.evaluate("document.querySelector('#turn p').textContent")
        expect(text == "Turn your phone sideways", f"the card says {text!r}")
        if self.shots:
            self.page.screenshot(os.path.join(self.shots, "phone-turn-card.png"))
        self.game.open(self.server.url + "?lang=ko", timeout=15)
        text = self.page.evaluate("document.querySelector('#turn p').textContent")
        expect(text == "휴대폰을 가로로 돌려 주세요", f"with lang=ko the card says {text!r}")
        expect(self.game.state()["device"]["language"] == "ko", "lang=ko did not reach the game")
        if self.shots:
            self.page.screenshot(os.path.join(self.shots, "phone-turn-card-ko.png"))
        self.game.viewport(PHONE, touch=True)
        self.page.wait_for("document.getElementById('turn').hidden", timeout=3)
        return "shown upright (English, and Korean with lang=ko), gone sideways"

    def offline(self):
        self.page.wait_for("navigator.serviceWorker.controller !== null", timeout=10)
        for name in GAME_FILES:
            self.page.wait_for(f"caches.match('{name}').then(r => !!r)", timeout=20)
        self.server.stop()
        self.game.open(self.server.url, timeout=15)
        state = self.game.state()
        expect(state["scene"] == "Title", f"scene {state['scene']!r} offline")
        return "the title from the service worker's copy with the server stopped"

    def no_errors(self):
        problems = self.page.problems()
        expect(not problems, f"{len(problems)} error(s):\n  " + "\n  ".join(problems[:20]))
        return "no uncaught exception, no console error"

    # --- pages that fail or refuse on purpose, each in a browser context of its own ---

    def isolated(self, setup, url, check):
        page = self.browser.new_page(isolated=True)
        try:
            game = GamePage(page)
            game.viewport(DESKTOP, touch=False)
            setup(page)
            page.navigate(url, wait_load=False)  # a held request may hold the load event too
            page.wait_for("typeof window.CandyShot === 'object'", timeout=10)
            return check(page, game)
        finally:
            page.close()

    def missing_feature(self, feature, source):
        def setup(page):
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": source})

        def check(page, game):
            page.wait_for("!document.getElementById('problem').hidden", timeout=5)
            message = page.evaluate("document.getElementById('problem-message').textContent")
            expect(feature in message, f"the panel says {message!r}")
            expect(page.evaluate("document.getElementById('loading').hidden"), "the loading screen still shows")
            expect(page.evaluate("!window.Module"), "the game was loaded all the same")
            return message
        return self.isolated(setup, self.server.url, check)

    def fullscreen_button(self):
        shown = element_shown(self.page, "fullscreen")
        expect(shown, "no fullscreen button where the browser has the Fullscreen API")
        x, y = self.page.evaluate("(() => { const r = document.getElementById('fullscreen').getBoundingClientRect();"
                                  " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        self.page.wait_for("document.fullscreenElement && document.fullscreenElement.id === 'game'", timeout=5)
        self.page.evaluate("document.exitFullscreen()")
        self.page.wait_for("!document.fullscreenElement", timeout=5)

        def setup(page):
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source":
                      "for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled'])"
                      " Object.defineProperty(Document.prototype, name, { get: () => false });"})

        def check(page, game):
            game.wait_ready(15)
            expect(not element_shown(page, "fullscreen"), "a fullscreen button without the Fullscreen API")
            return "shown, fills the screen with the game; hidden without the API"
        return self.isolated(setup, self.server.url, check)

    def failed_download(self, name):
        def setup(page):
            page.call("Fetch.enable", {"patterns": [{"urlPattern": f"*/{name}*"}]})

        def check(page, game):
            paused = self.browser.wait_event("Fetch.requestPaused", page.session, timeout=15)
            page.call("Fetch.failRequest", {"requestId": paused["requestId"], "errorReason": "ConnectionRefused"})
            page.wait_for("!document.getElementById('problem').hidden", timeout=10)
            ready = page.evaluate("CandyShot.ready.then(() => 'resolved', e => 'rejected: ' + e.message)")
            expect(ready.startswith("rejected"), f"CandyShot.ready {ready}")
            message = page.evaluate("document.getElementById('problem-message').textContent")
            expect(name in message, f"the panel says {message!r}")
            return message
        return self.isolated(setup, self.server.url, check)

    def refused_start(self, query, word):
        def check(page, game):
            page.wait_for("!document.getElementById('problem').hidden", timeout=15)
            message = page.evaluate("document.getElementById('problem-message').textContent")
            expect(word in message, f"the panel says {message!r}")
            return message
        return self.isolated(lambda page: None, self.server.url + query, check)

    def script_parameter(self):
        name = "web-test-script.txt"
        path = os.path.join(self.server.root, name)
        with open(path, "w") as f:
            f.write("wait 0.3\nclick LobbyButton\nwait 0.5\n")
        try:
            def check(page, game):
                game.wait_ready(15)
                game.wait_state(lambda s: s["scene"] == "Lobby", timeout=10)
                return "the title's Lobby button clicked by the script file"
            return self.isolated(lambda page: None, self.server.url + "?script=" + name, check)
        finally:
            os.unlink(path)

    def refused_storage(self):
        def setup(page):
            # What a private window or a blocked site does: opening a database throws.
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source":
                      "IDBFactory.prototype.open = function () {"
                      " throw new DOMException('The operation is insecure.', 'SecurityError'); };"})

        def check(page, game):
            game.wait_ready(15)
            expect(game.state()["scene"] == "Title", "the game does not play without storage")
            page.wait_for("!document.getElementById('notice').hidden", timeout=5)
            notice = page.evaluate("document.getElementById('notice').textContent")
            expect(notice == "Your progress will not be kept in this browser.", f"the notice says {notice!r}")
            return "plays, and says once that progress is not kept"
        return self.isolated(setup, self.server.url, check)

    # --- screenshots for people to look at (--shots) ---

    def tour(self, prefix, metrics, touch):
        """A fresh player's screens (a browser context of its own: level 0 not yet cleared)."""
        page = self.browser.new_page(isolated=True)
        try:
            return self._tour(GamePage(page), prefix, metrics, touch)
        finally:
            page.close()

    def _tour(self, game, prefix, metrics, touch):
        game.viewport(metrics, touch=touch)
        base = self.server.url

        def shot(name):
            game.page.wait_for("document.getElementById('loading').hidden", timeout=5)
            game.page.screenshot(os.path.join(self.shots, f"{prefix}-{name}.png"))

        screens = [
            ("title", "", "wait 1.5\n"),
            ("lobby", "?scene=Lobby", "wait 1\n"),
            ("shop", "?scene=Skin", "wait 1.5\n"),
            ("level-mid-shot", "?scene=Game&level=0", "wait 0.5\naim 32\nshoot\nwait 0.45\n"),
        ]
        for name, query, script in screens:
            game.open(base + query, timeout=20)
            game.run(script)
            shot(name)
        game.run("wait 4.5\n")
        deadline = time.monotonic() + 15
        while "ClearPopup" not in game.state()["popups"] and time.monotonic() < deadline:
            popups = game.state()["popups"]
            game.run("click OkButton\nwait 0.5\n" if popups[:1] == ["SubRewardPopup"] else "wait 0.5\n")
        game.run("wait 3\n")  # the count-up and the stars
        shot("clear-popup")
        return f"{len(screens) + 1} screenshots in {self.shots}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", help="test this folder as it is (no `make web`)")
    parser.add_argument("--shots", help="save screenshots of the screens in this folder")
    args = parser.parse_args()
    checks = Checks()

    site = os.path.abspath(args.site) if args.site else SITE
    def build():
        ok, output = build_site()
        expect(ok, output)
        return "build-web/site"

    if not args.site:
        if not checks.run("the site builds (make web)", build):
            print(f"{checks.passed} passed, {checks.failed} failed")
            return 1
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    server = serve.Server(site).start()
    browser = devtools.Browser()
    try:
        t = WebTest(server, browser, args.shots)
        for feature, source in (("WebAssembly", "delete window.WebAssembly;"),
                                ("WebGL", "HTMLCanvasElement.prototype.getContext = () => null;")):
            checks.run(f"an error panel, not a blank page, without {feature}", t.missing_feature, feature, source)
        for name in GAME_FILES:
            checks.run(f"an error panel when {name} fails to download", t.failed_download, name)
        checks.run("plays without IndexedDB and says progress is not kept", t.refused_storage)
        checks.run("the script URL parameter runs a file served beside the page", t.script_parameter)
        for query, word in (("?scene=MapTool", "desktop"), ("?level=abc", "level")):
            checks.run(f"a panel with the game's reason for {query}", t.refused_start, query, word)
        if checks.run("the title within 10 s, a non-blank frame", t.title):
            checks.run("a first visit downloads each game file once, offline copy included", t.downloads_once)
            checks.run("the fullscreen button", t.fullscreen_button)
            checks.run("run() rejects a bad script with the game's message", t.bad_script_rejected)
            if checks.run("level 0 cleared by run(): clear popup, gold paid", t.clear_level_0):
                if checks.run("a reload keeps the level cleared and the gold", t.reload_keeps_progress):
                    checks.run("the lobby's watch mark plays the clear back, paying nothing", t.watch_replay)
            checks.run("a touch drag aims and fires at 1280x720", t.touch, DESKTOP, None)
            checks.run("a touch drag aims and fires on a phone (915x412, x2.625)", t.touch, PHONE,
                       server.url + "?scene=Game&level=0")
            checks.run("a phone held upright shows the turn card", t.portrait_card)
            if args.shots:
                checks.run("screenshots on the desktop viewport", t.tour, "desktop", DESKTOP, False)
                checks.run("screenshots on the phone viewport", t.tour, "phone", PHONE, True)
            browser.drain(0.5)
            checks.run("no uncaught error or console error on the way", t.no_errors)
            checks.run("starts offline after the first visit", t.offline)
    finally:
        browser.close()
        try:
            server.stop()
        except OSError:
            pass
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
