#!/usr/bin/env python3
"""Start-up benchmark: how long the game takes from exec to its first shown
frame and to an interactive lobby, next to a bare SDL2 program that opens a
window and presents one frame (bench/min_sdl_window.cpp), in the same run and
on the same display, with the peak memory of each.

    bench/startup.py [--build build/release] [--rounds 5] [--timeout 20]
                     [--save NAME | --first-launch] [--renderer gpu|software]
                     [--also OTHER_GAME_BINARY]

Every game round starts from a copy of tests/scenarios/saves/NAME/ (default
"returning": a returning player, whose start ends in the lobby).
--first-launch starts from an empty folder instead: a new player goes
straight into the tutorial run, so there is no lobby and the rounds end at
the last loading step.

--renderer passes the game that choice (default: its own, auto, which on a
machine whose OpenGL is only a software rasteriser is SDL's software renderer).

--also runs a second game binary (say, a copy of an older build kept in the
same game/ folder so it finds its data) in the same rounds, for a before and
after in one run on a shared machine.

Build first: cmake --preset release && cmake --build --preset release.

The programs tell the benchmark where they are by lines on standard error
(any line containing the text counts, so the log's "[info] flow: " prefix is fine):

    first frame shown     the first frame of the loading panel is on screen
                          (min_sdl_window prints it after its one frame)
    loading: last step    the last step of the start-up loading has run
    lobby: takes input    the lobby has been drawn and the frame's taps reach it

The game is started as `vellumtide --data-dir <fresh folder>` so nothing is
cached between rounds. Peak memory is the process's VmHWM from /proc, read
the moment its last awaited line arrives. The rounds alternate between the
two programs and the medians are reported, with the ratios game / minimal
(goals: first frame within 1.3x, the interactive lobby within 1.5x) and
PASS or MISS for each.

Without a DISPLAY the benchmark starts its own Xvfb and stops it at the end.
SDL_AUDIODRIVER defaults to "dummy" so a missing sound card does not count.
Exit status: 0 when every round saw every line, 2 when a line never came
(the report says which), 1 on a usage or start error.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

FIRST_FRAME = "first frame shown"
LAST_STEP = "loading: last step"
LOBBY = "lobby: takes input"
FIRST_FRAME_GOAL = 1.3
LOBBY_GOAL = 1.5


def peak_memory_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def stop(proc):
    """Ends proc if it still runs (politely, then for good) and waits for it."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def run_once(command, marks, timeout, env):
    """Starts command and answers ({mark: seconds since exec}, peak KiB, log tail)."""
    seen = {}
    tail = []
    done = threading.Event()
    start = time.monotonic()
    proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=env, text=True, errors="replace")
    peak = [None]

    def read():
        for line in proc.stdout:
            now = time.monotonic() - start
            tail.append(line.rstrip())
            del tail[:-20]
            for mark in marks:
                if mark not in seen and mark in line:
                    seen[mark] = now
            if len(seen) == len(marks) and not done.is_set():
                peak[0] = peak_memory_kib(proc.pid)
                done.set()
        done.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    done.wait(timeout)
    if peak[0] is None:
        peak[0] = peak_memory_kib(proc.pid)
    stop(proc)
    reader.join(5)
    return seen, peak[0], tail


def start_xvfb():
    """Starts a private Xvfb when there is no display; answers (process, display)."""
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return None, None
    if not shutil.which("Xvfb"):
        sys.exit("startup.py: no DISPLAY and no Xvfb to make one")
    for number in range(90, 120):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        display = f":{number}"
        proc = subprocess.Popen(["Xvfb", display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return proc, display
            if proc.poll() is not None:
                break
            time.sleep(0.1)
        proc.terminate()
        proc.wait()
    sys.exit("startup.py: could not start Xvfb")


def median(values):
    return statistics.median(values) if values else None


def fmt_ms(seconds):
    return "—" if seconds is None else f"{seconds * 1000:8.1f} ms"


def fmt_mib(kib):
    return "—" if kib is None else f"{kib / 1024:7.1f} MiB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/release", help="build folder (default build/release)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait for the lines of one run")
    parser.add_argument("--also", help="another game binary to time in the same rounds")
    parser.add_argument("--renderer", choices=["gpu", "software"],
                        help="what the game draws with (default: its own choice)")
    parser.add_argument("--save", default="returning",
                        help="start from tests/scenarios/saves/SAVE/ (default returning: the lobby path)")
    parser.add_argument("--first-launch", action="store_true",
                        help="start from an empty folder (the tutorial run, no lobby)")
    args = parser.parse_args()
    end_mark = LAST_STEP if args.first_launch else LOBBY

    game = os.path.join(args.build, "game", "vellumtide")
    minimal = os.path.join(args.build, "bench", "min_sdl_window")
    games = {"vellumtide": game}
    if args.also:
        games[os.path.basename(args.also)] = args.also
    save = None
    if args.save and not args.first_launch:
        save = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "scenarios", "saves", args.save)
        if not os.path.isdir(save):
            sys.exit(f"startup.py: no save folder {save}")
    for program in (game, minimal, *games.values()):
        if not os.access(program, os.X_OK):
            sys.exit(f"startup.py: {program} is missing; build the release preset first")

    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    xvfb, display = start_xvfb()
    if display:
        env["DISPLAY"] = display

    results = {"minimal": [], **{name: [] for name in games}}
    missing = set()
    try:
        for round_index in range(args.rounds):
            seen, peak, tail = run_once([minimal], [FIRST_FRAME], args.timeout, env)
            results["minimal"].append((seen, peak))
            if FIRST_FRAME not in seen:
                missing.add(("min_sdl_window", FIRST_FRAME, "\n".join(tail)))
            for name, program in games.items():
                with tempfile.TemporaryDirectory(prefix="vt_startup_") as data_dir:
                    if save:
                        shutil.copytree(save, data_dir, dirs_exist_ok=True)
                    extra = ["--renderer", args.renderer] if args.renderer else []
                    seen, peak, tail = run_once([program, "--data-dir", data_dir, *extra],
                                                list(dict.fromkeys([FIRST_FRAME, LAST_STEP, end_mark])),
                                                args.timeout, env)
                results[name].append((seen, peak))
                for mark in (FIRST_FRAME, end_mark):
                    if mark not in seen:
                        missing.add((name, mark, "\n".join(tail)))
            print(f"round {round_index + 1}/{args.rounds} done", file=sys.stderr)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    def med(name, mark):
        return median([seen[mark] for seen, _ in results[name] if mark in seen])

    def med_peak(name):
        return median([peak for _, peak in results[name] if peak is not None])

    base = med("minimal", FIRST_FRAME)
    print(f"start-up, median of {args.rounds} rounds (exec → line)")
    print(f"  min_sdl_window  first frame   {fmt_ms(base)}   peak {fmt_mib(med_peak('minimal'))}")
    def verdict(ratio, goal):
        return "PASS" if ratio <= goal else "MISS"

    for name in games:
        first = med(name, FIRST_FRAME)
        last = med(name, LAST_STEP)
        end = med(name, end_mark)
        print(f"  {name:<15} first frame   {fmt_ms(first)}")
        print(f"  {name:<15} loading done  {fmt_ms(last)}")
        if end_mark == LOBBY:
            print(f"  {name:<15} lobby usable  {fmt_ms(end)}")
        print(f"  {name:<15} peak memory   {fmt_mib(med_peak(name))}")
        if base and first:
            ratio = first / base
            print(f"    first frame / minimal   {ratio:5.2f}x   (goal ≤ {FIRST_FRAME_GOAL}x)  {verdict(ratio, FIRST_FRAME_GOAL)}")
        if base and end and end_mark == LOBBY:
            ratio = end / base
            print(f"    lobby usable / minimal  {ratio:5.2f}x   (goal ≤ {LOBBY_GOAL}x)  {verdict(ratio, LOBBY_GOAL)}")
    tails = {}
    for program, mark, tail in sorted(missing):
        print(f"\n{program} never printed \"{mark}\" within {args.timeout:g} s")
        tails[program] = tail
    for program, tail in tails.items():
        print(f"\nlast lines of {program}:\n{tail}")
    return 2 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
