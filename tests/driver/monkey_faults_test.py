#!/usr/bin/env python3
"""The monkey tools' fault reading, on a stand-in app (fake_kidlearn.py): a warning line while a level starts is a
fault of that level (named with the level it replaced in the replacement sweep), one later in play is not; error
lines and an exit code but 0 are faults; a fault of the watched screen is named by the level playing when it began,
and the exit code the watch's report brings is not the app's end."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "monkey"))
import monkey  # noqa: E402
import replace_sweep  # noqa: E402

APP = os.path.join(HERE, "fake_kidlearn.py")
BACK = (100, 100)


class Faults(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.scratch.cleanup()

    def start_pass(self, keys):
        levels = [(key, "0") for key in keys]
        script = monkey.start_script(list(enumerate(levels)), 10, BACK)
        code, _, found = monkey.run(APP, "content", script, self.scratch.name, 30, "start")
        return code, [(levels[slot][0] if slot is not None else None, text.split(": ")[0]) for slot, text in found]

    def test_the_start_pass_names_the_level_that_warns_or_fails_at_its_start(self):
        cases = [
            (["quiet", "warns-at-start", "quiet-2"], [("warns-at-start", "warning line at the level's start")]),
            (["fails", "quiet"], [("fails", "error line")]),
            (["quiet", "crashes"], [("crashes", "the app ended with 139")]),
            (["quiet", "warns-later"], [("warns-later", "warning line at the level's start")]),  # 10 s untouched
        ]
        for keys, expected in cases:
            with self.subTest(keys=keys):
                _, found = self.start_pass(keys)
                self.assertEqual(found, expected)

    def test_a_warning_later_in_play_is_no_fault_of_the_poked_levels(self):
        script = monkey.Script()
        for slot, key in enumerate(["warns-later", "warns-at-start"]):
            script.add(f'play-level "{key}" "0"', slot)
            script.add("wait 0.3")
            script.end_start()
            script.add("wait 3")
        _, _, found = monkey.run(APP, "content", script, self.scratch.name, 30, "poked")
        self.assertEqual([(slot, text.split(": ")[0]) for slot, text in found],
                         [(1, "warning line at the level's start")])

    def test_a_watch_fault_is_named_by_the_level_that_showed_it(self):
        cases = [  # keys -> (level key, kind) of each fault; "watch" faults first, as the run reads them
            (["quiet", "unreachable", "quiet-2"], [("unreachable", "watch")]),
            (["unreachable", "quiet", "unreachable"], [("unreachable", "watch")]),  # it stayed once more, later
            (["quiet", "quiet-2", "unreachable"], [("unreachable", "watch")]),  # to the watch's end
            (["quiet", "unreachable", "refused"], [("unreachable", "watch"), ("refused", "the app ended with 1")]),
            (["quiet", "refused"], [("refused", "the app ended with 1")]),
        ]
        for keys, expected in cases:
            with self.subTest(keys=keys):
                levels = [(key, "0") for key in keys]
                script, slots = monkey.monkey_script(levels, 1, 1, 1, BACK)
                _, _, found = monkey.run(APP, "content", script, self.scratch.name, 30, "watched", watch=True)
                self.assertEqual([(slots[slot][0] if slot is not None else None, text.split(": ")[0])
                                  for slot, text in found], expected)
                if "unreachable" in keys:  # the watch's own line, whole
                    self.assertRegex(found[0][1], r"^watch: /LevelControler/\S+/Piece0: a tap at .* \(tap, ")

    def test_the_sweep_names_the_pair(self):
        levels = [("a", "0"), ("warns-at-start", "3"), ("b", "0")]
        script = replace_sweep.sweep_script(levels, [0, 1, 2, 0], 0.5)
        _, _, found = monkey.run(APP, "content", script, self.scratch.name, 30, "sweep", (2340, 1080))
        self.assertEqual([slot for slot, _ in found], [(0, 1)], "warns-at-start over a")

    def test_every_pair_walk_takes_each_ordered_pair_once(self):
        for count in range(2, 7):
            walk = replace_sweep.every_pair_walk(count)
            pairs = list(zip(walk, walk[1:]))
            self.assertEqual(len(pairs), count * (count - 1))
            self.assertEqual(set(pairs), {(a, b) for a in range(count) for b in range(count) if a != b})


if __name__ == "__main__":
    unittest.main()
