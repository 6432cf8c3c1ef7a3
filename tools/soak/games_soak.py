#!/usr/bin/env python3
"""The Games scene soak: plays the levels of the scene's lists one after another, in list order and round again,
at full driver speed, and checks that the run's memory stays flat after a warm-up and that nothing is logged as an
error. docs/performance.md ("Soak") has the figures of the last long run.

    tools/soak/games_soak.py --app build/release/program/kidlearn --cycles 4

The run opens the Literature letters list as a child would; then each level is opened with the driver's
`play-level KEY NAME` (the level controller's own load path, as a row's button), played for --seconds of game
time and left with the back button, which brings the list back. At the end of every cycle through the
list the whole world is dumped: its object count must be the same at every cycle's end (every level instance is
released), and the resident memory of the app (sampled from /proc every 0.05 s of wall time) must not grow from one
cycle to the next by more than --slack-mib. Exit status 0 when all holds, 1 otherwise."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_scripts import quote, read_dumps, scene_levels as level_list  # noqa: E402


def write_script(path, levels, cycles, seconds):
    """The script, and the line of each level's play-level command (the driver traces commands by line)."""
    # The child's way in: a course, a term, the list; then each level in turn, and back to the list.
    lines = [
        "wait-until scene Games 5",
        "tap /Canvas/CourseMenu/Literature",
        "wait-until active /Canvas/TermsMenu/TermLiterature 1",
        "tap /Canvas/TermsMenu/TermLiterature/Letters",
        'wait-until active /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)" 1',
        "wait 0.1",
    ]
    level_at_line = {}
    for cycle in range(cycles):
        for index, (key, name) in enumerate(levels):
            lines.append(f"play-level {quote(key)} {quote(name)}")
            level_at_line[len(lines)] = cycle * len(levels) + index
            lines.append(f"wait {seconds}")
            lines.append("tap /Canvas/BackBtn")
            lines.append("wait 0.1")  # the list is back (a script holds at most 1 MiB: keep lines short)
        lines.append("dump")  # the whole world at the cycle's end
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return level_at_line


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def count_objects(node):
    return 1 + sum(count_objects(child) for child in node.get("children", []))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default=os.path.join(ROOT, "build/release/program/kidlearn"))
    parser.add_argument("--scene-file", default=os.path.join(ROOT, "content/scenes/games.scene.json"))
    parser.add_argument("--cycles", type=int, default=4, help="rounds through the whole list (the first warms up)")
    parser.add_argument("--seconds", type=float, default=1.0, help="game seconds each level plays")
    parser.add_argument("--slack-mib", type=float, default=4.0, help="allowed growth of a cycle's peak memory")
    parser.add_argument("--limit", type=int, default=0, help="only the first N levels of the list (0: all)")
    args = parser.parse_args()

    levels = level_list(args.scene_file)
    if args.limit > 0:
        levels = levels[: args.limit]
    with tempfile.TemporaryDirectory(prefix="kidlearn-soak-") as scratch:
        script = os.path.join(scratch, "soak.script")
        level_at_line = write_script(script, levels, args.cycles, args.seconds)
        dump_file = os.path.join(scratch, "dumps.json")
        command = [args.app, "--headless", "--seed", "1", "--scene", "Games", "--script", script]
        started = time.monotonic()
        with open(dump_file, "w", encoding="utf-8") as dumps_out:
            app = subprocess.Popen(command, stdout=dumps_out, stderr=subprocess.PIPE, text=True, errors="replace")
            current = {"level": -1}
            errors = []
            trace = re.compile(r"driver: \S*soak\.script:(\d+): ")
            problem = re.compile(r"^\[\s*[-\d.]+\] (error|exception): ")
            last_line = {"text": ""}

            def read_log():
                for line in app.stderr:
                    match = trace.search(line)
                    if match and int(match.group(1)) in level_at_line:
                        current["level"] = level_at_line[int(match.group(1))]
                    if problem.search(line):
                        errors.append(line.rstrip())
                    last_line["text"] = line.rstrip()

            reader = threading.Thread(target=read_log, daemon=True)
            reader.start()
            samples = []  # (level index, KiB)
            while app.poll() is None:
                kib = resident_kib(app.pid)
                if kib is not None and current["level"] >= 0:
                    samples.append((current["level"], kib))
                time.sleep(0.05)
            reader.join()
        wall = time.monotonic() - started
        with open(dump_file, encoding="utf-8") as f:
            dumps = read_dumps(f.read())

    per_cycle = len(levels)
    peaks = []
    for cycle in range(args.cycles):
        in_cycle = [kib for level, kib in samples if cycle * per_cycle <= level < (cycle + 1) * per_cycle]
        peaks.append(max(in_cycle) if in_cycle else 0)
    after_warmup = [(level, kib) for level, kib in samples if level >= per_cycle]
    slope = 0.0
    if len(after_warmup) > 2:
        n = len(after_warmup)
        mean_x = sum(level for level, _ in after_warmup) / n
        mean_y = sum(kib for _, kib in after_warmup) / n
        sxx = sum((level - mean_x) ** 2 for level, _ in after_warmup)
        sxy = sum((level - mean_x) * (kib - mean_y) for level, kib in after_warmup)
        slope = sxy / sxx if sxx else 0.0
    objects = [sum(count_objects(root) for root in dump.get("roots", [])) for dump in dumps]

    played = per_cycle * args.cycles
    print(f"soak: {played} levels ({per_cycle} a cycle, {args.cycles} cycles), "
          f"{played * args.seconds:.0f} s of game time in {wall:.1f} s of wall time, app exit {app.returncode}")
    print("soak: peak resident memory per cycle (MiB): " + ", ".join(f"{kib / 1024:.1f}" for kib in peaks))
    print(f"soak: memory trend after the first cycle: {slope:+.3f} KiB per level ({len(after_warmup)} samples)")
    print("soak: objects in the world at each cycle's end: " + ", ".join(str(n) for n in objects))
    print(f"soak: error or exception lines in the log: {len(errors)}")
    for line in errors[:10]:
        print("  " + line)

    failed = []
    if app.returncode != 0:
        failed.append(f"the app ended with {app.returncode} ({last_line['text']})")
    if errors:
        failed.append("errors in the log")
    if len(objects) != args.cycles or len(set(objects)) > 1:
        failed.append("the world's object count changes from cycle to cycle")
    if args.cycles > 1 and max(peaks[1:]) - peaks[1] > args.slack_mib * 1024:
        failed.append("memory grows from cycle to cycle")
    for reason in failed:
        print("soak: FAILED: " + reason)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
