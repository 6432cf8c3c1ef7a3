#!/usr/bin/env python3
"""Writes the driver scripts that open every level and every part a package offers, alone, with `play-level`.

    parts_alone.py --content DIR --out DIR --chunks N --seconds S

The levels are the monkey's (tools/monkey/monkey.py: each package's first record in the Games scene's lists, then
the direct packages whose root carries the part sequencer, level name 0), cut into N scripts of neighbours
(parts_alone_levels_1.script ...); the parts are the catalogue packages whose root is a level part of its own
(`PartialLevel`: a later part of a level, such as the number bond or the first word's second and third parts),
each in a script of its own (parts_alone_<name>.script), so a fault the watch finds there is that part's. Each is
opened with `play-level` and stood for S seconds. A file is written only when its text changed, so CMake's
configure does not touch it otherwise, and scripts of an older list are removed.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "monkey"))
from monkey import first_records, packages_rooted_in  # noqa: E402
from driver_scripts import quote  # noqa: E402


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
    parser.add_argument("--chunks", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=3)
    args = parser.parse_args()
    levels = first_records(args.content)
    alone = parts(args.content, {key for key, _ in levels})
    os.makedirs(args.out, exist_ok=True)
    scripts = {}
    size = -(-len(levels) // args.chunks)
    for chunk in range(args.chunks):
        scripts[f"parts_alone_levels_{chunk + 1}.script"] = levels[chunk * size:(chunk + 1) * size]
    for key, name in alone:
        scripts[f"parts_alone_{key.rsplit('/', 1)[-1]}.script"] = [(key, name)]
    for file, opened in scripts.items():
        lines = ["# Written by tests/driver/parts_alone.py: levels and parts opened alone, each stood for a while."]
        for key, name in opened:
            lines.append(f"play-level {key} {quote(name)}")
            lines.append(f"wait {args.seconds:g}")
        write_if_changed(os.path.join(args.out, file), "\n".join(lines) + "\n")
    for old in os.listdir(args.out):
        if old.endswith(".script") and old not in scripts:
            os.remove(os.path.join(args.out, old))

if __name__ == "__main__":
    main()
