#!/usr/bin/env python3
"""Runs the benchmarks and prints one table: each figure (median), its goal, and the ratio to
its raw baseline where one exists; then the figures benchmarks keep as counters (the p99 of a
store's write, the events the analytics queue dropped, the GIF's size), and with the game the
whole-process figures (tools/bench/process.py). Usage: table.py BENCH_BINARY [GAME_BINARY]"""
import json, os, subprocess, sys, tempfile, time

# figure -> (goal text, goal test on the median in the figure's unit, raw baseline figure)
GOALS = {
    "BM_PlaySceneFrame_InFlight_Headless": ("<= 4 ms", lambda v: v <= 4000, None),
    "BM_PlaySceneFrame_InFlight_NoDraw": ("", None, None),
    "BM_Sprites1000": ("<= 4.4 ms", lambda v: v <= 4400, None),
    "BM_Sprites1000_AllMoving": ("", None, None),
    "BM_CalcArc_FortyBlocks": ("<= 1.25 x raw", None, "BM_CalcArc_Box2DRaycasts"),
    "BM_Raycast1000_Facade": ("<= 1.25 x raw", None, "BM_Raycast1000_Box2D"),
    "BM_Step_Facade": ("<= 1.10 x raw", None, "BM_Step_Box2D"),
    "BM_EditorReadout40Blocks": ("<= 400 ms", lambda v: v <= 400000, None),
}
RATIO_LIMIT = {"BM_Step_Facade": 1.10}

# counter shown as a row of its own: (benchmark, counter) -> (label, unit, scale, goal text)
COUNTERS = {
    ("BM_SecurePrefsSetInt", "p99_us"): ("SecurePrefs SetInt, p99", "us", 1, ""),
    ("BM_SecurePrefsSetClearDataText", "p99_us"): ("SecurePrefs SetString (clear records), p99", "us", 1, ""),
    ("BM_LogEventText", "p99_us"): ("LogEvent (text), p99", "us", 1, ""),
    ("BM_LogEventInt", "p99_us"): ("LogEvent (integer), p99", "us", 1, ""),
    ("BM_LogEventText", "dropped"): ("LogEvent, events dropped by the queue", "", 1, ""),
    ("BM_LogEventInt", "dropped"): ("LogEvent (integer), events dropped by the queue", "", 1, ""),
    ("BM_GifEncodeEightSeconds", "fileMB"): ("GIF of an eight-second shot, size", "MB", 1, ""),
}


def medians(bench):
    out = tempfile.NamedTemporaryFile(suffix=".json", delete=False).name
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([bench, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                    f"--benchmark_out={out}", "--benchmark_out_format=json"],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    found, counters = {}, {}
    for b in json.load(open(out))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        found[name] = b["real_time"] * unit  # microseconds
        for (bench, counter) in COUNTERS:
            if bench == name and counter in b:
                counters[(bench, counter)] = b[counter]
    os.unlink(out)
    return found, counters


def ten_shot_seconds(game):
    """Wall time of a headless ten-shot script on level 0 (median of 5 runs)."""
    work = tempfile.mkdtemp()
    lines = ["wait 1"]
    for i in range(10):
        lines += [f"aim {100 + i * 5}", "shoot", "wait 11", f"screenshot {work}/s{i}.png"]
    script = os.path.join(work, "ten.txt")
    open(script, "w").write("\n".join(lines) + "\n")
    runs = []
    for r in range(5):
        start = time.monotonic()
        subprocess.run([game, "--headless", "--scene", "Game", "--level", "0", "--script", script,
                        "--data-dir", os.path.join(work, f"d{r}")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        runs.append(time.monotonic() - start)
    return sorted(runs)[2]


def main():
    found, counters = medians(sys.argv[1])
    rows = [("figure", "median", "goal", "ratio to raw", "")]
    for name, us in found.items():
        goal, test, raw = GOALS.get(name, ("", None, None))
        ratio = f"{us / found[raw]:.2f} ({raw})" if raw in found else ""
        ok = ""
        if test:
            ok = "met" if test(us) else "NOT met"
        elif raw in found:
            ok = "met" if us / found[raw] <= RATIO_LIMIT.get(name, 1.25) else "NOT met"
        rows.append((name, f"{us:,.1f} us", goal, ratio, ok))
    for key, (label, unit, scale, goal) in COUNTERS.items():
        if key in counters:
            rows.append((label, f"{counters[key] * scale:,.2f} {unit}".rstrip(), goal, "", ""))
    if len(sys.argv) > 2:
        s = ten_shot_seconds(sys.argv[2])
        rows.append(("ten-shot headless script, level 0 (wall)", f"{s:.2f} s", "<= 3 s", "", "met" if s <= 3 else "NOT met"))
        # Whole-process figures (idle CPU, first frame, memory); the windowed ones need DISPLAY.
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import process
        for name, value, unit, goal, limit in process.figures(sys.argv[2]):
            ok = "" if limit is None else ("met" if value <= limit else "NOT met")
            rows.append((name, f"{value:,.1f} {unit}", goal, "", ok))
    widths = [max(len(r[i]) for r in rows) for i in range(5)]
    for r in rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
