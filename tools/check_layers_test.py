#!/usr/bin/env python3
"""The include checker on a small tree: the allowed includes pass, each kind of wrong one fails."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# A tree that keeps every rule: includes down the layers, inside a folder, libraries where allowed.
CLEAN = {
    "platform/core/Log.h": "#include <string>\n",
    "platform/core/Log.cpp": '#include "platform/core/Log.h"\n#include <SDL.h>\n#include <nlohmann/json.hpp>\n',
    "data/Enums.h": '#include "platform/core/Log.h"\n',
    "data/Table.cpp": '#include "data/Enums.h"\n#include <nlohmann/json.hpp>\n',
    "objects/Block.h": '#include "data/Enums.h"\n',
    "shell/Sound.h": '#include "objects/Block.h"\n',
    "gameplay/Ball.cpp": '#include "shell/Sound.h"\n// #include "frontend/Popup.h" in a comment\n',
    "frontend/Popup.h": '#include "gameplay/Ball.cpp"\n',
    "editor/Tool.h": '#include "gameplay/Ball.cpp"\n',
    "Scenes.cpp": '#include "Scenes.h"\n#include "frontend/Popup.h"\n#include "editor/Tool.h"\n',
    "Scenes.h": "",
}

# (file, line added to it, words the report must carry)
WRONG = [
    ("gameplay/Ball.cpp", '#include "frontend/Popup.h"', "higher layer frontend"),
    ("objects/Block.h", '#include "shell/Sound.h"', "higher layer shell"),
    ("platform/core/Log.cpp", '#include "Scenes.h"', "higher layer the app"),
    ("frontend/Popup.h", '#include "editor/Tool.h"', "peer editor"),
    ("shell/Sound.h", "#include <SDL.h>", "platform library"),
    ("platform/core/Log.h", "#include <box2d/box2d.h>", "platform library"),
    ("gameplay/Ball.cpp", "#include <nlohmann/json.hpp>", "JSON library"),
    ("data/Enums.h", "#include <nlohmann/json.hpp>", "JSON library"),
    ("newfolder/Thing.cpp", '#include "data/Enums.h"', "in no layer"),
]


def make_tree(root, extra=None):
    files = dict(CLEAN)
    if extra:
        path, line = extra
        files[path] = files.get(path, "") + line + "\n"
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, rel)) or root, exist_ok=True)
        with open(os.path.join(root, rel), "w") as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            self.assertEqual(check_layers.check(root), [])

    def test_each_wrong_include_is_reported_with_its_place(self):
        for path, line, words in WRONG:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                make_tree(root, (path, line))
                problems = check_layers.check(root)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(f"src/{path}:", problems[0])
                self.assertIn(words, problems[0])


if __name__ == "__main__":
    unittest.main()
