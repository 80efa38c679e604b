#!/usr/bin/env python3
"""Writes data/roads.json: the content of the seven roads of data/maps.json, harder with each road.

Every road is laid out in beats along its length (world units); each obstacle leaves a lane wide
enough for the master and its pets, and ball rows sit in the lane the previous obstacle leaves free.
"""
import json, math, os, random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
maps = json.load(open(os.path.join(ROOT, "data", "maps.json")))
FINAL = (0.0, 1.7191859, -18.0)

def length(points):
    pts = [tuple(p) for p in points] + [FINAL]
    return sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))

# Obstacles by the free lane (an offset range) they leave; (kind, x, free_lo, free_hi).
OBSTACLES = [
    ("saw", -3.5, 0.5, 7.0), ("saw", 3.5, -7.0, -0.5), ("saw", 0.0, 3.5, 7.0),
    ("column", 4.0, -7.0, 0.5), ("column", -4.0, -0.5, 7.0), ("column", 0.0, -7.0, -3.5),
    ("axe", 0.5, 3.5, 7.0), ("axe", 7.5, -7.0, -1.5), ("hammer", 1.0, 4.0, 7.0), ("hammer", 7.0, -7.0, -2.0),
    ("rail", 2.0, 6.0, 7.0), ("rotator", 4.0, -7.0, -1.5), ("rotator", -4.0, 1.5, 7.0),
]
KINDS_BY_ROAD = [
    ["saw", "column"],
    ["saw", "column", "axe"],
    ["saw", "column", "axe", "rotator"],
    ["saw", "column", "axe", "hammer", "rotator"],
    ["saw", "column", "axe", "hammer", "rotator", "rail"],
    ["saw", "column", "axe", "hammer", "rotator", "rail"],
    ["saw", "column", "axe", "hammer", "rotator", "rail"],
]

def make(index, road, rng, cut=0, extra=0):
    L = length(road["points"])
    items, checkpoints = [], []
    at = lambda s: round(s / L, 5)
    kinds = KINDS_BY_ROAD[index]
    obstacles = [o for o in OBSTACLES if o[0] in kinds]
    speed = 1.0 - 0.06 * index  # moving parts turn faster on later roads
    n_gates = 2 if index < 3 else 3
    spacing = 46 - 2 * index
    s = 40.0
    lane = 0.0
    balls_since_gate = 0
    total_balls = 0
    gates_done = 0
    units_pool = [["Hero_M_Lv1"], ["Hero_R_Lv1"], ["Hero_M_Lv1", "Hero_R_Lv1"], ["Hero_M_Lv2"], ["Hero_R_Lv2"],
                  ["Hero_M_Lv2", "Hero_R_Lv1"], ["Hero_M_Lv3"], ["Hero_R_Lv2", "Hero_M_Lv2"]]
    end = L - 60
    beats = int((end - s) / spacing) - cut
    gate_beats = [int(beats * (g + 1) / n_gates) - 1 for g in range(n_gates - 1)] + [beats - 1]
    cp_beats = [int(beats * 0.3), int(beats * 0.62)]
    key_beat = int(beats * 0.5) if index % 2 == 0 else -1
    for b in range(beats):
        if b in cp_beats:
            checkpoints.append(at(s + 4))
        if b in gate_beats:
            last = b == gate_beats[-1]
            # The last cage needs more than half of all the road's balls (all of them lie before it).
            amount = 3 + gates_done if not last else total_balls // 2 + 1
            units = units_pool[min(len(units_pool) - 1, index + gates_done)]
            x = 4.5 if gates_done % 2 == 0 else -4.5
            zone = min(6.4 * amount + 14, 60)
            items.append({"kind": "gate", "at": at(s + zone + 6), "x": x, "amount": amount, "units": units})
            s += zone + 6 + max(0, 6.4 * amount + 14 - 60) + 30
            if s > L - 40:
                items.append({"kind": "gate", "at": 2.0})  # does not fit: shorten the road's beats
            balls_since_gate = 0
            gates_done += 1
            continue
        kind, x, lo, hi = rng.choice(obstacles)
        o = {"kind": kind, "at": at(s), "x": x}
        if kind in ("axe", "hammer", "rail", "rotator", "column", "saw"):
            base = {"saw": 3.0, "column": 1.6, "axe": 1.2, "hammer": 1.4, "rail": 1.6, "rotator": 1.8}[kind]
            o["time"] = round(base * speed, 2)
        items.append(o)
        # Balls in the free lane after the obstacle, then coins leading into the next beat.
        lane = round(rng.uniform(lo + 1.0, hi - 1.0) if hi - lo > 2 else (lo + hi) / 2, 1)
        n = 2 + extra + (index + b) % 3
        for k in range(n):
            items.append({"kind": "ball", "at": at(s + 12 + 3.2 * k), "x": lane})
        balls_since_gate += n
        total_balls += n
        if b == key_beat:
            items.append({"kind": "key", "at": at(s + 12 + 3.2 * n + 3), "x": lane})
        else:
            for k in range(3):
                if 14 + 3.2 * n + 2.5 * k < spacing - 9:
                    items.append({"kind": "coin", "at": at(s + 14 + 3.2 * n + 2.5 * k), "x": lane})
        s += spacing
    # Decorations along both sides.
    d = 20.0
    w = 0
    while d < L - 30:
        side = 13.0 if w % 2 == 0 else -13.0
        if w % 3 == 0:
            items.append({"kind": "spinner", "at": at(d), "x": side})
        else:
            items.append({"kind": "wave", "at": at(d), "x": side, "waveLayer": w % 5})
        d += 24
        w += 1
    if any(i["at"] > 0.93 for i in items if i["kind"] not in ("spinner", "wave")):
        return make(index, road, random.Random(index * 7 + cut + 1), cut + 1, extra)
    gates = [i["amount"] for i in items if i["kind"] == "gate"]
    if sum(1 for i in items if i["kind"] == "ball") < 2 * sum(gates[:-1]) + 10:
        return make(index, road, random.Random(index * 7), cut, extra + 1)
    items.sort(key=lambda i: i["at"])
    return {"name": road["name"], "checkpoints": sorted(checkpoints), "items": items}

rng = random.Random(5)
out = {
    "about": "The content of each run road, by road name: checkpoint fractions (revive points) and the items "
             "laid on it, each at a fraction of the road's length (at) and a sideways offset (x, road units "
             "from the centre line, -7.5 to 7.5 on the road). Kinds: ball, coin, key, gate (amount, units), "
             "saw, column, axe, hammer, rail, rotator (time: seconds per swing or turn), and the decorations "
             "spinner and wave (waveLayer 0-4). Written by tools/make_roads.py.",
    "roads": [make(i, r, random.Random(i * 7)) for i, r in enumerate(maps["roads"])],
}
with open(os.path.join(ROOT, "data", "roads.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
for r in out["roads"]:
    gates = [i["amount"] for i in r["items"] if i["kind"] == "gate"]
    balls = sum(1 for i in r["items"] if i["kind"] == "ball")
    kinds = sorted({i["kind"] for i in r["items"]})
    print(r["name"], "balls", balls, "gates", gates, "most", max(gates) * 2 > balls, "kinds", kinds)
