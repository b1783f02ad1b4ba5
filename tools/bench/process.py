#!/usr/bin/env python3
"""Whole-process figures of the game: CPU of an idle window, exec to the first presented frame,
peak resident memory. Windowed figures need a display (DISPLAY, e.g. Xvfb); without one they
are skipped. Every figure is the median of five runs.
Usage: process.py GAME_BINARY [--json]"""
import json, os, signal, statistics, subprocess, sys, tempfile, time

RUNS = 5


def cpu_seconds(pid):
    # utime + stime of every thread of the process (the GL driver's threads included).
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_percent(game, scene, work, settle=3.0, measure=10.0, script=None):
    """Percent of one core used by a window left alone on `scene`, after it settled. `script`
    (automation commands, e.g. a click that opens a popup) runs first; the window then goes on
    unscripted, so it may idle as a player's would."""
    args = [game, "--scene", scene, "--data-dir", work]
    if script:
        path = os.path.join(work, "idle-script.txt")
        with open(path, "w") as f:
            f.write(script)
        args += ["--script", path, "--frames", str(10**9)]
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(measure)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        # A window that ended (a script command failed) would read as perfectly idle.
        if p.poll() is not None:
            raise RuntimeError(f"{scene}: the game ended with {p.returncode} before it was measured")
    finally:
        p.send_signal(signal.SIGTERM)
        p.wait(timeout=30)
    return 100.0 * (c1 - c0) / (t1 - t0)


def first_frame_ms(game, scene, work, headless=False, renderer=None):
    """Exec to the game's "first frame shown" log line (a headless run draws its one frame for
    the exit screenshot)."""
    args = [game, "--scene", scene, "--data-dir", work]
    args += ["--headless", "--frames", "1", "--screenshot", os.path.join(work, "first.png")] if headless else []
    args += ["--renderer", renderer] if renderer else []
    start = time.monotonic()
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    shown = None
    for line in p.stderr:
        if "first frame shown" in line:
            shown = time.monotonic()
            break
    p.send_signal(signal.SIGTERM)
    p.communicate(timeout=30)
    if shown is None:
        raise RuntimeError(f"{scene}: no frame was shown")
    return 1000.0 * (shown - start)


def peak_rss_mb(game, scene, work, headless, renderer=None, frames=120):
    args = ["/usr/bin/time", "-f", "%M", game, "--scene", scene, "--frames", str(frames),
            "--data-dir", work] + (["--headless", "--screenshot", os.path.join(work, "shot.png")] if headless else [])
    args += ["--renderer", renderer] if renderer else []
    r = subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(r.stderr.strip().splitlines()[-1]) / 1024.0


def median_of(fn, *args):
    return statistics.median(fn(*args) for _ in range(RUNS))


# The title's ambient motion comes to rest 8 s after the last input, within one more cycle
# (under 3 s): its figures are taken after that.
TITLE_REST = 12.0


def idle_rows(game, work):
    """Idle CPU (percent of one core) of the menus, each left alone once it settled; a popup is
    opened by a script."""
    cases = [
        ("Lobby", "Lobby", 3.0, None),
        ("Title, at rest", "Title", TITLE_REST, None),
        ("Skin", "Skin", 3.0, None),
        ("Lobby, a level selected", "Lobby", 3.0, "click Level_0\n"),
        ("Title, settings popup", "Title", TITLE_REST, "click SettingButton\n"),
    ]
    return [(f"idle window, {name}",
             median_of(idle_percent, game, scene, work, settle, 10.0, script), "%", "<= 3 %", 3)
            for name, scene, settle, script in cases]


def figures(game):
    work = tempfile.mkdtemp()
    rows = []
    windowed = bool(os.environ.get("DISPLAY"))
    # A first run makes the data folder, so later runs measure a returning player's start.
    subprocess.run([game, "--headless", "--frames", "1", "--data-dir", work], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if windowed:
        rows += idle_rows(game, work)
        for r in ("accelerated", "software"):
            rows.append((f"exec to first frame, Title, window, {r}", median_of(first_frame_ms, game, "Title", work, False, r), "ms", "<= 60 ms", 60))
            rows.append((f"peak RSS, Game scene, window, {r}", median_of(peak_rss_mb, game, "Game", work, False, r), "MB", "<= 40 MB", 40))
    rows.append(("exec to first frame, Title, headless", median_of(first_frame_ms, game, "Title", work, True), "ms", "", None))
    rows.append(("peak RSS, Game scene, headless", median_of(peak_rss_mb, game, "Game", work, True), "MB", "<= 40 MB", 40))
    return rows


def main():
    rows = figures(sys.argv[1])
    if "--json" in sys.argv:
        print(json.dumps([{"figure": r[0], "value": r[1], "unit": r[2], "goal": r[3], "limit": r[4]} for r in rows]))
        return
    for name, value, unit, goal, limit in rows:
        ok = "" if limit is None else ("met" if value <= limit else "NOT met")
        print(f"{name:50s} {value:8.1f} {unit:3s} {goal:10s} {ok}")


if __name__ == "__main__":
    main()
