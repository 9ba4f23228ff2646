#!/usr/bin/env python3
"""Writes content/<battle>.json for every historical battle described here.

Run from anywhere: python3 tools/battles/make_all.py [name ...]
The JSON files are committed; the build turns them into battle files.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
BATTLES = {
    "bunker_hill": "bunker hill", "long_island": "long island", "trenton": "trenton",
    "princeton": "princeton", "brandywine": "brandywine", "freemans_farm": "freemans farm",
    "monmouth": "monmouth", "camden": "camden", "kings_mountain": "kings mountain", "guilford": "guilford",
    "eutaw_springs": "eutaw springs", "yorktown": "yorktown",
}

sys.path.insert(0, HERE)
wanted = sys.argv[1:] or list(BATTLES)
for module in wanted:
    if module not in BATTLES:
        sys.exit(f"make_all: no battle \"{module}\"")
    path = os.path.join(CONTENT, BATTLES[module] + ".json")
    if not os.path.exists(os.path.join(HERE, module + ".py")):
        continue
    importlib.import_module(module).build().write(path)
    print("wrote", os.path.normpath(path))
