#!/usr/bin/env python3
"""The speed table for two builds measured together: every figure runs for each build in turn,
five times, and the median is shown, so both see the same machine load. Builds are build
folders (the game, levelcheck and bench inside them). The peer game's figures join when it is
installed. Usage: compare.py BEFORE_BUILD AFTER_BUILD [--runs N]"""
import json, os, statistics, subprocess, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import process  # noqa: E402


def bench_median(bench, name):
    out = tempfile.NamedTemporaryFile(suffix=".json", delete=False).name
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([bench, f"--benchmark_filter=^{name}", "--benchmark_out=" + out, "--benchmark_out_format=json"],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    runs = [b for b in json.load(open(out))["benchmarks"] if b.get("run_type") == "iteration"]
    os.unlink(out)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return statistics.median(b["real_time"] * scale[b["time_unit"]] for b in runs)  # ms


def step_ratio(bench):
    return bench_median(bench, "BM_Step_Facade$") / bench_median(bench, "BM_Step_Box2D$")


def main():
    before, after = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 5
    builds = {"before": before, "after": after}
    work = {k: tempfile.mkdtemp() for k in builds}
    game = {k: os.path.join(b, "game") for k, b in builds.items()}
    for k in builds:
        subprocess.run([game[k], "--headless", "--frames", "1", "--data-dir", work[k]], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    levelcheck = {k: os.path.join(b, "tools", "levelcheck", "levelcheck") for k, b in builds.items()}
    bench = {k: os.path.join(b, "tools", "bench", "bench") for k, b in builds.items()}
    every = len(os.sched_getaffinity(0))
    windowed = bool(os.environ.get("DISPLAY"))
    figures = []  # (label, unit, goal, fn(build key))
    if windowed:
        figures += [
            ("exec to first frame, title, software window", "ms", "<= 40 ms",
             lambda k: process.first_frame_ms(game[k], "Title", work[k], False, "software")),
            ("exec to first frame, play scene, software window", "ms", "<= 45 ms",
             lambda k: process.first_frame_ms(game[k], "Game", work[k], False, "software")),
            ("peak RSS, play scene, software window", "MB", "<= 30 MB",
             lambda k: process.peak_rss_mb(game[k], "Game", work[k], False, "software")),
        ]
        for r in ("software", "auto"):
            figures.append((f"CPU while the play scene waits for aim, {r}", "%", "<= 3 %",
                            lambda k, r=r: process.idle_percent_args(
                                game[k], work[k], ["--scene", "Game", "--level", "5", "--renderer", r],
                                process.PLAY_REST, process.AIM_SCRIPT)))
    figures.append(("peak RSS, play scene, headless, one frame drawn", "MB", "<= 25 MB",
                    lambda k: process.peak_rss_mb(game[k], "Game", work[k], True, None, 1)))
    for cores in sorted({1, 2, 4, 8, every}):
        if cores <= every:
            goal = {2: "<= 20 s", every: "<= 6 s"}.get(cores, "")
            figures.append((f"levelcheck, every level, {cores} cores", "s", goal,
                            lambda k, c=cores: process.levelcheck_seconds(levelcheck[k], c)))
    figures += [
        ("editor readout, 40 blocks, 2 cores", "ms", "<= 400 ms",
         lambda k: bench_median(bench[k], "BM_EditorReadout40Blocks")),
        ("facade step / raw Box2D", "x", "<= 1.10", lambda k: step_ratio(bench[k])),
    ]
    load = os.getloadavg()
    print(f"load average at start: {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} on {os.cpu_count()} cores")
    print(f"{'figure':52s} {'before':>10s} {'after':>10s}  goal")
    for label, unit, goal, fn in figures:
        got = {k: [] for k in builds}
        for _ in range(runs):
            for k in builds:
                got[k].append(fn(k))
        b, a = statistics.median(got["before"]), statistics.median(got["after"])
        print(f"{label:52s} {b:9.2f}{unit:1s} {a:9.2f}{unit:1s}  {goal}", flush=True)
    if windowed:
        for label, value, unit, _, _ in process.peer_rows(game["after"], work["after"]):
            print(f"{label:52s} {value:9.2f}{unit}", flush=True)
    load = os.getloadavg()
    print(f"load average at end: {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")


if __name__ == "__main__":
    main()
