#!/usr/bin/env python3
"""Plays 60 checked computer-versus-computer games of every battle in a
program folder and prints the Markdown table kept in docs/battles.md.

    python3 tools/battles/balance_table.py build/game > table.md
"""

import glob
import json
import os
import re
import subprocess
import sys

game = sys.argv[1] if len(sys.argv) > 1 else "build/game"
exe = os.path.join(game, "corvane-battles")
rows = []
for btl in sorted(glob.glob(os.path.join(game, "scenarios", "*.btl"))):
    dump = json.loads(subprocess.run([exe, "dump", btl], capture_output=True, text=True, check=True).stdout)
    out = subprocess.run([exe, "simulate", btl, "--games", "60", "--check"], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"balance_table: {btl}: {out.stderr.strip()}")
    summary = out.stdout.strip().splitlines()[-1]
    m = re.search(r"wins (\d+), .* wins (\d+), draws (\d+); mean turns ([\d.]+)", summary)
    w1, w2, dr, turns = int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4)
    names = dump["sideName"]
    need = dump["capturesNeeded"]
    worst = max(w1, w2) * 100 // 60
    ok = "yes" if max(w1, w2) <= 42 and dr <= 21 and 1 in dump["sideAction"] else "NO"
    rows.append(f"| {dump['battleName']} | {dump['mapCols']} x {dump['mapRows']} | {names[0]} | {w1} | "
                f"{names[1]} | {w2} | {dr} | {need[0]} / {need[1]} | {turns} | {worst} % | {ok} |")
print("| Battle | Map | Side 1 | Wins | Side 2 | Wins | Draws | Captures needed (1 / 2) | Mean turns "
      "| Larger share | Balanced |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
print("\n".join(rows))
