#!/usr/bin/env python3
"""The monkey tools' fault reading, on a stand-in app (fake_kidlearn.py): a warning line while a level starts is a
fault of that level (named with the level it replaced in the replacement sweep), one later in play is not; error
lines and an exit code but 0 are faults."""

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
