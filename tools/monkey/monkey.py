#!/usr/bin/env python3
"""The monkey: a restless child over every level. Each level of the Games scene's lists and every level package
without a row is opened with the driver's `play-level KEY NAME`, poked at random for --seconds of game time (taps,
drags, holds and back presses at random screen points, from --seed) and left with the back button. It fails on a
sanitizer report, an error or exception line in the log, a warning line while a level starts, a hang (no log line
for --hang-seconds of wall time) and a stuck level: one that shows nothing a child can act on (an active button,
toggle, input field, slider or 2D collider in the level, or the level list when a level ended), still so after
--stuck-seconds of game time on its own. A start pass then stands each package's first level untouched for
--start-seconds: a warning line in that time is a fault too. With --watch-screen the pokes run with the drawn
screen watched, in --jobs runs side by side, and each fault the watch reports is named by the level playing when it
began. docs/driver.md ("The monkey") has the details.

    tools/monkey/monkey.py --app build/asan/program/kidlearn --seconds 1           # the test command's short run
    tools/monkey/monkey.py --seconds 1 --watch-screen --jobs 4 --start-seconds 0   # ... and its watched run
    tools/monkey/monkey.py --app build/release/program/kidlearn --seconds 20 --rounds 3 --seed 7

Exit status 0 when no fault was found, 1 otherwise."""

import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "tools", "soak"))
from driver_scripts import quote, read_dumps, scene_levels  # noqa: E402
SCREEN = (1920, 1080)
# What a child can act on, by component type; the circle pairs' circles take UI clicks through their own handler.
ACTABLE = {"Button", "Toggle", "InputField", "Slider",
           "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D", "CapsuleCollider2D",
           "Memorize_Part1_OnCircleClick"}
# Packages that show nothing to act on by design (README, "What it does not do"): never counted stuck.
QUIET = {"levels/letters/find-letters": "prepares its sentence and shows nothing",
         "levels/science/Eyesight": "the senses lab shows its pair of pictures and nothing more"}
PROBLEM = re.compile(r"^\[\s*[-\d.]+\] (error|exception): ")
WARNING = re.compile(r"^\[\s*[-\d.]+\] warning: ")
SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error: |SUMMARY: \w+Sanitizer")


def packages_rooted_in(content, component_type, skip):
    """(key, "0") of every catalogue package whose root carries `component_type` and whose key is not in `skip`."""
    with open(os.path.join(content, "catalogue.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    found = []
    for entry in catalogue.get("packages", []):
        key, location = entry.get("key"), entry.get("location")
        if not key or not location or key in skip:
            continue
        try:
            with open(os.path.join(content, location), encoding="utf-8") as f:
                roots = json.load(f).get("objects", [])
        except (OSError, ValueError):
            continue  # remote or unreadable: the content check's business
        if roots and any(c.get("type") == component_type for c in roots[0].get("components", [])):
            found.append((key, "0"))
    return found


def direct_levels(content, listed):
    """(key, "0") of every catalogue package whose root carries the part sequencer and that no list row names."""
    return packages_rooted_in(content, "Levels", listed)


def first_records(content):
    """(key, level name) of every level package: its first record in the lists, else level name 0 (the direct
    packages); list order first."""
    first = {}
    for key, name in scene_levels(os.path.join(content, "scenes", "games.scene.json")):
        first.setdefault(key, name)
    return list(first.items()) + direct_levels(content, set(first))


def back_button_point(scene_file):
    """Screen point (origin bottom-left) of the middle of the Games scene's back button, a rect on the overlay
    canvas, whose reference size is the 1920x1080 screen the monkey touches: its anchor point, moved by its anchored
    position, and from its pivot to its middle."""
    with open(scene_file, encoding="utf-8") as f:
        scene = json.load(f)
    for root in scene.get("objects", []):
        for child in root.get("children", []):
            if root.get("name") == "Canvas" and child.get("name") == "BackBtn":
                rect = child.get("rectTransform", {})
                anchor = rect.get("anchorMin", [0.5, 0.5])
                if anchor != rect.get("anchorMax", [0.5, 0.5]):
                    raise SystemExit("monkey: /Canvas/BackBtn is stretched between its anchors")
                x, y = rect.get("anchoredPosition", [0, 0])
                width, height = rect.get("sizeDelta", [0, 0])
                pivot = rect.get("pivot", [0.5, 0.5])
                return (SCREEN[0] * anchor[0] + x + (0.5 - pivot[0]) * width,
                        SCREEN[1] * anchor[1] + y + (0.5 - pivot[1]) * height)
    raise SystemExit("monkey: the scene has no /Canvas/BackBtn")


class Script:
    """A driver script being written, with what each line is for."""

    def __init__(self):
        self.lines = []
        self.slot_at_line = {}  # line number -> slot index (the level being played from that line on)
        self.start_ends = set()  # line numbers that end a level's start (the first line after its opening wait)

    def add(self, line, slot=None):
        self.lines.append(line)
        if slot is not None:
            self.slot_at_line[len(self.lines)] = slot

    def end_start(self):
        """The next line added ends the start of the level opened last."""
        self.start_ends.add(len(self.lines) + 1)

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(self.lines) + "\n")


def spot(rng):
    return rng.uniform(1, SCREEN[0] - 1), rng.uniform(1, SCREEN[1] - 1)


def point(rng):
    x, y = spot(rng)
    return f"{x:.0f} {y:.0f}"


def poke(script, rng, seconds, back, reopen):
    """Random touches for about `seconds` of game time (60 frames a second): taps, drags, holds, back presses."""
    frames = 0
    budget = int(seconds * 60)
    while frames < budget:
        kind = rng.choices(["tap", "drag", "hold", "back"], weights=[50, 30, 17, 3])[0]
        if kind == "tap":
            script.add(f"touch-down {point(rng)}")
            script.add("touch-up")
            frames += 2
        elif kind == "drag":
            (x0, y0), (x1, y1) = spot(rng), spot(rng)
            script.add(f"touch-down {x0:.0f} {y0:.0f}")
            moves = rng.randint(3, 30)
            for step in range(1, moves + 1):  # along the line, with a shaky finger
                x = min(max(x0 + (x1 - x0) * step / moves + rng.uniform(-15, 15), 1), SCREEN[0] - 1)
                y = min(max(y0 + (y1 - y0) * step / moves + rng.uniform(-15, 15), 1), SCREEN[1] - 1)
                script.add(f"touch-move {x:.0f} {y:.0f}")
            script.add("touch-up")
            frames += moves + 2
        elif kind == "hold":
            hold = rng.uniform(0.3, 2.0)
            script.add(f"touch-down {point(rng)}")
            script.add(f"wait {hold:.2f}")
            script.add("touch-up")
            frames += int(hold * 60) + 2
        else:
            script.add(f"touch-down {back[0]:.0f} {back[1]:.0f}")
            script.add("touch-up")
            script.add("wait 0.2")
            reopen()  # the child comes back to the same level
            frames += 14
        if rng.random() < 0.3:
            pause = rng.uniform(0.05, 0.5)
            script.add(f"wait {pause:.2f}")
            frames += int(pause * 60)


def open_list(script):
    """The child's way in, as the soak's: a course, a term, its list; levels are then opened over the list."""
    for line in ["wait-until scene Games 5", "tap /Canvas/CourseMenu/Literature",
                 "wait-until active /Canvas/TermsMenu/TermLiterature 1", "tap /Canvas/TermsMenu/TermLiterature/Letters",
                 'wait-until active /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)" 1', "wait 0.1"]:
        script.add(line)


def poking_shares(levels, jobs):
    """The levels cut into up to `jobs` runs of neighbours in list order, as even as can be."""
    count = max(1, min(jobs, len(levels)))
    return [levels[len(levels) * n // count:len(levels) * (n + 1) // count] for n in range(count)]


def monkey_script(levels, rounds, seconds, seed, back):
    rng = random.Random(seed)
    script = Script()
    open_list(script)
    slots = []
    for _ in range(rounds):
        for key, name in levels:
            slot = len(slots)
            slots.append((key, name))
            open_line = f"play-level {quote(key)} {quote(name)}"

            def reopen(slot=slot, line=open_line):
                script.add(line, slot)
                script.add("wait 0.3")
                script.end_start()

            reopen()
            poke(script, rng, seconds, back, reopen)
            script.add("dump /LevelControler")  # what the level shows at the slot's end ...
            script.add("dump /Canvas/LevelMenu")  # ... and the list, shown again when a level ended
            script.add(f"touch-down {back[0]:.0f} {back[1]:.0f}")
            script.add("touch-up")
            script.add("wait 0.2")
    return script, slots


def stuck_script(level, seconds):
    """The level alone over its list, untouched for `seconds`, then the same two dumps."""
    script = Script()
    open_list(script)
    script.add(f"play-level {quote(level[0])} {quote(level[1])}", 0)
    script.add("wait 0.3")
    script.end_start()
    script.add(f"wait {seconds}")
    script.add("dump /LevelControler")
    script.add("dump /Canvas/LevelMenu")
    return script


def start_script(levels, seconds, back):
    """Each level over the list, untouched for `seconds` (its start: a hint hand's first demonstration comes in
    it), then left with the back button. Every warning line of those seconds is a fault."""
    script = Script()
    open_list(script)
    for slot, (key, name) in levels:
        script.add(f"play-level {quote(key)} {quote(name)}", slot)
        script.add(f"wait {seconds}")
        script.end_start()
        script.add(f"touch-down {back[0]:.0f} {back[1]:.0f}")
        script.add("touch-up")
        script.add("wait 0.2")
    return script


def actable(node):
    """Whether an active object of the subtree has something a child can act on."""
    if not node.get("activeInHierarchy", False):
        return False
    for component in node.get("components", []):
        if component.get("type") in ACTABLE and component.get("enabled", True):
            fields = component.get("fields", {})
            if fields.get("interactable", True) is not False:
                return True
    return any(actable(child) for child in node.get("children", []))


def shows_nothing(controller, level_menu):
    """Neither the level nor the level list shows anything a child can act on (the back button aside)."""
    return not actable(controller) and not actable(level_menu)


# The watch's report (docs/driver.md, "The screen watch"): a head line after the run's own message, then one line a
# fault: "  PATH: TEXT (RULE, A s to B s)", B also "the watch's end at B", and ", and N more time(s)" when it stayed
# again. A run whose script ran to its end and whose only fault is the watch's exits 1 too.
WATCH_HEAD = re.compile(r": (the script ran to its end; )?watch-screen: (.*)$")
WATCH_FAULT = re.compile(r"^  (?P<what>.*) \((?P<rule>[a-z ]+), (?P<began>[\d.]+) s to (?:the watch's end at )?"
                         r"[\d.]+ s(?:, and \d+ more times?)?\)$")
STAMP = re.compile(r"^\[\s*([-\d.]+)\] ")


def slot_at(openings, seconds):
    """The slot playing at driver time `seconds`: the last opened before it (a sample in the frame a `play-level`
    comes in still sees the level before), or None before the first."""
    slot = None
    for at, opened in openings:
        if at + 0.0005 >= seconds:
            break
        slot = opened
    return slot


def run(app, content, script, scratch, hang_seconds, label, screen=None, watch=False, known=(), open_faults=()):
    """Runs the app on the script; (exit code, dumps, faults as (slot or None, text)). A warning line is a fault
    while a level starts: from its `play-level` line up to the next line the script marks as the start's end. With
    `watch` the app watches the drawn screen (--watch-screen) and each fault it reports is named by the slot that
    was playing when it began; the faults of the `known` files (the app's --known-faults) and `open_faults` files
    (--open-faults) are passed over as the app passes them."""
    path = os.path.join(scratch, f"{label}.script")
    script.write(path)
    dump_file = os.path.join(scratch, f"{label}.json")
    command = [app, "--headless", "--seed", "1", "--content", content, "--scene", "Games", "--script", path]
    if screen:
        command += ["--screen", f"{screen[0]}x{screen[1]}"]
    if watch:
        command.append("--watch-screen")
        for known_file in known:
            command += ["--known-faults", known_file]
        for open_file in open_faults:
            command += ["--open-faults", open_file]
    faults = []  # (slot index or None, text)
    current = {"slot": None, "starting": False, "last": time.monotonic(), "tail": [], "watch": None,
               "watch_only": False}
    openings = []  # (driver time, slot) of every line that opens a slot's level
    watched = []  # (began, text) of each fault the watch reports
    trace = re.compile(r"driver: \S*" + re.escape(label) + r"\.script:(\d+): ")
    with open(dump_file, "w", encoding="utf-8") as dumps_out:
        process = subprocess.Popen(command, stdout=dumps_out, stderr=subprocess.PIPE, text=True, errors="replace")

        def read_log():
            for line in process.stderr:
                current["last"] = time.monotonic()
                if current["watch"] is not None:
                    fault = WATCH_FAULT.match(line.rstrip())
                    if fault:
                        watched.append((float(fault.group("began")), line.strip()))
                        continue
                    current["watch"] = None
                current["tail"] = (current["tail"] + [line.rstrip()])[-20:]
                head = WATCH_HEAD.search(line) if line.startswith(path + ":") else None
                if head:
                    current["watch"] = head.group(2)
                    current["watch_only"] = bool(head.group(1))
                    if not head.group(2).startswith("expected no fault"):
                        faults.append((current["slot"], "watch: " + head.group(2)))
                    continue
                match = trace.search(line)
                if match:
                    number = int(match.group(1))
                    if number in script.slot_at_line:
                        current["slot"] = script.slot_at_line[number]
                        current["starting"] = True
                        stamp = STAMP.match(line)
                        if stamp:
                            openings.append((float(stamp.group(1)), current["slot"]))
                    elif number in script.start_ends:
                        current["starting"] = False
                if PROBLEM.search(line):
                    faults.append((current["slot"], "error line: " + line.rstrip()))
                elif WARNING.search(line) and current["starting"]:
                    faults.append((current["slot"], "warning line at the level's start: " + line.rstrip()))
                elif SANITIZER.search(line):
                    faults.append((current["slot"], "sanitizer: " + line.rstrip()))

        reader = threading.Thread(target=read_log, daemon=True)
        reader.start()
        while process.poll() is None:
            if time.monotonic() - current["last"] > hang_seconds:
                faults.append((current["slot"], f"hang: no log line for {hang_seconds:.0f} s"))
                process.kill()
                break
            time.sleep(0.1)
        process.wait()
        reader.join(timeout=5)
        process.stderr.close()
    faults += [(slot_at(openings, began), "watch: " + text) for began, text in watched]
    if process.returncode != 0 and not (process.returncode == 1 and current["watch_only"]):
        faults.append((current["slot"], f"the app ended with {process.returncode}: " +
                       " | ".join(current["tail"][-3:])))
    with open(dump_file, encoding="utf-8") as f:
        try:
            dumps = read_dumps(f.read())
        except ValueError:
            dumps = []
    return process.returncode, dumps, faults


def report_faults(tool, faults, shown=40):
    """Prints the first `shown` faults; the exit status: 1 when there are any."""
    for line in faults[:shown]:
        print(f"{tool}: FAULT: {line}")
    if len(faults) > shown:
        print(f"{tool}: ... and {len(faults) - shown} more")
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default=os.path.join(ROOT, "build/release/program/kidlearn"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--seed", type=int, default=1, help="seed of the touches (the app runs with --seed 1)")
    parser.add_argument("--seconds", type=float, default=3.0, help="game seconds of touches per level")
    parser.add_argument("--rounds", type=int, default=1, help="times through every level")
    parser.add_argument("--limit", type=int, default=0, help="only every N-th level (0 or 1: all)")
    parser.add_argument("--stuck-seconds", type=float, default=10.0)
    parser.add_argument("--hang-seconds", type=float, default=60.0, help="wall seconds without a log line")
    parser.add_argument("--start-seconds", type=float, default=10.0,
                        help="game seconds each package's first level stands untouched in the start pass (0: none)")
    parser.add_argument("--start-all", action="store_true", help="the start pass takes every level, not the first")
    parser.add_argument("--jobs", type=int, default=4,
                        help="app runs at a time for the start pass and stuck checks, and watched poking runs")
    parser.add_argument("--watch-screen", action="store_true",
                        help="the poking runs watch the drawn screen (the app's --watch-screen), cut into --jobs runs")
    parser.add_argument("--known-faults", action="append", default=[], metavar="FILE",
                        help="with --watch-screen, screen faults the watch passes over (the app's --known-faults)")
    parser.add_argument("--open-faults", action="append", default=[], metavar="FILE",
                        help="with --watch-screen, findings still to mend the watch passes over (--open-faults)")
    args = parser.parse_args()

    scene_file = os.path.join(args.content, "scenes", "games.scene.json")
    listed = scene_levels(scene_file)
    direct = direct_levels(args.content, {key for key, _ in listed})
    if args.limit > 1:
        listed, direct = listed[:: args.limit], direct[:: args.limit]
    levels = listed + direct
    back = back_button_point(scene_file)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="kidlearn-monkey-") as scratch:
        # The pokes: one app run over every level; watched, the levels are cut into --jobs runs side by side
        # (each its own touches, from the seed and the run's number), since a watched frame costs far more.
        shares = poking_shares(levels, args.jobs if args.watch_screen else 1)

        def poked(index_and_share):
            index, share = index_and_share
            seed = args.seed if len(shares) == 1 else f"{args.seed}/{index}"
            script, slots = monkey_script(share, args.rounds, args.seconds, seed, back)
            _, dumps, found = run(args.app, args.content, script, scratch, args.hang_seconds, f"monkey{index}",
                                  watch=args.watch_screen, known=args.known_faults,
                                  open_faults=args.open_faults)
            return script, slots, dumps, found

        faults, slots, lines, ended = [], [], 0, []
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(shares)) as pool:
            for script, share_slots, dumps, found in pool.map(poked, enumerate(shares)):
                faults += [(share_slots[slot] if slot is not None else None, text) for slot, text in found]
                slots += share_slots
                lines += len(script.lines)
                ended += [(share_slots[slot], dumps[2 * slot], dumps[2 * slot + 1])
                          for slot in range(min(len(share_slots), len(dumps) // 2))]
        suspects = {}  # package key -> its first level that showed nothing at its end
        for level, controller, level_menu in ended:
            if shows_nothing(controller, level_menu) and level[0] not in QUIET:
                suspects.setdefault(level[0], level)

        def check(index_and_level):
            index, level = index_and_level  # each in a run of its own, from the list: no state left by others
            _, again, more = run(args.app, args.content, stuck_script(level, args.stuck_seconds), scratch,
                                 args.hang_seconds, f"stuck{index}")
            return level, len(again) == 2 and shows_nothing(again[0], again[1]), more

        stuck = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for level, still, more in pool.map(check, enumerate(suspects.values())):
                faults += [(level, text) for _, text in more]
                if still:
                    stuck.append(level)

        # The start pass: the bundled levels' starts, untouched, in --jobs runs side by side.
        starts = list(enumerate(listed + direct if args.start_all else first_records(args.content)))
        if args.start_seconds <= 0:
            starts = []
        share = [starts[n::max(1, args.jobs)] for n in range(max(1, args.jobs))]

        def start(index_and_part):
            index, part = index_and_part
            return run(args.app, args.content, start_script(part, args.start_seconds, back), scratch,
                       args.hang_seconds, f"start{index}")[2]

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for more in pool.map(start, enumerate(part for part in share if part)):
                faults += [(starts[slot][1] if slot is not None else None, text) for slot, text in more]
    wall = time.monotonic() - started

    game_seconds = len(slots) * args.seconds
    print(f"monkey: {len(levels)} levels ({len(listed)} from the lists, {len(direct)} direct) x "
          f"{args.rounds} round(s), {lines} script lines, about {game_seconds:.0f} s of game time "
          f"in {wall:.1f} s of wall time (seed {args.seed}"
          + (f"; watched, in {len(shares)} runs)" if args.watch_screen else ")"))
    print(f"monkey: start pass: {len(starts)} level(s) untouched for {args.start_seconds:.0f} s each")
    print(f"monkey: {len(suspects)} package(s) showed nothing to act on at a level's end; {len(stuck)} still so "
          f"after {args.stuck_seconds:.0f} s alone")
    reported = []
    for where, text in faults:
        reported.append(f"{where[0]} {where[1]!r}: {text}" if where else text)
    for key, name in stuck:
        reported.append(f"{key} {name!r}: stuck: nothing to act on for {args.stuck_seconds:.0f} s")
    return report_faults("monkey", reported)


if __name__ == "__main__":
    sys.exit(main())
