"""The sweep: every vehicle at upgrade levels 0, 5, 10, 15 (all five upgrades together,
and each upgrade alone at 15 for a few slots) on every world, driven by the smart bot
over several seeds; one CSV row per run."""

import csv
import os
import time

import game

ALL_LEVELS = (0, 5, 10, 15)
SINGLE_UPGRADE_SLOTS = (0, 7, 23)
SINGLE_UPGRADE_LEVEL = 15
WORLDS = (1, 2, 3, 4, 5)
SEEDS = (1, 2, 3)
QUICK = {"slots": (0, 7, 23), "levels": (0, 10), "worlds": (1, 5), "seeds": (1,)}

COLUMNS = ["slot", "vehicle", "world", "seed", "upgrade", "level"] + list(game.UPGRADE_KEYS) + [
    "distance", "loseState", "coins", "diamonds", "airtimeBonus", "flips", "cash", "seconds", "wallTime"]


def plan(vehicle_count, quick):
    """The runs as dicts (slot, world, seed, upgrade, level, levels)."""
    slots = QUICK["slots"] if quick else range(vehicle_count)
    levels = QUICK["levels"] if quick else ALL_LEVELS
    worlds = QUICK["worlds"] if quick else WORLDS
    seeds = QUICK["seeds"] if quick else SEEDS
    jobs = []
    for slot in slots:
        for world in worlds:
            for seed in seeds:
                for level in levels:
                    jobs.append(job(slot, world, seed, "all", level, {key: level for key in game.UPGRADE_KEYS}))
                if slot in SINGLE_UPGRADE_SLOTS:
                    for key in game.UPGRADE_KEYS:
                        only = {k: SINGLE_UPGRADE_LEVEL if k == key else 0 for k in game.UPGRADE_KEYS}
                        jobs.append(job(slot, world, seed, key, SINGLE_UPGRADE_LEVEL, only))
    return jobs


def job(slot, world, seed, upgrade, level, levels):
    return {"slot": slot, "world": world, "seed": seed, "upgrade": upgrade, "level": level, "levels": levels}


def race_args(slot, world, seed):
    return ["--scene", f"World{world}", "--car", str(slot), "--bot", "smart", "--seed", str(seed),
            "--seconds", str(game.RUN_CAP_SECONDS), "--until-race-end"]


def run_one(binary, names, run):
    result = game.run_headless(binary, race_args(run["slot"], run["world"], run["seed"]), run["slot"], run["levels"])
    values = result["values"]
    row = {"slot": run["slot"], "vehicle": names[run["slot"]], "world": run["world"], "seed": run["seed"],
           "upgrade": run["upgrade"], "level": run["level"]}
    row.update(run["levels"])
    row.update({"distance": round(values.get("distance") or 0, 1), "loseState": values.get("loseStateName") or "Time",
                "coins": values.get("coinsCollected"), "diamonds": values.get("diamonds"),
                "airtimeBonus": values.get("airtimeBonus"), "flips": values.get("flips"), "cash": values.get("cash"),
                "seconds": round(result["unscaledTime"], 2), "wallTime": round(result["wallTime"], 3)})
    return row


def sweep(binary, prices, quick, workers):
    """Runs the sweep; returns (rows, wall seconds)."""
    names = [vehicle["name"] for vehicle in prices["vehicles"]]
    runs = plan(len(names), quick)
    start = time.monotonic()
    rows = game.run_many(runs, lambda run: run_one(binary, names, run), workers)
    return rows, time.monotonic() - start


def write_csv(path, rows, header_lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="", encoding="utf-8") as out:
        for line in header_lines:
            out.write(f"# {line}\n")
        writer = csv.DictWriter(out, fieldnames=COLUMNS)
        writer.writeheader()
        writer.writerows(rows)


def read_csv(path):
    """Rows with numbers as numbers; the header comment lines as a list."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    header = [line[2:] for line in lines if line.startswith("# ")]
    rows = list(csv.DictReader(line for line in lines if not line.startswith("#")))
    for row in rows:
        for key, value in row.items():
            row[key] = cell_value(value)
    return rows, header


def cell_value(text):
    """A CSV cell as the number, flag or text it holds; empty: None."""
    if text == "":
        return None
    if text in ("True", "False"):
        return text == "True"
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text
