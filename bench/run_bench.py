#!/usr/bin/env python3
"""Run benchmark: a full seven-day greedy bot run headless, its time and peak
memory against their goals, and the peak memory of the game in a real window
through a trash-bin visit next to a bare SDL2 window (bench/min_sdl_window),
all in one go on the same machine.

    bench/run_bench.py [--build build/release] [--rounds 5] [--seed 2]
                       [--character 4] [--no-window] [--renderer gpu|software]
                       [--also OTHER_GAME_BINARY]

Headless: `vellumtide --headless --lang en --bot greedy --seed S --character C
--data-dir D --bot-result D/result.json` on a fresh folder with a returning
profile holding every character, `--rounds` times; the seed must make a run
that is won (all seven days played; the default one is). Reported: medians of
the process's CPU time (user + system: what the run costs, whatever else the
machine does) and of its wall time, and its peak resident memory (the kernel's
high-water mark, VmHWM, as the process ends). Goals: ≤ 2 s, ≤ 50 MB.

Windowed: the game on a private Xvfb, from a saved run's lobby ("continue"),
into the town, a trash-bin visit with six throws clicked by xdotool, up to the
visit's end; its VmHWM read from /proc then, beside the VmHWM of
min_sdl_window after its one frame. Goal: ≤ 40 MB more than the bare window.
Beside it, the game's CPU through the visit (all its threads, the renderer's
included) as a share of one core. --renderer passes the game that choice
(default: its own, auto).

--also times a second game binary (an older build kept in the same game/
folder, so it finds its data) in the same rounds, for a before and after.

Build first: cmake --preset release && cmake --build --preset release.
Exit status: 0 when every run finished as expected, 2 when one did not, 1 on
a usage or start error.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from startup import peak_memory_kib, stop  # the start-up benchmark beside this one

HERE = os.path.dirname(os.path.abspath(__file__))
PROFILE = {"hospital_unlock": True, "tutorial_complete": True, "tutorial_step": 9, "last_daily_rw_claimed_day": -1,
           "capacity_lv": 1, "equipments": {}, "shards": 0, "equiping": [], "characters_unlock": [1, 2, 3, 4],
           "settingData": {"music": False, "weather_sfx": False, "sfx": False, "vibrate": False}}
RUN_GOAL_S = 2.0
HEADLESS_GOAL_MB = 50.0
WINDOW_GOAL_MB = 40.0


def verdict(value, goal):
    return "PASS" if value <= goal else "MISS"


def bot_run(game, seed, character):
    """One headless greedy run: (cpu s, wall s, peak MiB, won, problem)."""
    with tempfile.TemporaryDirectory(prefix="vt_run_bench_") as folder:
        with open(os.path.join(folder, "GlobalData.json"), "w") as f:
            json.dump(PROFILE, f)
        result_path = os.path.join(folder, "result.json")
        command = [game, "--headless", "--lang", "en", "--bot", "greedy", "--seed", str(seed), "--character",
                   str(character), "--data-dir", folder, "--bot-result", result_path]
        start = time.monotonic()
        proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - start
        cpu = usage.ru_utime + usage.ru_stime
        peak = usage.ru_maxrss / 1024  # KiB on Linux
        try:
            with open(result_path) as f:
                result = json.load(f)
        except (OSError, ValueError) as error:
            return cpu, wall, peak, False, f"no result ({error}), exit {proc.returncode}"
        problem = result.get("broken") or ("" if proc.returncode == 0 else f"exit {proc.returncode}")
        return cpu, wall, peak, bool(result.get("won")), problem


def wait_for_line(log_path, text, proc, limit):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        try:
            with open(log_path, errors="replace") as f:
                if text in f.read():
                    return True
        except OSError:
            pass
        if proc.poll() is not None:
            return False
        time.sleep(0.1)
    return False


class Xvfb:
    """A private X server on a display it picks itself; stopped on exit."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x1100x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            stop(self.proc)
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        return self

    def __exit__(self, *exc):
        stop(self.proc)


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()


def cpu_seconds(pid):
    """User + system CPU of a running process, all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def windowed_visit(game, env, renderer=None, limit=120):
    """The game in a window through a bin visit: (peak MiB or None, share of a core in the bin, problem)."""
    with tempfile.TemporaryDirectory(prefix="vt_window_bench_") as folder:
        save = os.path.join(HERE, "..", "tests", "scenarios", "saves", "trash_big_hand")
        shutil.copytree(save, folder, dirs_exist_ok=True)
        log_path = os.path.join(folder, "game.log")
        with open(log_path, "w") as log:
            extra = ["--renderer", renderer] if renderer else []
            proc = subprocess.Popen([game, "--lang", "en", "--data-dir", folder, *extra], stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=subprocess.STDOUT, env=env)
        try:
            if not wait_for_line(log_path, "loading: last step", proc, limit):
                return None, None, "the loading never ended"
            # Older builds (--also) do not say when the lobby takes input; a
            # second is plenty for its first frame.
            if not wait_for_line(log_path, "lobby: takes input", proc, 1):
                time.sleep(1)
            window = xdotool(env, "search", "--name", "^Vellumtide").splitlines()
            if not window:
                return None, None, "no game window"

            # Places in the 540 x 960 window, as tests/scenarios/window_trash.sh clicks them.
            def click(x, y):
                xdotool(env, "mousemove", "--window", window[0], str(x), str(y), "click", "1")

            click(270, 779)
            if not wait_for_line(log_path, "state: In run", proc, limit):
                return None, None, "the run did not open"
            for _ in range(30):
                if wait_for_line(log_path, "Show: a visit starts", proc, 1):
                    break
                click(409, 560)
            else:
                return None, None, "the clicks did not enter the bin"
            cpu_start, wall_start = cpu_seconds(proc.pid), time.monotonic()
            for _ in range(6):
                time.sleep(1.5)
                click(270, 540)
            if not wait_for_line(log_path, "EndGame: time is up", proc, limit):
                return None, None, "the visit never ended"
            share = (cpu_seconds(proc.pid) - cpu_start) / max(1e-6, time.monotonic() - wall_start)
            peak = peak_memory_kib(proc.pid)
            return (peak / 1024 if peak else None), share, ""
        finally:
            stop(proc)


def bare_window(minimal, env, limit=30):
    """min_sdl_window after its one frame: peak MiB or None."""
    proc = subprocess.Popen([minimal], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            env=env, text=True, errors="replace")
    try:
        end = time.monotonic() + limit
        for line in proc.stdout:
            if "first frame shown" in line:
                peak = peak_memory_kib(proc.pid)
                return peak / 1024 if peak else None
            if time.monotonic() > end:
                break
        return None
    finally:
        stop(proc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/release", help="build folder (default build/release)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=2, help="a seed whose greedy run is won (default 2)")
    parser.add_argument("--character", type=int, default=4)
    parser.add_argument("--no-window", action="store_true", help="skip the windowed memory measurement")
    parser.add_argument("--renderer", choices=["gpu", "software"],
                        help="what the game draws with in the window (default: its own choice)")
    parser.add_argument("--also", help="another game binary to measure in the same rounds")
    args = parser.parse_args()

    game = os.path.join(args.build, "game", "vellumtide")
    minimal = os.path.join(args.build, "bench", "min_sdl_window")
    games = {"vellumtide": game}
    if args.also:
        games[os.path.basename(args.also)] = args.also
    for program in (*games.values(), minimal):
        if not os.access(program, os.X_OK):
            sys.exit(f"run_bench.py: {program} is missing; build the release preset first")

    failed = False
    runs = {name: [] for name in games}
    for round_index in range(args.rounds):
        for name, program in games.items():
            cpu, wall, peak, won, problem = bot_run(program, args.seed, args.character)
            runs[name].append((cpu, wall, peak))
            if problem or not won:
                failed = True
                print(f"{name}: round {round_index + 1}: " + (problem or "the run was not won; pick a seed that wins"))
        print(f"round {round_index + 1}/{args.rounds} done", file=sys.stderr)

    print(f"full greedy run headless, seed {args.seed}, character {args.character}, median of {args.rounds}")
    for name, measured in runs.items():
        cpu = statistics.median(m[0] for m in measured)
        wall = statistics.median(m[1] for m in measured)
        peak = statistics.median(m[2] for m in measured)
        print(f"  {name:<15} CPU {cpu:6.2f} s / goal {RUN_GOAL_S:g} s = {cpu / RUN_GOAL_S:5.2f}  "
              f"{verdict(cpu, RUN_GOAL_S)}   (wall {wall:.2f} s)")
        print(f"  {name:<15} peak {peak:6.1f} MiB / goal {HEADLESS_GOAL_MB:g} MiB = {peak / HEADLESS_GOAL_MB:5.2f}  "
              f"{verdict(peak, HEADLESS_GOAL_MB)}")

    if not args.no_window:
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            print("windowed: skipped (needs Xvfb and xdotool)")
            return 2 if failed else 0
        env = dict(os.environ)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        with Xvfb() as server:
            env["DISPLAY"] = server.display
            base = bare_window(minimal, env)
            print("windowed, through a trash-bin visit, peak memory")
            print(f"  min_sdl_window  {base:6.1f} MiB" if base else "  min_sdl_window  never showed its frame")
            for name, program in games.items():
                peak, share, problem = windowed_visit(program, env, args.renderer)
                if problem or peak is None or base is None:
                    failed = True
                    print(f"  {name:<15} {problem or 'no figure'}")
                    continue
                more = peak - base
                print(f"  {name:<15} {peak:6.1f} MiB, {more:+.1f} MiB over the bare window / goal "
                      f"{WINDOW_GOAL_MB:g} MiB = {more / WINDOW_GOAL_MB:5.2f}  {verdict(more, WINDOW_GOAL_MB)}")
                print(f"  {'':<15} CPU in the bin {share * 100:5.1f} % of a core (every thread)")
    return 2 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
