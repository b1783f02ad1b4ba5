#!/usr/bin/env python3
"""Whole-process figures of the game: CPU of an idle window, exec to the first presented frame,
peak resident memory, the level checker's run time on 1 to all cores, and the same figures of
the peer game (the Debian package numptyphysics) when it is installed, measured in the same
run. Windowed figures need a display (DISPLAY, e.g. Xvfb); without one they are skipped.
Every figure is the median of five runs.
Usage: process.py GAME_BINARY [--json]"""
import json, os, shutil, signal, statistics, subprocess, sys, tempfile, time

RUNS = 5


def cpu_seconds(pid):
    # utime + stime of every thread of the process (the GL driver's threads included).
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_percent(game, scene, work, settle=3.0, measure=10.0, script=None):
    """Percent of one core used by a window left alone on `scene` (a scene name, or a list of
    arguments), after it settled. `script` (automation commands, e.g. a click that opens a popup)
    runs first; the window then goes on unscripted, so it may idle as a player's would."""
    args = [game] + (scene if isinstance(scene, list) else ["--scene", scene]) + ["--data-dir", work]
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
    args += ["--level", "5"] if scene == "Game" else []
    args += ["--renderer", renderer] if renderer else []
    r = subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(r.stderr.strip().splitlines()[-1]) / 1024.0


def soak_peak_rss_mb(game, shots=1500):
    """Peak resident memory of a soak worker over `shots` shots that visit every screen (title,
    lobby, shop, play scene and its popups): the soak built beside the game, one run (a run
    takes minutes, and its course is fixed by its seed). None when the soak is not built."""
    soak = os.path.join(os.path.dirname(os.path.abspath(game)), "tools", "soak", "soak")
    if not os.path.exists(soak):
        return None
    work = tempfile.mkdtemp()
    out = os.path.join(work, "soak.json")
    subprocess.run([soak, "--shots", str(shots), "--jobs", "1", "--max-slope", "0", "--quiet", "--json", out,
                    "--data-dir", os.path.join(work, "workers")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        peak = json.load(f)["rssPeakKB"] / 1024
    shutil.rmtree(work, ignore_errors=True)
    return peak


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


# A level without the first level's demonstration (which repeats until the player presses),
# aimed once so the preview and its dots show, then left alone past the dots' rest time.
AIM_SCRIPT = "wait 1\naim 60\nwait 0.5\n"
PLAY_REST = 7.0


def play_rows(game, work):
    rows = []
    for r in ("software", "auto"):
        rows.append((f"CPU while the play scene waits for aim, {r}",
                     median_of(idle_percent_args, game, work, ["--scene", "Game", "--level", "5", "--renderer", r],
                               PLAY_REST, AIM_SCRIPT), "%", "<= 3 %", 3))
    rows.append(("CPU on the first level, its demonstration repeating, software",
                 median_of(idle_percent_args, game, work, ["--scene", "Game", "--level", "0", "--renderer", "software"],
                           PLAY_REST, None), "%", "", None))
    return rows


def idle_percent_args(game, work, args, settle, script):
    """idle_percent with any arguments (a level, a renderer)."""
    return idle_percent(game, args, work, settle, 10.0, script)


def levelcheck_seconds(levelcheck, cores):
    """Wall time of the checker over every level, held to the first `cores` usable cores."""
    allowed = sorted(os.sched_getaffinity(0))[:cores]
    start = time.monotonic()
    subprocess.run(["taskset", "-c", ",".join(map(str, allowed)), levelcheck, "--quiet"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def levelcheck_rows(game):
    levelcheck = os.path.join(os.path.dirname(os.path.abspath(game)), "tools", "levelcheck", "levelcheck")
    if not os.path.exists(levelcheck):
        return []
    every = len(os.sched_getaffinity(0))
    goals = {2: ("<= 20 s", 20), every: ("<= 6 s", 6)}
    rows = []
    for cores in sorted({1, 2, 4, 8, every}):
        if cores > every:
            continue
        goal, limit = goals.get(cores, ("", None))
        rows.append((f"levelcheck, every level, {cores} cores", median_of(levelcheck_seconds, levelcheck, cores), "s",
                     goal, limit))
    return rows


PEER = "/usr/games/numptyphysics"


def window_shown_ms(argv, name, home=None):
    """Exec to a mapped top-level window whose name contains `name` (the X server's list, polled):
    the same measure for both games, whatever they log."""
    env = dict(os.environ, HOME=home) if home else None
    start = time.monotonic()
    p = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    try:
        while shown is None and time.monotonic() - start < 20 and p.poll() is None:
            tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
            if any(name in line and "unmapped" not in line for line in tree.splitlines()):
                shown = time.monotonic()
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    if shown is None:
        raise RuntimeError(f"{argv[0]}: no window named {name}")
    return 1000.0 * (shown - start)


def peer_rss_mb(home, seconds=4.0):
    """Peak resident memory of the peer on its first level, left running `seconds`."""
    p = subprocess.Popen(["/usr/bin/time", "-f", "%M", PEER], env=dict(os.environ, HOME=home),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    time.sleep(seconds)
    # The peer itself (time's child) ends; time then reports its peak.
    subprocess.run(["pkill", "-TERM", "-P", str(p.pid)], check=False)
    err = p.communicate(timeout=30)[1]
    return int(err.strip().splitlines()[-1]) / 1024.0


def peer_idle_percent(home, settle=3.0, measure=10.0):
    p = subprocess.Popen([PEER], env=dict(os.environ, HOME=home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(measure)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
    finally:
        p.send_signal(signal.SIGTERM)
        p.wait(timeout=30)
    return 100.0 * (c1 - c0) / (t1 - t0)


def peer_rows(game, work):
    """The peer's figures beside ours, taken the same way in the same run."""
    if not os.path.exists(PEER) or not shutil.which("xwininfo"):
        return []
    home = tempfile.mkdtemp()
    ours = ["--scene", "Title", "--data-dir", work, "--renderer", "software"]
    cases = [
        ("window shown (X map), Title, software window", "ms", window_shown_ms, ([game] + ours, "Candy")),
        ("peer: window shown (X map), first screen", "ms", window_shown_ms, ([PEER], "umpty", home)),
        ("peer: peak RSS, first level, window", "MB", peer_rss_mb, (home,)),
        ("peer: CPU in a level left alone", "%", peer_idle_percent, (home,)),
    ]
    rows = []
    for label, unit, fn, args in cases:
        try:
            rows.append((label, median_of(fn, *args), unit, "", None))
        except RuntimeError as e:  # the peer is only beside ours: a failed run loses its row alone
            print(f"{label}: not measured ({e})", file=sys.stderr)
    return rows


def figures(game):
    work = tempfile.mkdtemp()
    rows = []
    windowed = bool(os.environ.get("DISPLAY"))
    # A first run makes the data folder, so later runs measure a returning player's start.
    subprocess.run([game, "--headless", "--frames", "1", "--data-dir", work], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if windowed:
        rows += idle_rows(game, work)
        rows += play_rows(game, work)
        for r in ("accelerated", "software"):
            goal, limit = ("<= 40 ms", 40) if r == "software" else ("", None)
            rows.append((f"exec to first frame, Title, window, {r}", median_of(first_frame_ms, game, "Title", work, False, r), "ms", goal, limit))
        rows.append(("exec to first frame, Game scene, window, software", median_of(first_frame_ms, game, "Game", work, False, "software"), "ms", "<= 45 ms", 45))
        for r in ("accelerated", "software"):
            goal, limit = ("<= 30 MB", 30) if r == "software" else ("", None)
            rows.append((f"peak RSS, Game scene, window, {r}", median_of(peak_rss_mb, game, "Game", work, False, r), "MB", goal, limit))
        rows += peer_rows(game, work)
    rows.append(("exec to first frame, Title, headless", median_of(first_frame_ms, game, "Title", work, True), "ms", "", None))
    rows.append(("peak RSS, Game scene, headless, one frame drawn", median_of(peak_rss_mb, game, "Game", work, True, None, 1), "MB", "<= 25 MB", 25))
    soak_peak = soak_peak_rss_mb(game)
    if soak_peak is not None:
        rows.append(("peak RSS, 1500-shot soak, every screen (one run)", soak_peak, "MB", "<= 50 MB", 50))
    rows += levelcheck_rows(game)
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
