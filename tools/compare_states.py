#!/usr/bin/env python3
"""Do two builds of the game play the same? Runs the scripted headless run of a few levels with a
fixed seed and a fixed input each (tools/states/level-N.txt: shots that land, a swap, the boosts
the level has) on each side and compares the states they write, level by level.

    compare_states.py OLD NEW         each a `bubble` binary or a folder of saved states (N.json)
    compare_states.py --save DIR BIN  write BIN's states into DIR (to compare later builds with)

Every run starts from a fresh data folder holding a player who has seen every tutorial and has
three of each boost, so no stored progress of the machine leaks in. The same binary given twice
is run twice: the states must still be byte-identical (a run is the same every time).

Exit code 0 when every level's states are identical, 1 when one differs, 2 when a run fails or a
script no longer shoots."""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCRIPTS = os.path.join(ROOT, "tools", "states")
LEVELS = [1, 6, 13, 15, 33, 45, 64, 77, 90]
SEED = 42
BOOSTS = ("FiveBallsBoost", "ColorBallBoost", "FireBallBoost")
STOCK = 3
# The levels whose tutorial opens for a new player (the game's own list).
TUTORIAL_LEVELS = (1, 2, 3, 7, 8, 13, 18, 21, 41, 61, 76)
# Frames the run goes on after the script's last event, so the last shot settles.
AFTER_LAST_EVENT = 600


class RunError(Exception):
    pass


def script_path(level):
    return os.path.join(SCRIPTS, f"level-{level}.txt")


def frames_of(level):
    last = 0
    with open(script_path(level), encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                last = max(last, int(words[0]))
    return last + AFTER_LAST_EVENT


def seed_store(data_dir):
    """The player every run starts as: every tutorial seen, three of each boost."""
    db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)")
    db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, 0, ?)", [(b, STOCK) for b in BOOSTS])
    db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, 2, 'true')", [(f"LeadLevel{n}",) for n in TUTORIAL_LEVELS])
    db.commit()
    db.close()


def command(binary, level, data_dir, out):
    return [binary, "--headless", "--data-dir", data_dir, "--level", str(level), "--seed", str(SEED),
            "--frames", str(frames_of(level)), "--input", script_path(level), "--state-out", out]


def run_level(binary, level, out):
    """Runs one level on `binary` and writes its state to `out`."""
    with tempfile.TemporaryDirectory(prefix="bubble-states-") as data_dir:
        seed_store(data_dir)
        cmd = command(binary, level, data_dir, out)
        try:
            done = subprocess.run(cmd, capture_output=True, text=True, timeout=300)
        except subprocess.TimeoutExpired:
            raise RunError(f"level {level}: {binary} did not end within 300 s")
        if done.returncode != 0 or not os.path.exists(out):
            tail = "\n".join(done.stderr.strip().splitlines()[-5:])
            raise RunError(f"level {level}: {' '.join(cmd)} ended with code {done.returncode}\n{tail}")


def start_moves(level):
    with open(os.path.join(ROOT, "resources", "Levels", f"{level}.txt"), encoding="utf-8-sig") as f:
        m = re.search(r"^LIMIT\s+\d+/(\d+)", f.read(), re.M)
    return int(m.group(1)) if m else None


def what_was_played(level, state):
    """The shots and boosts the run shows: moves spent (five come back with the five-moves boost)
    and boosts taken from the stock. None when nothing was shot."""
    used = {b: STOCK - state.get("boosts", {}).get(b, STOCK) for b in BOOSTS}
    start = start_moves(level)
    moves = state.get("moves")
    shots = None if start is None or moves is None else start + 5 * used["FiveBallsBoost"] - moves
    if state.get("state") == "Win":
        return f"won ({state.get('score')} points)"  # the moves left went out as bonus bubbles
    if not shots and not any(used.values()):
        return None
    spent = ", ".join(f"{b} {n}" for b, n in used.items() if n) or "none"
    return f"{shots} moves spent, boosts used: {spent}, score {state.get('score')}"


def first_difference(a, b, path=""):
    """The path of the first value that differs (keys in order), with both values; None if none."""
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                return f"{path}.{k} (only on the {'new' if k in b else 'old'} side)".lstrip("."), a.get(k), b.get(k)
            d = first_difference(a[k], b[k], f"{path}.{k}")
            if d:
                return d
        return None
    if isinstance(a, list) and isinstance(b, list):
        for i, (x, y) in enumerate(zip(a, b)):
            d = first_difference(x, y, f"{path}[{i}]")
            if d:
                return d
        if len(a) != len(b):
            return f"{path} (length)".lstrip("."), len(a), len(b)
        return None
    if a != b or type(a) is not type(b):
        return path.lstrip(".") or "(the whole state)", a, b
    return None


def count_differences(a, b):
    if isinstance(a, dict) and isinstance(b, dict):
        return sum(count_differences(a.get(k), b.get(k)) for k in set(a) | set(b))
    if isinstance(a, list) and isinstance(b, list):
        return sum(count_differences(x, y) for x, y in zip(a, b)) + abs(len(a) - len(b))
    return 0 if a == b and type(a) is type(b) else 1


def side(source, folder, levels, jobs):
    """The state files of one side: a binary's runs written into `folder`, or a saved folder."""
    if os.path.isdir(source):
        return {n: os.path.join(source, f"{n}.json") for n in levels}
    if not (os.path.isfile(source) and os.access(source, os.X_OK)):
        raise RunError(f"{source}: neither a bubble binary nor a folder of states")
    os.makedirs(folder, exist_ok=True)
    binary = os.path.abspath(source)
    paths = {n: os.path.join(folder, f"{n}.json") for n in levels}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for f in [pool.submit(run_level, binary, n, paths[n]) for n in levels]:
            f.result()
    return paths


def compare(old, new, levels, label):
    """Prints one line a level; the exit code."""
    worst = 0
    for n in levels:
        texts = []
        for path in (old[n], new[n]):
            if not os.path.exists(path):
                raise RunError(f"level {n}: no saved state {path}")
            with open(path, "rb") as f:
                texts.append(f.read())
        states = [json.loads(t) for t in texts]
        for which, state in zip(label, states):
            if which == "binary" and what_was_played(n, state) is None:
                print(f"level {n:2}: the script made no shot (moves and boosts as at the start): "
                      f"{script_path(n)} no longer plays on this build")
                worst = 2
        played = what_was_played(n, states[0]) or "no shot"
        if texts[0] == texts[1]:
            print(f"level {n:2}: identical ({played})")
            continue
        worst = max(worst, 1)
        d = first_difference(*states)
        if d is None:
            print(f"level {n:2}: the same values, different bytes (number format or key order)")
        else:
            where, a, b = d
            show = lambda v: json.dumps(v)[:120]
            print(f"level {n:2}: differs at {where}: {show(a)} != {show(b)} "
                  f"({count_differences(*states)} values differ; old: {played})")
    return worst


def main():
    ap = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog="\n".join(__doc__.strip().splitlines()[1:]))
    ap.add_argument("old", help="a bubble binary or a folder of saved states")
    ap.add_argument("new", nargs="?", help="a bubble binary or a folder of saved states")
    ap.add_argument("--save", metavar="DIR", help="write the states of the one binary given into DIR and stop")
    ap.add_argument("--levels", default=",".join(map(str, LEVELS)),
                    help="levels to run, comma separated (default: %(default)s)")
    ap.add_argument("--keep", metavar="DIR", help="keep the states written under DIR/old and DIR/new")
    ap.add_argument("--jobs", type=int, default=4, help="levels run at once (default: %(default)s)")
    args = ap.parse_args()
    try:
        levels = [int(n) for n in args.levels.split(",") if n]
    except ValueError:
        ap.error(f"--levels: {args.levels!r} is not a list of level numbers")
    for n in levels:
        if not os.path.exists(script_path(n)):
            ap.error(f"level {n} has no script {script_path(n)}")
    try:
        if args.save:
            if args.new:
                ap.error("--save takes one binary")
            side(args.old, args.save, levels, args.jobs)
            print(f"wrote the states of levels {args.levels} into {args.save}")
            return 0
        if not args.new:
            ap.error("give two sides (the same binary twice checks that a run repeats)")
        work = args.keep or tempfile.mkdtemp(prefix="bubble-compare-")
        try:
            old = side(args.old, os.path.join(work, "old"), levels, args.jobs)
            new = side(args.new, os.path.join(work, "new"), levels, args.jobs)
            label = ["folder" if os.path.isdir(s) else "binary" for s in (args.old, args.new)]
            return compare(old, new, levels, label)
        finally:
            if not args.keep:
                shutil.rmtree(work, ignore_errors=True)
    except RunError as e:
        print(f"compare_states: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
