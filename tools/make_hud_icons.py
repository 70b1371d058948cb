#!/usr/bin/env python3
"""Writes content/hud/race_icons.json: the race HUD's icons as shapes in a unit square
(-0.5..0.5, y up) and where each goes. Arcs and arrowheads are worked out here so the
file stays plain numbers."""
import json
import math
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "hud" / "race_icons.json"

INK = "#39424e"


def pts(*xy):
    return [{"x": round(x, 3), "y": round(y, 3)} for x, y in xy]


def poly(colour, *xy):
    return {"kind": "polygon", "colour": colour, "points": pts(*xy)}


def rect(colour, x0, y0, x1, y1):
    return poly(colour, (x0, y0), (x1, y0), (x1, y1), (x0, y1))


def disc(colour, x, y, r):
    return {"kind": "disc", "colour": colour, "x": x, "y": y, "radius": r}


def arc(colour, x, y, r, thickness, start, end):
    return {"kind": "arc", "colour": colour, "x": x, "y": y, "radius": r, "thickness": thickness,
            "from": start, "to": end}


def pedal(plate, rib, half_w, half_h):
    shapes = [poly(plate, (-half_w, -half_h), (half_w, -half_h), (half_w + 0.04, half_h), (-half_w - 0.04, half_h))]
    ribs = 4
    for i in range(ribs):
        y = -half_h + (i + 1) * 2 * half_h / (ribs + 1)
        shapes.append(rect(rib, -half_w + 0.07, y - 0.03, half_w - 0.07, y + 0.03))
    return shapes


def lean_arrow(mirror):
    """A curved arrow turning the nose up (anticlockwise) or, mirrored, down."""
    cx, cy, r, t = 0.0, -0.04, 0.34, 0.11
    start, end = 25.0, 205.0
    shapes = [arc(INK, cx, cy, r, t, start, end)]
    a = math.radians(end)
    mid = r - t / 2
    ex, ey = cx + mid * math.cos(a), cy + mid * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)       # the way the arc runs at its end
    nx, ny = math.cos(a), math.sin(a)
    tip = (ex + tx * 0.2, ey + ty * 0.2)
    wing = 0.16
    head = [(ex + nx * wing, ey + ny * wing), tip, (ex - nx * wing, ey - ny * wing)]
    shapes.append(poly(INK, *head))
    if mirror:
        for s in shapes:
            if s["kind"] == "arc":
                s["from"], s["to"] = 180 - end, 180 - start
            else:
                s["points"] = list(reversed([{"x": -p["x"], "y": p["y"]} for p in s["points"]]))
    return shapes


def chequered_flag():
    shapes = [rect("#dee2e6", -0.38, -0.46, -0.31, 0.46)]
    cols, rows, x0, y0, w, h = 4, 3, -0.31, 0.04, 0.17, 0.14
    for row in range(rows):
        for col in range(cols):
            colour = "#f8f9fa" if (row + col) % 2 == 0 else "#212529"
            x, y = x0 + col * w, y0 + row * h
            shapes.append(rect(colour, x, y, x + w, y + h))
    return shapes


ICONS = {
    "pedal_gas": pedal("#2f9e44", "#b2f2bb", 0.19, 0.4),
    "pedal_brake": pedal("#e03131", "#ffc9c9", 0.33, 0.27),
    "lean_back": lean_arrow(False),
    "lean_front": lean_arrow(True),
    "pause": [rect(INK, -0.21, -0.28, -0.06, 0.28), rect(INK, 0.06, -0.28, 0.21, 0.28)],
    "coin": [disc("#c77d0a", 0, 0, 0.46), disc("#fcc419", 0, 0, 0.38), arc("#e8a20c", 0, 0, 0.3, 0.05, 0, 360),
             poly("#fff3bf", (-0.2, 0.08), (-0.08, 0.22), (-0.02, 0.16), (-0.14, 0.02))],
    "diamond": [poly("#99e9f2", (-0.44, 0.12), (-0.24, 0.36), (0.24, 0.36), (0.44, 0.12)),
                poly("#22b8cf", (-0.44, 0.12), (0.44, 0.12), (0, -0.44)),
                poly("#66d9e8", (-0.14, 0.12), (0.14, 0.12), (0, -0.44)),
                poly("#e3fafc", (-0.24, 0.36), (-0.08, 0.36), (-0.14, 0.12), (-0.3, 0.12))],
    "fuel_can": [poly("#e03131", (-0.3, -0.44), (0.3, -0.44), (0.3, 0.22), (0.12, 0.4), (-0.3, 0.4)),
                 poly("#ff8787", (-0.22, -0.3), (-0.14, -0.36), (0.22, 0.1), (0.14, 0.16)),
                 poly("#ff8787", (0.14, -0.36), (0.22, -0.3), (-0.14, 0.16), (-0.22, 0.1)),
                 rect("#7a1010", -0.22, 0.24, 0.0, 0.33),
                 poly("#495057", (0.12, 0.36), (0.22, 0.48), (0.33, 0.39), (0.23, 0.27))],
    "flag": chequered_flag(),
    "heart": [disc("#c92a2a", -0.2, 0.14, 0.25), disc("#c92a2a", 0.2, 0.14, 0.25),
              poly("#c92a2a", (-0.44, 0.06), (0.44, 0.06), (0, -0.42)),
              disc("#ff8787", -0.24, 0.2, 0.08)],
}

# The throttle and brake buttons exist twice (one set per control layout); every object of the name gets the icon.
PLACEMENTS = [
    ("MoveForwardButton", "pedal_gas", 0, 0, 104),
    ("MoveReverseButton", "pedal_brake", 0, 0, 104),
    ("TiltFrontButton", "lean_front", 0, 0, 110),
    ("TiltBackButton", "lean_back", 0, 0, 110),
    ("PauseButton", "pause", 0, 0, 60),
    ("CoinText", "coin", -72, 0, 36),
    ("DiamondText", "diamond", -56, 0, 34),
    ("GasBar", "fuel_can", -124, 0, 38),
    ("DistanceText", "flag", -66, 0, 34),
] + [(f"Heart{i}", "heart", 0, 0, 34) for i in range(3)]  # the HUD has three hearts


def main():
    data = {
        "version": 1,
        "icons": [{"name": name, "shapes": shapes} for name, shapes in ICONS.items()],
        "placements": [{"object": o, "icon": i, "x": x, "y": y, "size": s} for o, i, x, y, s in PLACEMENTS],
    }
    OUT.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
