"""Writes the battles that ship with the game as the JSON that
`corvane-battles build` turns into battle files.

Each battle is described compactly in its own module (ground by regions,
roads and streams as lines of cells, the orders of battle as short rows)
and this module turns the description into every cell, unit and setting.

Cells are given as (column, row). The map is laid out in hex rows: odd rows
sit half a cell to the right, directions run clockwise from north-east.
"""

import json
import random
import textwrap

# ---- terrain symbols of the default terrain set "cvnTer" (by family) ----
T = {
    "clear": [0, 4, 51, 67, 78], "pasture": [1, 2, 3], "hill": [5, 8, 9], "highhill": [10, 11, 12],
    "rough": [13, 14], "marsh": [61, 15], "pond": [6, 16], "village": [89], "ploughed": [94, 18],
    "rocky": [110],
    "lwoods": [21, 22, 23, 25], "hwoods": [26, 27, 30], "grass": [143, 152, 153, 154, 155],
    "orchard": [31, 33], "crops": [35, 36, 37], "fields": [38, 39, 40], "farm": [41, 42, 43],
    "town": [44, 45, 46, 47], "church": [48, 49], "stonewall": [50, 52, 53], "railfence": [54, 55, 56],
    "brush": [57, 58], "reeds": [59, 60], "boulders": [62, 63], "abatis": [64], "mill": [65],
    "camp": [66, 68], "slope": [69, 70, 71, 72], "works": [73, 74, 75, 76], "cemetery": [77],
    "trees": [79, 80, 81],
    "bridge": [129, 130, 131], "ford": [132, 133, 136],
}
# Linear symbols: index by direction 1..6 (NE, E, SE, SW, W, NW).
LINES = {
    "road": [82, 83, 84, 85, 86, 87], "trail": [88, 90, 91, 92, 93, 95],
    "stream": [96, 97, 98, 99, 100, 101], "river": [102, 103, 104, 105, 106, 107],
    "shore": [115, 116, 117, 118, 119, 120],
}
GROUND = {"clear", "pasture", "hill", "highhill", "rough", "marsh", "pond", "village", "ploughed", "rocky"}
# Things that stand in a cell and should decide its ground for the rules: drawn
# over roads so that a road through a village still leaves the houses' cover.
BUILDINGS = {"farm", "town", "church", "mill", "works", "stonewall", "railfence", "abatis", "camp",
             "cemetery"}

# ---- unit symbols of the default unit set "cvnSym" ----
U = {
    "cont": 0, "cont_light": 2, "cont_rifles": 4, "cont_dragoons": 6, "cont_guns": 8, "cont_gen": 10,
    "militia": 12, "generic": 14, "mil_rifles": 16, "mil_horse": 18, "mil_col": 20,
    "fr_line": 22, "fr_chass": 24, "fr_huss": 26, "fr_guns": 28, "fr_gen": 30,
    "br_line": 32, "br_light": 34, "br_gren": 36, "highl": 38, "br_dragoons": 40, "br_guns": 42,
    "br_gen": 44, "hes_fus": 46, "hes_gren": 48, "jaeger": 50, "hes_guns": 52, "hes_gen": 54,
    "loy_line": 56, "loy_rangers": 58, "legion": 60, "loy_col": 62, "native": 64, "native_ldr": 66,
    "br_rifles": 68, "cont_gren": 70,
    # added for the battles of the northern campaigns
    "bru_line": 72, "bru_gren": 74, "bru_gen": 76, "bru_dragoons": 78,
}
# Leader portraits, which follow the troop pairs in the set.
PORTRAIT = {"cont_gen": 80, "cont_col": 82, "mil_col": 84, "fr_gen": 86, "br_gen": 88, "br_col": 90,
            "hes_col": 92, "loy_col": 94}
# The portrait of a leader by the symbol of the leader's army.
PORTRAIT_OF_SYMBOL = {"cont_gen": "cont_gen", "mil_col": "mil_col", "fr_gen": "fr_gen", "br_gen": "br_gen",
                      "hes_gen": "hes_col", "bru_gen": "hes_col", "loy_col": "loy_col"}
INF, SKIRM, HORSE, GUNS = 1, 2, 3, 4
AP = {INF: 1, SKIRM: 2, HORSE: 3, GUNS: 1}
MILITIA, VETERAN, CRACK = 0, 1, 2

DIRS_EVEN = [(-1, 0), (0, 1), (1, 0), (1, -1), (0, -1), (-1, -1)]  # (dr, dc) for directions 1..6
DIRS_ODD = [(-1, 1), (0, 1), (1, 1), (1, 0), (0, -1), (-1, 0)]

INK = 2109504          # dark brown lettering
WATER_INK = 8400912    # dark blue lettering for water
LIGHT_INK = 13824250   # cream lettering, for names written over dark woods


def neighbour(c, r, d):
    dr, dc = (DIRS_ODD if r & 1 else DIRS_EVEN)[d - 1]
    return c + dc, r + dr


def cube(c, r):
    x = c - (r - (r & 1)) // 2
    return x, r, -x - r


def distance(a, b):
    ax, ay, az = cube(*a)
    bx, by, bz = cube(*b)
    return max(abs(ax - bx), abs(ay - by), abs(az - bz))


def centre(c, r):
    return c + 0.5 * (r & 1), r * 0.866


def path(points):
    """The cells of a line through the given cells, each next to the last."""
    cells = [tuple(points[0])]
    for target in points[1:]:
        target = tuple(target)
        cur = cells[-1]
        while cur != target:
            tx, ty = centre(*target)
            best = None
            for d in range(1, 7):
                n = neighbour(*cur, d)
                nx, ny = centre(*n)
                key = (distance(n, target), (nx - tx) ** 2 + (ny - ty) ** 2)
                if best is None or key < best[0]:
                    best = (key, n)
            cur = best[1]
            cells.append(cur)
    return cells


def direction(a, b):
    for d in range(1, 7):
        if neighbour(*a, d) == tuple(b):
            return d
    raise ValueError(f"cells {a} and {b} are not neighbours")


def rect(c0, r0, c1, r1):
    return [(c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]


def disc(c, r, radius):
    return [(cc, rr) for rr in range(r - radius, r + radius + 1) for cc in range(c - radius - 1, c + radius + 2)
            if distance((c, r), (cc, rr)) <= radius]


def band(points, width=0):
    """Cells of a line and, with a width, every cell within that many cells of it."""
    line = path(points)
    if width <= 0:
        return line
    out = []
    for p in line:
        for q in disc(*p, width):
            if q not in out:
                out.append(q)
    return out


class Battle:
    def __init__(self, name, icon, cols, rows, seed, scale=None):
        self.name, self.icon, self.cols, self.rows = name, icon, cols, rows
        # Men of either army per strength point; both armies are drawn at it.
        self.scale = scale
        self.rng = random.Random(seed)
        self.ground = [[self.rng.choice(T["clear"]) for _ in range(cols)] for _ in range(rows)]
        self.cover = [[[] for _ in range(cols)] for _ in range(rows)]
        self.lines = [[[] for _ in range(cols)] for _ in range(rows)]
        self.top = [[[] for _ in range(cols)] for _ in range(rows)]
        self.over = [[[] for _ in range(cols)] for _ in range(rows)]
        self.texts = []
        self.objectives = []
        self.units = []
        self.groups = []
        self.settings = {}
        self.history = []

    def inside(self, c, r):
        return 0 <= c < self.cols and 0 <= r < self.rows

    def cells(self, spec):
        return [p for p in spec if self.inside(*p)]

    def variant(self, kind):
        return self.rng.choice(T[kind])

    # ---- ground and what stands on it ----
    def terrain(self, kind, spec):
        for c, r in self.cells(spec):
            if kind in GROUND:
                self.ground[r][c] = self.variant(kind)
            elif kind in BUILDINGS:
                self.top[r][c] = [self.variant(kind)]
            elif kind in ("bridge", "ford"):
                self.over[r][c] = [T[kind][0]]
            else:
                self.cover[r][c] = [self.variant(kind)]

    def is_water(self, cell):
        return self.inside(*cell) and self.ground[cell[1]][cell[0]] in T["pond"]

    def clear_cover(self, spec):
        for c, r in self.cells(spec):
            self.cover[r][c] = []

    def line(self, kind, points):
        """A road, trail, stream or river through the cells of a line; it may
        begin or end beyond the map edge."""
        cells = path(points)
        wet = kind in ("river", "stream")
        for a, b in zip(cells, cells[1:]):
            # A creek ends where it reaches open water.
            if wet and (self.is_water(a) or self.is_water(b)):
                continue
            if self.inside(*a):
                self.lines[a[1]][a[0]].append(LINES[kind][direction(a, b) - 1])
            if self.inside(*b):
                self.lines[b[1]][b[0]].append(LINES[kind][direction(b, a) - 1])
        return cells

    def crossing(self, kind, cell, axis=0):
        """A bridge or ford (axis 0 east-west, 1 NE-SW, 2 NW-SE)."""
        c, r = cell
        self.over[r][c] = [T[kind][axis]]

    def shores(self):
        """A shore line on every land cell along open water."""
        for r in range(self.rows):
            for c in range(self.cols):
                if self.ground[r][c] in T["pond"]:
                    continue
                found = 0
                for d in range(1, 7):
                    n = neighbour(c, r, d)
                    if found < 2 and self.inside(*n) and self.ground[n[1]][n[0]] in T["pond"]:
                        self.lines[r][c].insert(found, LINES["shore"][d - 1])
                        found += 1

    def text(self, cell, text, size=1, water=False, light=False):
        """A name written on the map; `light` for one that lies on dark ground
        (a ploughed field), as names over heavy woods are."""
        sizes = {0: [4, 5, 8], 1: [4, 6, 9], 2: [4, 8, 12]}[size]
        self.texts.append({"hex": cell[1] * self.cols + cell[0], "text": text, "fontName": "DejaVu Serif",
                           "color": LIGHT_INK if light else WATER_INK if water else INK, "fontSize": sizes,
                           "showAtZoom": [1, 1, 1], "style": 32})

    def objective(self, cell, name, points):
        """A place worth `points` objective points to the army that holds it,
        drawn with the uppermost terrain of its cell."""
        if len(name) > 20 or not 0 <= points <= 100 or not self.inside(*cell):
            raise ValueError(f"{self.name}: objective {name!r} at {cell} worth {points}")
        self.objectives.append({"cell": cell, "name": name, "points": points})

    # ---- armies ----
    def group(self, side, name, disposition):
        self.groups.append({"name": name, "side": side, "disposition": disposition, "releasePoint": 15,
                            "breakPoint": 30, "infFormation": 2, "cavFormation": 2, "mslFormation": 6,
                            "artyFormation": 8, "grpSpare": [0, 0, 0, 0, 0], "disorganized": 0,
                            "randomStrength": 0, "icon": "rebels.bmp" if side == 1 else "redcoats.bmp"})

    def unit(self, side, group, name, sym, kind, cls, strength, cell, arrival=1, rating=None,
             disordered=0):
        leader = rating is not None
        self.units.append({
            "name": name, "symbol": U[sym], "arrivalTurn": arrival, "side": side, "btlGroup": group,
            "status": 1, "unitType": kind, "unitClass": cls, "strength": strength, "morale": 80,
            "combatWeapon": 1, "missileWeapon": 0 if kind == HORSE else 1, "ammo": 3, "armor": 0, "shield": 0,
            "isLeader": 1 if leader else 0, "cmndRange": 4 if leader else 0, "ldrRating": rating or 0,
            "actionPoints": AP[kind], "vpValue": 1, "hex": cell[1] * self.cols + cell[0], "supplyLevel": 0,
            "reserved34": 0, "defenceWorks": 0, "startsDisordered": disordered, "facing": side - 1,
            "personality": -1})

    def men(self, count):
        """The strength of a body of `count` men at the battle's scale, to the
        nearest step of 5 points: never below one step, never above the 20 of
        a full unit. A body much larger than a full unit is drawn as two
        units, or as one full unit where the battle's history says so; the
        generator warns of one passed in whole."""
        points = count / self.scale
        if points > 25:
            print(f"{self.name}: {count} men are more than one unit at {self.scale} men a point")
        return max(5, min(20, 5 * int(points / 5 + 0.5)))

    def leader(self, side, group, name, sym, cell, rating, cls=VETERAN, arrival=1, portrait=None):
        """A mounted leader with a rating; `portrait` (a PORTRAIT key) for a
        colonel, else the general's portrait of the army."""
        self.unit(side, group, name, sym, HORSE, cls, 10, cell, arrival, rating)
        self.units[-1]["personality"] = PORTRAIT[portrait or PORTRAIT_OF_SYMBOL[sym]]

    # ---- where a name can be read ----
    def elevation(self, c, r):
        g = self.ground[r][c]
        return 3 if g in T["highhill"] else 2 if g in T["hill"] else 1

    def box(self, c, r):
        """Top-left corner of a cell's 65-pixel box on the map as the game
        composes it (hex rows, odd rows half a cell to the right)."""
        return c * 64 + (32 if r & 1 else 0), r * 51 + 10

    def text_problems(self, t):
        """What would keep a name from being read: a unit drawn over its
        letters (units are drawn after the names), or the map's edge."""
        c, r = t["hex"] % self.cols, t["hex"] // self.cols
        x, y = self.box(c, r)
        px = t["fontSize"][2] * 96 / 72
        half_w, half_h = len(t["text"]) * px * 0.3, px * 0.6
        left, right, top, bottom = x + 32 - half_w, x + 32 + half_w, y + 32 - half_h, y + 32 + half_h
        found = []
        for u in self.units:
            uc, ur = u["hex"] % self.cols, u["hex"] // self.cols
            ux, uy = self.box(uc, ur)
            uy -= 8 * self.elevation(uc, ur)
            # The unit's picture: flag, block and strength badge.
            if ux + 6 < right and ux + 58 > left and uy + 4 < bottom and uy + 60 > top:
                found.append(f"lies under {u['name']}")
        if top < 0 or left < 0 or right > self.cols * 64 + 32 or bottom > self.rows * 51 + 14:
            found.append("runs over the edge of the map")
        # Houses and trees stand in the middle of their cell, where the name is written.
        busy = {s for kind in ("town", "church", "farm", "mill", "camp", "works", "cemetery", "lwoods", "trees",
                               "orchard") for s in T[kind]}
        if any(s in busy for s in self.top[r][c] + self.cover[r][c]):
            found.append("is written over the houses or trees of its cell")
        return found

    # ---- writing ----
    def army(self, side):
        """An army's name after "by": "the British Army", but "Rall's Brigade"."""
        name = self.settings["sideName"][side - 1]
        return name if "'" in name else "the " + name

    def objectives_rule(self):
        """The history's paragraph on the objectives: each with its points and
        who holds it at the start, and what holding them does."""
        at = {u["hex"]: u["side"] for u in self.units}
        held = [at.get(o["cell"][1] * self.cols + o["cell"][0]) for o in self.objectives]

        def holder(side):
            return f"held by {self.army(side)} at the start" if side else "held by nobody at the start"

        def join(items):
            return items[0] if len(items) == 1 else ", ".join(items[:-1]) + " and " + items[-1]

        if len(set(held)) == 1:
            names = [f"{o['name']} ({o['points']} points)" for o in self.objectives]
            listed = join(names) + (", all " if len(names) > 2 else ", both " if len(names) == 2 else ", ") + \
                holder(held[0])
        else:
            listed = join([f"{o['name']} ({o['points']} points, {holder(h)})" for o, h in zip(self.objectives, held)])
        attackers = [i + 1 for i in (0, 1) if self.settings["sideAction"][i] == 1]
        many = len(self.objectives) > 1
        if len(attackers) == 1:
            who = self.army(attackers[0])
            who = who[0].upper() + who[1:]
            win = (f"{who}, attacking, wins at once by holding {'every objective' if many else 'it'} when the "
                   f"enemy's segment ends")
        else:
            win = (f"Either army wins at once by holding {'every objective' if many else 'it'} when the "
                   f"enemy's segment ends")
        return (f"Objective{'s' if many else ''}: {listed}. An objective is held by the last army to stand on it "
                f"or pass through it. {win}; when the last turn passes without a victory, the army holding "
                f"more objective points wins.")

    def captures_needed(self, side, percent):
        enemy = sum(1 for u in self.units if u["side"] != side and u["unitType"] != GUNS)
        return max(1, min(12, int(enemy * percent / 100)))

    def to_json(self):
        s = self.settings
        upper = s["upperMapSide"]
        cells = []
        unit_at = {u["hex"]: i for i, u in enumerate(self.units)}
        text_at = {t["hex"]: i for i, t in enumerate(self.texts)}
        vpts = []
        vpt_at = {}
        for r in range(self.rows):
            for c in range(self.cols):
                layers = [self.ground[r][c]] + self.cover[r][c] + self.lines[r][c] + self.top[r][c] + self.over[r][c]
                if len(layers) > 7:
                    raise ValueError(f"{self.name}: cell {(c, r)} has {len(layers)} layers")
                idx = r * self.cols + c
                for o in self.objectives:
                    if o["cell"] == (c, r):
                        if idx in vpt_at:
                            raise ValueError(f"{self.name}: two objectives on cell {(c, r)}")
                        vpt_at[idx] = len(vpts)
                        vpts.append({"hex": idx, "name": o["name"], "symbol": layers[-1], "points": o["points"]})
                layers += [-1] * (7 - len(layers))
                u = unit_at.get(idx, -1)
                mark = -1
                if u >= 0 and self.units[u]["arrivalTurn"] >= 2:
                    mark = 29 if self.units[u]["side"] == 1 else 28
                cells.append({"terrain": layers, "base": -1, "unit": u, "mapText": text_at.get(idx, -1),
                              "vptIdx": vpt_at.get(idx, -1), "arrivalMark": mark, "caltropsSym": -1, "worksSym": -1})
        for t in self.texts:
            c, r = t["hex"] % self.cols, t["hex"] // self.cols
            if any(s in T["hwoods"] for s in self.cover[r][c]):
                t["color"] = LIGHT_INK
            for problem in self.text_problems(t):
                print(f"{self.name}: the text \"{t['text']}\" {problem}")
        if len(unit_at) != len(self.units):
            raise ValueError(f"{self.name}: two units share a cell")
        pct = s["capturesPercent"]
        need = {"need1": self.captures_needed(1, pct[0]), "need2": self.captures_needed(2, pct[1])}
        history = []
        paras = list(self.history)
        if self.scale:
            # The scale goes just before what the player must do.
            at = max(i for i, p in enumerate(paras) if p.startswith("You command")) - 1
            paras[at:at] = ["", f"Scale: one strength point stands for about {self.scale} men of either army, so a "
                            f"full unit of 20 points is about {20 * self.scale} men. A unit that was smaller in "
                            f"history begins with fewer steps. Guns count by their pieces, not their crews."]
        if self.objectives:
            paras += ["", self.objectives_rule()]
        for para in paras:
            para = para.format(**need)
            # A line broken inside a paragraph keeps its blank at the end: the
            # game joins it to the next line, so the text flows in any width.
            lines = textwrap.wrap(para, 95) if para else [""]
            history += [line + " " for line in lines[:-1]] + lines[-1:]
        if len(history) > 100:
            raise ValueError(f"{self.name}: history has {len(history)} lines")
        return {
            "battleName": self.name, "battleIcon": self.icon, "battleRevision": 1, "history": history,
            "sideName": s["sideName"], "terrainSetName": "cvnTer", "unitSetName": "cvnSym", "mapImageName": "",
            "mapRows": self.rows, "mapCols": self.cols, "units": self.units, "vpts": vpts, "cells": cells,
            "mapTexts": self.texts, "maxTurns": s.get("maxTurns", 20), "upperMapSide": upper,
            "advanceSide": 3 - upper, "sideAction": s["sideAction"], "sideCommand": s["sideCommand"],
            "sideSupply": s["sideSupply"], "sideCanResupply": s.get("sideCanResupply", [1, 1]),
            "sideCanReinforce": s.get("sideCanReinforce", [0, 0]), "initiativeSide": s["initiativeSide"],
            "weather": s.get("weather", 0), "armyBreakPoint": [50, 50],
            "capturesNeeded": [self.captures_needed(1, pct[0]), self.captures_needed(2, pct[1])],
            "capturesPercent": pct, "aiStyle": s.get("aiStyle", [0, 0]), "btlGroups": self.groups,
        }

    def write(self, path):
        data = self.to_json()
        with open(path, "w", encoding="utf-8") as f:
            f.write("{\n")
            keys = list(data)
            for i, k in enumerate(keys):
                v = data[k]
                end = ",\n" if i + 1 < len(keys) else "\n"
                if isinstance(v, list) and v and isinstance(v[0], (dict, str)):
                    f.write(f" {json.dumps(k)}: [\n")
                    f.write(",\n".join("  " + json.dumps(x, ensure_ascii=False) for x in v))
                    f.write("\n ]" + end)
                else:
                    f.write(f" {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}{end}")
            f.write("}\n")
