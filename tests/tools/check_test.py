#!/usr/bin/env python3
"""tools/check.py passes on the tree and fails, naming the place, on faults planted in a copy of it."""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(REPO, "tools", "check.py")


def dev_lenient():
    """The --lenient arguments ./dev passes (CHECK_LENIENT in dev), so this test checks what CI checks."""
    with open(os.path.join(REPO, "dev")) as f:
        for line in f:
            m = re.match(r"^CHECK_LENIENT=\((.*)\)", line.strip())
            if m:
                return shlex.split(m.group(1))
    return []


LENIENT = dev_lenient()


def run_check(root, *args):
    r = subprocess.run([sys.executable, CHECK, "--root", root, *args], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


class CheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A copy of the sources, the rules and the format settings: not a git checkout, so every file counts.
        cls.base = tempfile.mkdtemp(prefix="check-fixture-")
        files = subprocess.run(["git", "-C", REPO, "ls-files", "-co", "--exclude-standard", "-z"], check=True,
                               capture_output=True).stdout.decode().split("\0")
        keep = (".h", ".cpp", ".py", ".md")
        for f in files:
            if not f or not os.path.isfile(os.path.join(REPO, f)):
                continue
            if f in (".clang-format", "docs/architecture.md") or (f.split("/")[0] != "assets" and f.endswith(keep)):
                os.makedirs(os.path.join(cls.base, os.path.dirname(f)), exist_ok=True)
                shutil.copy2(os.path.join(REPO, f), os.path.join(cls.base, f))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.base, ignore_errors=True)

    def setUp(self):
        self.fresh_copy()

    def fresh_copy(self):
        tmp = tempfile.mkdtemp(prefix="check-")
        self.addCleanup(shutil.rmtree, tmp, ignore_errors=True)
        self.root = os.path.join(tmp, "tree")
        shutil.copytree(self.base, self.root)

    def write(self, path, text):
        os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
        with open(os.path.join(self.root, path), "w") as f:
            f.write(text)

    def append_line(self, path, line):
        """Appends `line` to `path`; returns its line number."""
        full = os.path.join(self.root, path)
        with open(full) as f:
            text = f.read()
        if text and not text.endswith("\n"):
            text += "\n"
        with open(full, "w") as f:
            f.write(text + line + "\n")
        return text.count("\n") + 1

    def test_the_tree_passes(self):
        code, out = run_check(REPO, *LENIENT)
        self.assertEqual(code, 0, out)
        code, out = run_check(self.root, *LENIENT)
        self.assertEqual(code, 0, out)

    def test_a_forbidden_include_fails_naming_file_line_and_include(self):
        cases = [
            # (file, include planted, what the message says)
            ("engine/core/Object.h", '#include "engine/render/Camera.h"', "engine/core (layer 1) may not include engine/render"),
            ("engine/render/Camera.h", '#include "engine/audio/AudioSource.h"', "engine/render (layer 4) may not include engine/audio (layer 4)"),
            ("engine/assets/AssetStore.cpp", '#include "game/frame/SingletonMono.h"', "may not include game/frame"),
            ("engine/tween/Tween.cpp", '#include "../anim/Animator.h"', "engine/tween (layer 2) may not include engine/anim"),
            ("engine/pool/Pool.cpp", '#include "tests/TestEnvironment.h"', "may not include tests"),
            ("engine/prefs/PlayerPrefs.cpp", '#include "app/CommandLine.h"', "may not include app"),
        ]
        for path, include, says in cases:
            with self.subTest(path=path, include=include):
                self.fresh_copy()
                line = self.append_line(path, include)
                code, out = run_check(self.root, "--no-format", *LENIENT)
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:{line}: {include}", out)
                self.assertIn(says, out)

    def test_lenient_folders_report_without_failing_and_strict_ones_still_fail(self):
        self.append_line("game/data/DataManager.cpp", '#include "game/sim/BattleSimulation.h"')
        code, out = run_check(self.root, "--no-format", "--lenient", "game/")
        self.assertEqual(code, 0, out)
        self.assertIn("not enforced yet", out)
        code, out = run_check(self.root, "--no-format")
        self.assertEqual(code, 1)
        self.assertIn('game/data/DataManager.cpp', out)
        self.append_line("engine/input/InputSystem.cpp", '#include "engine/widgets/Button.h"')
        code, out = run_check(self.root, "--no-format", "--lenient", "game/")
        self.assertEqual(code, 1, out)
        self.assertIn("engine/input/InputSystem.cpp", out)

    def test_the_rules_must_match_the_folders_of_the_tree(self):
        self.write("engine/sparkle/Sparkle.h", "#pragma once\n")
        code, out = run_check(self.root, "--no-format", *LENIENT)
        self.assertEqual(code, 1, out)
        self.assertIn("engine/sparkle/ holds sources but has no row in docs/architecture.md", out)

        shutil.rmtree(os.path.join(self.root, "engine/sparkle"))
        shutil.rmtree(os.path.join(self.root, "engine/setup"))
        code, out = run_check(self.root, "--no-format", *LENIENT)
        self.assertEqual(code, 1, out)
        self.assertIn("docs/architecture.md lists engine/setup/, which is not in the tree", out)

    def test_a_misformatted_file_fails_naming_it(self):
        self.write("engine/core/Sloppy.cpp", "int  Sloppy( ){return 1;}\n")
        code, out = run_check(self.root, *LENIENT)
        self.assertEqual(code, 1, out)
        self.assertIn("format: engine/core/Sloppy.cpp differs from .clang-format", out)
        self.assertNotIn("format: engine/core/Object.h", out)


if __name__ == "__main__":
    unittest.main()
