#!/usr/bin/env python3
"""Figures of the web build in headless Chromium, medians over fresh browsers (cold caches).

Usage: figures.py [--site DIR] [--runs N] [--aims levelcheck.json] [--json FILE]
Per run, on a fresh profile and a localhost server that gzips as a production one would:
  bytes        transferred to the first frame, compressed and uncompressed
  first frame  navigation start to the game's first presented frame (performance mark)
  frame CPU    per play-scene frame while a shot flies: the page's main-thread task time, and
               the CPU of every Chromium process (renderer, GPU, browser) from /proc
  heap         candy_heap_bytes() after ten levels played and cleared by script
Without --site the site is built first (`make web`). Aims come from a levelcheck report (the
middle of each level's widest window); without one, build/levelcheck.json, else levelcheck runs.
"""
import argparse, json, os, statistics, subprocess, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools, serve  # noqa: E402
from game_page import DESKTOP, REPO, SITE, GamePage, build_site  # noqa: E402

GOALS = {"compressed MB": 12, "first frame s": 2, "frame ms": 8, "heap MB": 96}
LEVELS = 10
# How the ten-level run leaves each popup: onward to the next level wherever it can.
WAY_OUT = {"SubRewardPopup": "OkButton", "ClearPopup": "NextButton", "ReviewPopup": "NextButton",
           "CookieRewardPopup": "Back", "ShareGifPopup": "CloseButton", "FailPopup": "RetryButton"}


def load_aims(path):
    if not path:
        path = os.path.join(REPO, "build", "levelcheck.json")
        if not os.path.isfile(path):
            path = os.path.join(REPO, "build", "web-figures-levelcheck.json")
            checker = os.path.join(REPO, "build", "tools", "levelcheck", "levelcheck")
            subprocess.run([checker, "--quiet", "--json", path], check=True, stdout=subprocess.DEVNULL)
    levels = {entry["level"]: entry for entry in json.load(open(path))["levels"]}
    aims = []
    for n in range(LEVELS):
        windows = levels[n]["windows"]
        low, high = max(windows, key=lambda w: w[1] - w[0])
        aims.append(round((low + high) / 2, 2))
    return aims


def process_tree_cpu(root_pid):
    """CPU seconds (user + system) of a process and all its descendants, from /proc."""
    ticks = os.sysconf("SC_CLK_TCK")
    children, cpu = {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            fields = open(f"/proc/{name}/stat").read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(name))
        cpu[int(name)] = (int(fields[11]) + int(fields[12])) / ticks
    total, todo = 0.0, [root_pid]
    while todo:
        pid = todo.pop()
        total += cpu.get(pid, 0.0)
        todo.extend(children.get(pid, []))
    return total


def frame_cpu(browser, game):
    """Main-thread and whole-browser CPU per frame over two seconds of a shot in flight."""
    game.open(game.server_url + "?scene=Game&level=0", timeout=30)
    game.run("wait 0.5\naim 32\nshoot\nwait 0.2\n")
    page = game.page
    page.evaluate("window.__frames = 0; (function tick() { window.__frames++; requestAnimationFrame(tick); })(); 0")
    metrics = lambda: {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
    before, cpu_before, frames_before = metrics(), process_tree_cpu(browser.process.pid), page.evaluate("__frames")
    time.sleep(2.0)
    after, cpu_after, frames_after = metrics(), process_tree_cpu(browser.process.pid), page.evaluate("__frames")
    frames = max(1, frames_after - frames_before)
    main_ms = (after["TaskDuration"] - before["TaskDuration"]) * 1000 / frames
    all_ms = (cpu_after - cpu_before) * 1000 / frames
    return main_ms, all_ms, frames / 2.0


def ten_levels(game, aims):
    game.open(game.server_url + "?scene=Game&level=0", timeout=30)
    for level, aim in enumerate(aims):
        game.wait_state(lambda s: s["scene"] == "Game" and s["progress"]["SelectLevel"] == level
                        and not s["popups"], timeout=20)
        game.run(f"wait 0.5\naim {aim}\nshoot\nwait 4\n")
        deadline = time.monotonic() + 60
        while True:
            state = game.state()
            top = state["popups"][0] if state["popups"] else None
            if state["progress"]["SelectLevel"] != level and not top:
                break
            if time.monotonic() > deadline:
                raise devtools.DevToolsError(f"level {level} did not end: popups {state['popups']}")
            if top == "FailPopup":
                raise devtools.DevToolsError(f"level {level} failed with aim {aim}")
            if top is None:
                game.run("wait 0.5\n")
                continue
            try:
                game.run(f"click {WAY_OUT.get(top, 'CloseButton')}\nwait 0.5\n")
            except devtools.DevToolsError:  # its button is not shown yet
                game.run("wait 0.5\n")
    return game.page.evaluate("Module._candy_heap_bytes()")


def one_run(site, aims):
    server = serve.Server(site, use_gzip=True).precompress().start()
    browser = devtools.Browser()
    try:
        page = browser.new_page()
        page.call("Performance.enable")
        game = GamePage(page)
        game.server_url = server.url
        game.viewport(DESKTOP, touch=False)
        game.open(server.url, timeout=30)
        sent, plain = server.sent_bytes, server.plain_bytes
        first = page.evaluate("performance.getEntriesByName('candy-first-frame')[0].startTime") / 1000
        main_ms, all_ms, fps = frame_cpu(browser, game)
        heap = ten_levels(game, aims)
        problems = page.problems()
        return {"compressed MB": sent / 1e6, "uncompressed MB": plain / 1e6, "first frame s": first,
                "frame ms": main_ms, "frame ms, all processes": all_ms, "frames per s": fps,
                "heap MB": heap / 2**20, "errors": len(problems)}
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--aims", help="a levelcheck --json report")
    parser.add_argument("--json", help="write the runs and medians here")
    args = parser.parse_args()
    site = os.path.abspath(args.site) if args.site else SITE
    if not args.site:
        ok, output = build_site()
        if not ok:
            sys.exit("make web failed:\n" + output)
    aims = load_aims(args.aims)
    runs = []
    for i in range(args.runs):
        runs.append(one_run(site, aims))
        print(f"run {i + 1}: " + ", ".join(f"{k} {v:.2f}" for k, v in runs[-1].items()), flush=True)
    medians = {key: statistics.median(run[key] for run in runs) for key in runs[0]}
    print(f"\nmedians of {len(runs)} (localhost, cold cache, headless Chromium with SwiftShader):")
    failed = False
    for key, value in medians.items():
        goal = GOALS.get(key)
        verdict = "" if goal is None else (f"  goal <= {goal}: " + ("met" if value <= goal else "MISSED"))
        failed |= goal is not None and value > goal
        print(f"  {key:26} {value:9.2f}{verdict}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"runs": runs, "medians": medians, "goals": GOALS}, f, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
