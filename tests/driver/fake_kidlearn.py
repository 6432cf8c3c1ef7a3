#!/usr/bin/env python3
"""A stand-in for the app in the monkey tools' own test: it follows a driver script's lines as the driver traces
them ("[ t] driver: FILE:LINE: TEXT" on standard error, 1/60 s a frame) and logs what a level whose key names it
logs: "warns-at-start" a warning in the frame after its play-level, "warns-later" a warning 2 s after it, "fails" an
error line, "crashes" ends the run with 139, "refused" fails its play-level line as a refused command does (exit 1).
With --watch-screen, "unreachable" shows a piece no tap reaches from the first sample after its play-level until the
next level is opened; the run ends with the watch's report as the driver prints it (exit 1 once a fault stayed)."""

import re
import sys


def main():
    script = sys.argv[sys.argv.index("--script") + 1]
    now = 0.0
    later = []  # (time, line) still to log

    def log(text):
        sys.stderr.write(f"[{now:9.3f}] {text}\n")

    watch = "--watch-screen" in sys.argv
    unreachable = None  # (began, ended or None while it shows, stays) of the piece no tap reaches

    def watch_report(message):
        """The watch's lines after the run's own message (none when no fault stayed)."""
        if unreachable is None:
            return
        began, ended, stays = unreachable
        times = f"{began:.3f} s to {ended:.3f} s" if ended is not None else \
            f"{began:.3f} s to the watch's end at {now:.3f} s"
        more = f", and {stays - 1} more time{'s' if stays > 2 else ''}" if stays > 1 else ""
        sys.stderr.write(f"{message}watch-screen: expected no fault of the drawn screen to stay 0.5 s or more; "
                         "found 1 fault:\n  /LevelControler/Jigsaw(Clone)/Pieces/Piece0: a tap at (1503.0, 114.4) "
                         f"reaches nothing the program's touch reader takes (tap, {times}{more})\n")

    with open(script, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, text in enumerate(lines, 1):
        log(f"driver: {script}:{number}: {text}")
        key = re.match(r'play-level "([^"]*)"', text)
        wait = re.match(r"wait ([\d.]+)", text)
        if key and watch and unreachable is not None and unreachable[1] is None:
            unreachable = (unreachable[0], now, unreachable[2])
        if key and watch and "unreachable" in key.group(1):
            unreachable = (now + 0.1, None, 1) if unreachable is None else (unreachable[0], None, unreachable[2] + 1)
        if key and "refused" in key.group(1):
            sys.stderr.write(f"{script}:{number}: {text}: expected a level controller; found none\n")
            watch_report(f"{script}: ")
            return 1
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
    if unreachable is None:
        return 0
    watch_report(f"{script}: the script ran to its end; ")
    return 1


if __name__ == "__main__":
    sys.exit(main())
