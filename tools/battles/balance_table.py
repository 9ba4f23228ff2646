#!/usr/bin/env python3
"""Plays checked computer-versus-computer games (the Normal opponent on both
sides) of every battle in a program folder and prints the Markdown table kept
in docs/battles.md.

    nice -n 15 python3 tools/battles/balance_table.py build-rel/game [--games N] [--fog] [NAME ...]

N games a battle (200 unless told); NAMEs (file names without .btl, such as
"trenton") play only those battles, for a designer trying a change. Every
battle is played in its own weather; --fog plays it with Fog of War On and
Visibility Upon Detection besides.
"""

import argparse
import glob
import json
import os
import re
import subprocess
import sys

parser = argparse.ArgumentParser()
parser.add_argument("game", nargs="?", default="build/game")
parser.add_argument("--games", type=int, default=200)
parser.add_argument("--fog", action="store_true")
parser.add_argument("names", nargs="*")
args = parser.parse_args()

exe = os.path.join(args.game, "corvane-battles")
games = args.games
rows = []
for btl in sorted(glob.glob(os.path.join(args.game, "scenarios", "*.btl"))):
    stem = os.path.splitext(os.path.basename(btl))[0]
    if args.names and stem not in args.names:
        continue
    dump = json.loads(subprocess.run([exe, "dump", btl], capture_output=True, text=True, check=True).stdout)
    fog = ["--fog", "on", "--visibility", "detection"] if args.fog else []
    out = subprocess.run([exe, "simulate", btl, "--games", str(games), "--check"] + fog, capture_output=True,
                         text=True)
    if out.returncode != 0:
        sys.exit(f"balance_table: {btl}: {out.stderr.strip()}")
    summary = out.stdout.strip().splitlines()[-1]
    m = re.search(r"wins (\d+), .* wins (\d+), draws (\d+); mean turns ([\d.]+)", summary)
    w1, w2, dr, turns = int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4)
    names = dump["sideName"]
    need = dump["capturesNeeded"]
    vpts = dump.get("vpts", [])
    objectives = ", ".join(f"{v['name']} {v['points']}" for v in vpts) or "none"
    # The last turn as the game sets it: never shorter than the battle's size
    # and the captures it asks for allow.
    pct = max(dump["capturesPercent"])
    limit = max(15, 5 * (len(dump["units"]) // 5) + 5) + ((pct - 50) // 2 if pct > 50 else 0)
    limit = max(min(limit, 50), dump["maxTurns"])
    larger = max(w1, w2) * 100 // games
    ok = "yes" if max(w1, w2) * 100 <= 70 * games and dr * 100 <= 35 * games and 1 in dump["sideAction"] else "NO"
    weather = ["Clear", "Rain", "Heavy Rain", "Fog", "Snow", "Heavy Snow"][dump.get("weather", 0) % 6]
    rows.append(f"| {dump['battleName']} | {weather} | {names[0]} | {w1} | {names[1]} | {w2} | {dr} | "
                f"{need[0]} / {need[1]} | {objectives} | {limit} | {turns} | {larger} % | {ok} |")
    print(f"{stem}: {w1} / {w2} / {dr} draws, mean turns {turns}", file=sys.stderr)
print(f"| Battle | Weather | Side 1 | Wins | Side 2 | Wins | Draws | Captures needed (1 / 2) | Objectives (points) "
      f"| Last turn | Mean turns | Larger share | Balanced |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
print("\n".join(rows))
