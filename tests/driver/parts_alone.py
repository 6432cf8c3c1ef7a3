#!/usr/bin/env python3
"""Writes the driver scripts that open every level and every part a package offers, alone, with `play-level`.

    parts_alone.py --content DIR --out DIR --per-script N --seconds S

The levels are every level a child reaches: each level row of the Games scene's lists (its package and level name,
every name a package is listed with), then the direct packages whose root carries the part sequencer, with the
level names DIRECT_LEVEL_NAMES gives them (level name 0 for the others). They are cut into scripts of at most N
neighbours each (parts_alone_levels_01.script ...); the parts are the catalogue packages whose root is a level part
of its own (`PartialLevel`: a later part of a level, such as the number bond or the first word's second and third
parts), each in a script of its own (parts_alone_<name>.script), so a fault the watch finds there is that part's.
Each is opened with `play-level`, stood for S seconds untouched (its opening settled) and then looked at with
`check-screen`: a fault there is one of the level at rest. A file is written only when its text changed, so CMake's
configure does not touch it otherwise, and scripts of an older list are removed.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "monkey"))
from monkey import direct_levels, packages_rooted_in  # noqa: E402
from driver_scripts import quote, scene_levels  # noqa: E402

# The level names of the direct packages (no row names them): those their games read, as their docs and driver
# runs give them; a package not named here opens as level 0.
DIRECT_LEVEL_NAMES = {
    "levels/numbers/counting-pets": ["2"],
    "levels/letters/find-letters": ["5"],
    "levels/science/Eyesight": ["Eyesight"],
    "levels/science/FloatingObjects": ["FloatingObjects A"],
    "levels/science/Friction": ["Friction A"],
    "levels/science/Gravitytest": ["Gravitytest A"],
    "levels/science/SunShadowLabGame": ["SunShadowLabGame A"],
    "levels/science/Water2dPhysics": ["Water2dPhysics A"],
    "levels/arcade/runner/gift-runner-letters": ["0", "9", "31"],
    "levels/arcade/runner/gift-runner-numbers": ["0", "12", "24"],
    "levels/arcade/runner/gift-runner-shapes": ["0", "9"],
}


def every_level(content):
    """(key, level name) of every level a child reaches: each distinct list row in list order, then the direct
    packages with their level names."""
    rows = list(dict.fromkeys(scene_levels(os.path.join(content, "scenes", "games.scene.json"))))
    listed = {key for key, _ in rows}
    direct = [(key, name) for key, _ in direct_levels(content, listed) for name in DIRECT_LEVEL_NAMES.get(key, ["0"])]
    return rows + direct


def parts(content, known):
    """(key, "0") of every catalogue package whose root carries PartialLevel, not among `known`."""
    return packages_rooted_in(content, "PartialLevel", known)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--per-script", type=int, default=40)
    parser.add_argument("--seconds", type=float, default=3)
    args = parser.parse_args()
    levels = every_level(args.content)
    alone = parts(args.content, {key for key, _ in levels})
    os.makedirs(args.out, exist_ok=True)
    scripts = {}
    chunks = -(-len(levels) // args.per_script)
    size = -(-len(levels) // chunks)
    for chunk in range(chunks):
        scripts[f"parts_alone_levels_{chunk + 1:02d}.script"] = levels[chunk * size:(chunk + 1) * size]
    for key, name in alone:
        scripts[f"parts_alone_{key.rsplit('/', 1)[-1]}.script"] = [(key, name)]
    for file, opened in scripts.items():
        lines = ["# Written by tests/driver/parts_alone.py: levels and parts opened alone, each stood for a while and",
                 "# looked at once its opening has settled."]
        for key, name in opened:
            lines.append(f"play-level {key} {quote(name)}")
            lines.append(f"wait {args.seconds:g}")
            lines.append("check-screen")
        write_if_changed(os.path.join(args.out, file), "\n".join(lines) + "\n")
    for old in os.listdir(args.out):
        if old.endswith(".script") and old not in scripts:
            os.remove(os.path.join(args.out, old))


if __name__ == "__main__":
    main()
