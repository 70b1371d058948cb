#!/usr/bin/env python3
"""Writes the track modules of the five worlds and the world files.

Each world has a library of module templates, content/modules/world<N>/w<N>_<kk>.json,
made from the shapes of its theme with a difficulty that rises with the template's
index, and a world file, content/worlds/world<N>.json, whose `modul` sequence runs from
the easy templates to the hard ones and puts in a fuel-can module after `gasFirst`
metres, then after gaps that grow by `gasGrowth` metres each: the tank, not only the
terrain, decides how far a run gets.
The output is deterministic: run it from anywhere, then commit what it wrote.
"""
import json
import math
import random
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent / "content"
TEMPLATES = 14          # per world; the last two of the easy half carry a fuel can
SEQUENCE_METRES = 5600  # at least 5 km of track before the last module
LEAD = 10               # flat metres at both ends of a module

WORLDS = [
    {"n": 1, "seed": 11,
     "theme": {"sky": "#4fa8ec", "horizon": "#d9f1ff", "fog": {"start": 90, "end": 900}, "dust": "#a08050", "backdrop": [{"shape": "hills", "colour": "#8dbfa9", "distance": 320, "height": 70, "drop": 40, "parallax": 0.15, "period": 900, "seed": 3}, {"shape": "hills", "colour": "#7fb86a", "distance": 140, "height": 32, "drop": 28, "parallax": 0.45, "period": 420, "seed": 7}]},
     "colours": {"surface": "#6abe45", "earth": "#7a5532"},
     "shapes": ["rolling", "climb", "rolling", "descent", "bumps"],
     "steep": 1.0, "gasFirst": 380, "gasGrowth": 600},
    {"n": 2, "seed": 22,
     "theme": {"sky": "#5e9fc9", "horizon": "#dcecd8", "fog": {"start": 80, "end": 800}, "dust": "#6a5035", "backdrop": [{"shape": "hills", "colour": "#7fa58c", "distance": 300, "height": 60, "drop": 35, "parallax": 0.15, "period": 800, "seed": 5}, {"shape": "forest", "colour": "#2f5a33", "distance": 110, "height": 30, "drop": 14, "parallax": 0.5, "period": 360, "seed": 9}]},
     "colours": {"surface": "#3f7d2c", "earth": "#5a3d22"},
     "shapes": ["rolling", "bridge", "puddle", "climb", "bridge", "rolling"],
     "steep": 1.2, "gasFirst": 380, "gasGrowth": 250},
    {"n": 3, "seed": 33,
     "theme": {"sky": "#7f97ad", "horizon": "#e1e5e8", "fog": {"start": 70, "end": 700}, "dust": "#9a948c", "backdrop": [{"shape": "peaks", "colour": "#98a3b0", "distance": 330, "height": 75, "drop": 35, "parallax": 0.12, "period": 1000, "seed": 4}, {"shape": "peaks", "colour": "#6c737c", "distance": 150, "height": 38, "drop": 24, "parallax": 0.4, "period": 480, "seed": 8}]},
     "colours": {"surface": "#8a8580", "earth": "#5b534c"},
     "shapes": ["climb", "drums", "steps", "descent", "drums", "climb"],
     # a thunderstorm over the rocks, with the colours a little washed out
     "weather": {"saturation": 0.8, "lightning": {"min_interval": 4, "max_interval": 10, "normal_intensity": 0.35, "small_flash_intensity": 1.2, "big_flash_intensity": 2.2, "min_thunder_delay": 0.2, "max_thunder_delay": 0.8, "light": "#dfe5f2", "light_angles": {"x": 50, "y": -30, "z": 0}, "flash_sky": "#d6ddef", "bolt": {"colour": "#ffffff", "distance": 60, "top": 22, "length": 28, "spread": 28, "width": 1.2, "segments": 8, "jag": 2.5, "taper": 0.7}}},
     "steep": 1.5, "gasFirst": 360, "gasGrowth": 250},
    {"n": 4, "seed": 44,
     "theme": {"sky": "#7f9091", "horizon": "#d7d6c0", "fog": {"start": 60, "end": 650}, "dust": "#5a4022", "backdrop": [{"shape": "hills", "colour": "#838d70", "distance": 300, "height": 50, "drop": 34, "parallax": 0.15, "period": 850, "seed": 6}, {"shape": "forest", "colour": "#414d2e", "distance": 120, "height": 28, "drop": 14, "parallax": 0.45, "period": 380, "seed": 2}]},
     "colours": {"surface": "#6b4f2a", "earth": "#4a3520"},
     "shapes": ["mud", "rolling", "mud", "puddle", "climb", "mud"],
     # the mud is flat going: a tank lasts longer here, so the cans stand further apart
     "steep": 1.3, "gasFirst": 360, "gasGrowth": 1000},
    {"n": 5, "seed": 55,
     "theme": {"sky": "#5aa6e0", "horizon": "#fde7b8", "fog": {"start": 100, "end": 950}, "dust": "#e8d09a", "backdrop": [{"shape": "dunes", "colour": "#eed3a0", "distance": 320, "height": 50, "drop": 40, "parallax": 0.15, "period": 900, "seed": 1}, {"shape": "dunes", "colour": "#d9ad68", "distance": 140, "height": 22, "drop": 26, "parallax": 0.45, "period": 400, "seed": 11}]},
     "colours": {"surface": "#e0c27a", "earth": "#b08a4a"},
     "shapes": ["dunes", "bark", "dunes", "climb", "bark", "dunes"],
     "steep": 1.3, "gasFirst": 360, "gasGrowth": 600},
]


def flat(name, length):
    return {"name": name, "kind": "flat", "length": length}


def slope(name, length, angle):
    return {"name": name, "kind": "slope", "length": length, "angle": round(angle, 1), "transition": 3}


def hills(name, length, amplitude, waves):
    return {"name": name, "kind": "hills", "length": length, "amplitude": round(amplitude, 2), "waves": waves}


class Module:
    def __init__(self, name, colours):
        self.name, self.colours = name, colours
        self.segments, self.items, self.length = [flat("lead_in", LEAD)], [], LEAD

    def add(self, segment, length):
        self.segments.append(segment)
        self.length += length

    def item(self, tag, z, **fields):
        self.items.append({"tag": tag, **fields, "z": round(z, 2)})

    def json(self):
        self.add(flat("lead_out", LEAD), LEAD)
        self.items.append({"tag": "end", "z": self.length})
        terrain = {"width": 4, "groundDepth": 40, "sampleSpacing": 1, "startZ": 0,
                   "colours": self.colours, "segments": self.segments}
        return {"version": 1, "name": self.name, "terrain": terrain, "items": self.items}


# --- shapes: each adds its terrain and hazards after the lead-in (which ends at y = 0) ---

def shape_rolling(m, d, steep, rng):
    length = 60 + int(50 * d)
    m.add(hills("hills", length, (1 + 2.5 * d) * steep, 2 + int(2 * d)), length)


def shape_bumps(m, d, steep, rng):
    length = 50 + int(40 * d)
    m.add(hills("bumps", length, (0.6 + 1.2 * d) * steep, 4 + int(4 * d)), length)


def shape_climb(m, d, steep, rng):
    angle = min(40, (8 + 14 * d) * steep)
    m.add(slope("climb", 30, angle), 30)
    m.add(flat("top", 20), 20)
    m.add(slope("down", 30, -angle * 0.8), 30)


def shape_descent(m, d, steep, rng):
    angle = min(35, (6 + 12 * d) * steep)
    m.add(slope("drop", 40, -angle), 40)
    m.add(flat("floor", 15), 15)
    m.add(slope("rise", 40, angle * 0.9), 40)


def shape_steps(m, d, steep, rng):
    for i in range(3):
        m.add(slope(f"ramp_{i}", 15, min(40, (10 + 12 * d) * steep)), 15)
        m.add(flat(f"ledge_{i}", 12), 12)
    m.add(slope("back", 40, -min(30, (8 + 10 * d) * steep)), 40)


def shape_bridge(m, d, steep, rng):
    gap = 6 + int(6 * d)
    m.item("bridge", LEAD - 1, y=0, length=gap + 2)
    m.item("water", LEAD, name="waterMiddle", y=-3, depth=2, length=gap)
    m.add({"name": "river", "kind": "gap", "length": gap, "depth": 5, "landing": 0}, gap)
    shape_rolling(m, d, steep, rng)


def shape_puddle(m, d, steep, rng):
    # A shallow pool in a dip: the wheels splash through, the rider stays dry.
    angle, run, floor = 10, 10, 6 + int(6 * d)
    bottom = -run * math.tan(math.radians(angle))
    surface = bottom + 0.4
    wet = (surface / bottom) * run  # metres of the slopes below the surface
    m.item("water", LEAD + run - wet + 0.5, name="waterTop", y=round(surface, 2), depth=0.4,
           length=round(floor + 2 * wet - 1, 2))
    m.add({"name": "dip", "kind": "slope", "length": run, "angle": -angle}, run)
    m.add(flat("pool", floor), floor)
    m.add({"name": "out", "kind": "slope", "length": run, "angle": angle}, run)
    shape_bumps(m, d, steep, rng)


def shape_drums(m, d, steep, rng):
    # Drums lie in the dip behind a kicker: a vehicle that takes the kicker with speed
    # flies over them, one that crawls up rolls down into them.
    shape_rolling(m, d, steep * 0.5, rng)
    angle = 16 + 6 * d
    m.add(slope("kicker", 7, angle), 7)
    lip = m.length
    m.add(slope("dip", 8, -angle), 8)
    m.add(flat("floor", 12), 12)
    for i in range(int(3.5 * d)):  # none on the easiest drum modules
        m.item("drum", lip + 6 + i * 2.5 + rng.uniform(0, 1))


def shape_mud(m, d, steep, rng):
    start = m.length
    shape_rolling(m, d, steep * 0.6, rng)
    for i in range(1 + int(2 * d)):
        m.item("stopper", start + 10 + i * 30, length=8 + 8 * d, grip=round(0.55 - 0.3 * d, 2), tilt=100)


def shape_dunes(m, d, steep, rng):
    length = 80 + int(60 * d)
    m.add(hills("dunes", length, (2 + 3 * d) * steep, 2 + int(2 * d)), length)


def shape_bark(m, d, steep, rng):
    start = m.length
    shape_dunes(m, d, steep * 0.7, rng)
    for i in range(2 + int(3 * d)):
        m.item("bark", start + 12 + i * 16, height=0.0)  # half sunk in the sand


SHAPES = {name[6:]: fn for name, fn in globals().items() if name.startswith("shape_")}


def add_pickups(m, d, rng, with_gas):
    """Coins of the three values in patterns, a diamond and perhaps the fuel can."""
    end = m.length  # the lead-out is not added yet
    m.item("coin", 6, value=1, pattern="line", count=4, spacing=1.5, height=0.9)
    z = 20 + rng.uniform(0, 10)
    m.item("coin", z, value=5, pattern="arc", count=5, spacing=1.5, height=1.0, rise=1.2)
    z = min(end - 10, z + 25 + rng.uniform(0, 10))
    m.item("coin", z, value=10, pattern="block", count=3, rows=1 + int(2 * d), spacing=1.2, height=0.9)
    m.item("diamond", end - 5 + LEAD / 2, height=1.2, chance=20 + int(30 * d))
    if with_gas:
        m.item("gas", end + 4, height=0.8)


def make_library(world):
    rng = random.Random(world["seed"])
    shapes = world["shapes"]
    modules = []
    for k in range(TEMPLATES):
        d = k / (TEMPLATES - 1)
        name = f"w{world['n']}_{k:02d}"
        m = Module(name, world["colours"])
        SHAPES[shapes[k % len(shapes)]](m, d, world["steep"], rng)
        add_pickups(m, d, rng, with_gas=k in gas_templates())
        doc = m.json()
        doc["items"].sort(key=lambda item: (item["tag"] == "end", item["z"]))
        modules.append(doc)
    return modules


def gas_templates():
    return (TEMPLATES // 2 - 2, TEMPLATES - 2)  # one easier and one harder can module


def finish_module(world):
    """The home straight with the finish line, then a run-out that rises steeply: the
    vehicle, switched off at the line, coasts up the slope and rolls back instead of
    flying off the end of the world."""
    m = Module(f"w{world['n']}_finish", world["colours"])
    m.add(flat("home", 40), 40)
    m.item("coin", 5, value=10, pattern="line", count=10, spacing=1.5, height=0.9)
    m.item("finish", 40)
    m.add(flat("run_out", 60), 60)
    m.add(slope("stop", 70, 30), 70)
    m.add(slope("berm", 8, 70), 8)
    return m.json()


def module_length(doc):
    return doc["items"][-1]["z"]


def make_sequence(world, modules):
    """Templates in rising difficulty: the pick window slides from the easy end to the
    hard end as the distance grows; the gaps between can modules grow by `gasGrowth`."""
    rng = random.Random(world["seed"] + 1)
    gas = [modules[i] for i in gas_templates()]
    plain = [m for i, m in enumerate(modules) if i not in gas_templates()]
    sequence, metres = [], 0.0
    gap = world["gasFirst"]
    next_gas = gap
    while metres < SEQUENCE_METRES:
        progress = metres / SEQUENCE_METRES
        if metres >= next_gas:
            pick = gas[0] if progress < 0.5 else gas[1]
            gap += world["gasGrowth"]
            next_gas += gap
        else:
            window = 4
            low = int(progress * (len(plain) - window))
            pick = plain[low + rng.randrange(window)]
        sequence.append(pick)
        metres += module_length(pick)
    return sequence, metres


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")


def main():
    for world in WORLDS:
        folder = f"world{world['n']}"
        modules = make_library(world)
        sequence, metres = make_sequence(world, modules)
        # Every world ends at a finish line: past the last module there is no ground.
        modules.append(finish_module(world))
        sequence.append(modules[-1])
        for old in (CONTENT / "modules" / folder).glob("*.json"):
            old.unlink()
        for m in modules:
            write(CONTENT / "modules" / folder / f"{m['name']}.json", m)
        write(CONTENT / "worlds" / f"{folder}.json", {
            "version": 1, "name": f"World{world['n']}", "levelIdx": world["n"] - 1,
            "theme": world["theme"],
            "spawn": {"z": 0, "height": 1.5},
            **({"weather": world["weather"]} if "weather" in world else {}),
            "folder": folder,
            "library": [{"module": m["name"]} for m in modules],
            "modul": [{"module": m["name"]} for m in sequence]})
        print(f"{folder}: {len(modules)} modules, sequence {len(sequence)} modules, {metres:.0f} m")


if __name__ == "__main__":
    main()
