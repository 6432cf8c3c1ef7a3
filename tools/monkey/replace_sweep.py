#!/usr/bin/env python3
"""The replacement sweep: levels opened over playing levels. Each level package (its first record in the Games
scene's lists, or level name 0 for a package no row names) is opened with the driver's `play-level` while the one
before it plays, --apart seconds later, untouched. The short sweep is a ring over the packages in an order shuffled
from each --seeds seed (so every package is opened over another and the last is replaced by the first); with
--every-record the rings take every level record instead; --all opens every package over every other package (each
ordered pair once, in one walk through all of them, cut into --jobs runs). Every ring or walk runs at each --screens size. It fails on what the monkey fails on: a sanitizer report, an
error or exception line, a warning line, a hang, or an exit code but 0, each named by the pair ("B over A").
docs/driver.md ("The replacement sweep") has the details.

    tools/monkey/replace_sweep.py --app build/asan/program/kidlearn                  # the test command's run
    tools/monkey/replace_sweep.py --app build/release/program/kidlearn --all         # the long sweep

Exit status 0 when no fault was found, 1 otherwise."""

import argparse
import concurrent.futures
import os
import random
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from monkey import ROOT, Script, direct_levels, first_records, report_faults, run  # noqa: E402
from driver_scripts import quote, scene_levels  # noqa: E402


def every_pair_walk(count):
    """A walk through 0..count-1 in which every ordered pair (a, b), a != b, follows once (an Euler circuit of the
    complete directed graph, Hierholzer's way)."""
    if count < 2:
        return list(range(count))
    unused = {a: [b for b in range(count) if b != a] for a in range(count)}
    stack, walk = [0], []
    while stack:
        at = stack[-1]
        if unused[at]:
            stack.append(unused[at].pop())
        else:
            walk.append(stack.pop())
    return walk[::-1]


def sweep_script(levels, order, apart):
    """Opens levels[order[0]], then each next one over the one before, `apart` seconds apart."""
    script = Script()
    script.add("wait-until scene Games 10")
    for position, index in enumerate(order):
        key, name = levels[index]
        script.add(f"play-level {quote(key)} {quote(name)}", (order[position - 1] if position else None, index))
        script.add(f"wait {apart}")
        script.end_start()
    script.add("wait 1")  # the last one plays on for a second
    return script


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default=os.path.join(ROOT, "build/release/program/kidlearn"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--seeds", default="1,2,3", help="seeds of the rings' orders, comma-separated")
    parser.add_argument("--screens", default="1920x1080,2340x1080", help="screen sizes, comma-separated")
    parser.add_argument("--apart", type=float, default=0.5, help="game seconds between two openings")
    parser.add_argument("--all", action="store_true", help="every package over every other package")
    parser.add_argument("--every-record", action="store_true",
                        help="the rings take every level record of the lists, not each package's first")
    parser.add_argument("--jobs", type=int, default=4, help="app runs at a time")
    parser.add_argument("--hang-seconds", type=float, default=60.0, help="wall seconds without a log line")
    args = parser.parse_args()

    levels = first_records(args.content)
    if args.every_record:
        listed = scene_levels(os.path.join(args.content, "scenes", "games.scene.json"))
        levels = listed + direct_levels(args.content, {key for key, _ in listed})
    screens = [tuple(int(v) for v in size.split("x")) for size in args.screens.split(",")]
    runs = []  # (label, screen, order)
    if args.all:
        walk = every_pair_walk(len(levels))
        cut = max(2, (len(walk) + args.jobs - 1) // args.jobs + 1)
        pieces = [walk[at:at + cut] for at in range(0, len(walk) - 1, cut - 1)]  # neighbours share their ends
        for screen in screens:
            runs += [(f"all{n}_{screen[0]}x{screen[1]}", screen, piece) for n, piece in enumerate(pieces)]
    else:
        for seed in (int(v) for v in args.seeds.split(",")):
            order = list(range(len(levels)))
            random.Random(seed).shuffle(order)
            for screen in screens:
                runs.append((f"ring{seed}_{screen[0]}x{screen[1]}", screen, order + order[:1]))

    started = time.monotonic()
    faults = []
    with tempfile.TemporaryDirectory(prefix="kidlearn-sweep-") as scratch:
        def one(item):
            label, screen, order = item
            _, _, found = run(args.app, args.content, sweep_script(levels, order, args.apart), scratch,
                              args.hang_seconds, label, screen)
            return label, found

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for label, found in pool.map(one, runs):
                for slot, text in found:
                    if slot is None:
                        faults.append(f"{label}: {text}")
                        continue
                    before, index = slot
                    over = f" over {levels[before][0]} {levels[before][1]!r}" if before is not None else ""
                    faults.append(f"{label}: {levels[index][0]} {levels[index][1]!r}{over}: {text}")
    wall = time.monotonic() - started

    openings = sum(len(order) for _, _, order in runs)
    print(f"replace-sweep: {len(levels)} levels, {len(runs)} run(s) at {args.screens}, {openings} openings "
          f"{args.apart} s apart ({openings - len(runs)} replacements), {wall:.1f} s of wall time")
    return report_faults("replace-sweep", faults)


if __name__ == "__main__":
    sys.exit(main())
