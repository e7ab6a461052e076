#!/usr/bin/env python3
"""Measures the levels with the level player and writes their moves and star scores.

Levels 11 to 90 get the moves and the three star scores that put them on the curve below, for the
level player over the measuring seeds; levels 1 to 10 (the first steps and their tutorials) keep
the generator's own. The fields come from tools/level_gen.cpp and are not changed here.

  1. every level is played with 99 moves: the shots each seed needs to win;
  2. moves(n) = the fewest moves with which a share WIN(n) of the seeds would be won (falling from
     100% after level 10 to 60% at level 90) and a win would leave on average a share LEFT(n) of
     the moves (falling from 70% to none at level 55; from there the win share decides alone),
     the win share holding on the report's seeds 1 to 8 as well;
  3. the levels are played with those moves: the scores of the wins;
  4. three stars for the best THREE(n) of the wins, two for the best 80%, one for every win.

The result goes into tools/LevelTuning.h; the generator is rebuilt and rewrites resources/Levels.
Run it after changing the fields or how the game plays, then `make levels` to see the curve.
"""

import argparse
import csv
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
FIRST_TUNED = 11


def share(n, first, last):
    """0 at level FIRST_TUNED, 1 at level 90, in between linearly: from `first` to `last`."""
    t = (n - FIRST_TUNED) / (90 - FIRST_TUNED)
    return first + (last - first) * t


def win_share(n):
    return 1.0 - 0.40 * (n - 10) / 80


def left_share(n):
    return 0.70 * max(0.0, (55 - n) / 44) ** 1.3


REPORT_SEEDS = 8  # `make levels` plays seeds 1 to 8: the win share holds there too


def moves_for(shots, n):
    """The fewest moves meeting both shares; `shots` by seed from 1, inf for a seed never won."""
    # A win on the very last move can come too late (the targets' flight ends after the moves),
    # so a seed counts as won with one move more than its shots.
    for m in range(1, 100):
        won = [s for s in shots if s < m]
        if not won or len(won) < win_share(n) * len(shots) - 1e-9:
            continue
        first = shots[:REPORT_SEEDS]
        if sum(s < m for s in first) < win_share(n) * len(first) - 1e-9:
            continue
        if sum((m - s) / m for s in won) / len(won) >= left_share(n) - 1e-9:
            return m
    return 99


def three_star_share(n):
    return share(n, 0.45, 0.25)


TWO_STAR_SHARE = 0.8


def run(cmd):
    print("+", " ".join(cmd), file=sys.stderr)
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def plays(path):
    out = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            out.setdefault(int(row["level"]), []).append(row)
    return out


def bubbles(level_file):
    with open(level_file) as f:
        return sum(1 for line in f if line[:1].isdigit() for v in line.split() if v != "0")


def write_tuning(path, tuning):
    lines = [
        "// The moves and the star scores of each level as measured by the level player: written by",
        "// tools/level_tune.py, do not edit (rerun it after changing the fields or how the game plays).",
        "// A zero keeps the generator's own value.",
        "#pragma once",
        "",
        "namespace levels {",
        "",
        "struct Tuning {",
        "    int moves, star1, star2, star3;",
        "};",
        "",
        "inline constexpr Tuning kTuning[90] = {",
    ]
    for n in range(1, 91):
        m, s1, s2, s3 = tuning.get(n, (0, 0, 0, 0))
        lines.append(f"    {{{m}, {s1}, {s2}, {s3}}},  // level {n}")
    lines += ["};", "", "}  // namespace levels", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (default build)")
    ap.add_argument("--seeds", type=int, default=24, help="measuring seeds, from 1 (default 24)")
    ap.add_argument("--jobs", type=int, default=8, help="plays at once (default 8)")
    args = ap.parse_args()

    header = os.path.join(HERE, "LevelTuning.h")
    work = os.path.join(args.build, "tune")
    gen = os.path.join(args.build, "tools", "level_gen")
    play = os.path.join(args.build, "tools", "level_play")
    rebuild = ["cmake", "--build", args.build, "--target", "level_gen", "level_play"]

    def measure(name, moves=None):
        folder = os.path.join(work, name)
        os.makedirs(folder, exist_ok=True)
        run([gen] + (["--moves", str(moves)] if moves else []) + [folder])
        # Errors fail the run; a lost level does not.
        run([play, "--level-files", folder, "--seeds", str(args.seeds), "--jobs", str(args.jobs), "--out", folder])
        return plays(os.path.join(folder, "levels.csv"))

    run(rebuild)
    generous = measure("generous", 99)
    tuning = {}
    for n in range(FIRST_TUNED, 91):
        rows = generous[n]
        rows = sorted(rows, key=lambda r: int(r["seed"]))
        shots = [int(r["shots"]) if r["won"] == "1" else math.inf for r in rows]
        if all(s == math.inf for s in shots):
            sys.exit(f"level {n} is never won, even with 99 moves: change its field")
        tuning[n] = (moves_for(shots, n), 0, 0, 0)
    write_tuning(header, tuning)
    run(rebuild)

    moved = measure("moved")
    for n in range(FIRST_TUNED, 91):
        scores = sorted((int(r["score"]) for r in moved[n] if r["won"] == "1"), reverse=True)
        if not scores:
            sys.exit(f"level {n} is never won with {tuning[n][0]} moves")
        pick = lambda s: scores[max(1, round(s * len(scores))) - 1] // 10 * 10
        s3 = max(30, pick(three_star_share(n)))
        s2 = max(20, min(pick(TWO_STAR_SHARE), s3 - 10))
        s1 = max(10, min(scores[-1] // 50 * 50, s2 - 10))
        # The level checker allows at most 1000 points a bubble for three stars.
        cap = 1000 * bubbles(os.path.join(work, "moved", f"{n}.txt")) // 10 * 10
        s3, s2, s1 = min(s3, cap), min(s2, cap - 10), min(s1, cap - 20)
        tuning[n] = (tuning[n][0], s1, s2, s3)
    write_tuning(header, tuning)
    run(rebuild)
    run([gen, os.path.join(ROOT, "resources", "Levels")])
    for n in range(FIRST_TUNED, 91):
        print(n, *tuning[n])


if __name__ == "__main__":
    main()
