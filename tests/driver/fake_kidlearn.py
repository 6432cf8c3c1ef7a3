#!/usr/bin/env python3
"""A stand-in for the app in the monkey tools' own test: it follows a driver script's lines as the driver traces
them ("[ t] driver: FILE:LINE: TEXT" on standard error, 1/60 s a frame) and logs what a level whose key names it
logs: "warns-at-start" a warning in the frame after its play-level, "warns-later" a warning 2 s after it, "fails" an
error line, "crashes" ends the run with 139."""

import re
import sys


def main():
    script = sys.argv[sys.argv.index("--script") + 1]
    now = 0.0
    later = []  # (time, line) still to log

    def log(text):
        sys.stderr.write(f"[{now:9.3f}] {text}\n")

    with open(script, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, text in enumerate(lines, 1):
        log(f"driver: {script}:{number}: {text}")
        key = re.match(r'play-level "([^"]*)"', text)
        wait = re.match(r"wait ([\d.]+)", text)
        if key and "warns-at-start" in key.group(1):
            later.append((now + 1 / 60, "warning: a level: something is missing"))
        if key and "warns-later" in key.group(1):
            later.append((now + 2.0, "warning: a level: something went amiss while it played"))
        if key and "fails" in key.group(1):
            later.append((now + 1 / 60, "error: a level: it failed"))
        if key and "crashes" in key.group(1):
            return 139
        end = now + (float(wait.group(1)) if wait else 0.0)
        for at, line in sorted(later):
            if at <= end + 1e-9:
                now = at
                log(line)
        later = [(at, line) for at, line in later if at > end + 1e-9]
        now = end
    return 0


if __name__ == "__main__":
    sys.exit(main())
