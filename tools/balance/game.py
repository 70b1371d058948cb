"""Runs the built game headless: one run per scratch data folder, in parallel.

Each run gets a fresh data folder whose settings store (the game's own SQLite file,
settings.sqlite3) already holds the vehicle as unlocked and its upgrade levels, as a
player who bought them would have it; only unlocked vehicles carry upgrade levels.
"""

import json
import os
import sqlite3
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

UPGRADE_KEYS = ("Engine", "Suspension", "Wheel", "WheelDrive", "Gas")
RUN_CAP_SECONDS = 900  # game time; a run that has not ended by then is cut


def seed_settings(data_dir, slot, levels):
    """Writes settings.sqlite3 in data_dir: vehicle `slot` unlocked, upgrades at `levels`
    (a dict key -> level over UPGRADE_KEYS)."""
    store = sqlite3.connect(os.path.join(data_dir, "settings.sqlite3"))
    with store:
        store.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value) WITHOUT ROWID")
        rows = [(f"Unlocked{slot}", 1, 1)] + [(f"{key}{slot}", 1, level) for key, level in levels.items()]
        store.executemany("REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", rows)
    store.close()


def run_headless(game, args, slot=None, levels=None, script=None):
    """One headless run; returns its JSON result (the last stdout line) or raises."""
    with tempfile.TemporaryDirectory(prefix="balance-") as data_dir:
        if slot is not None and levels:
            seed_settings(data_dir, slot, levels)
        command = [game, "--headless", "--data-dir", data_dir] + args
        if script is not None:
            script_path = os.path.join(data_dir, "script.json")
            with open(script_path, "w", encoding="utf-8") as out:
                json.dump(script, out)
            command += ["--script", script_path]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)}: exit {done.returncode}: {done.stderr.strip()[-400:]}")
        return json.loads(done.stdout.strip().splitlines()[-1])


def run_many(jobs, work, workers):
    """work(job) for every job, `workers` at a time (each is a game process); in order."""
    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(work, jobs))


def text_of(game, *args):
    return subprocess.run([game, *args], capture_output=True, text=True, check=True).stdout


def version_of(game):
    return text_of(game, "--version").strip()


def price_table(game):
    return json.loads(text_of(game, "--price-table"))


def rival_table(game):
    """[{world, tier, vehicle, distance, duration}] from --rival-table's markdown rows."""
    rows = []
    for line in text_of(game, "--rival-table").splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 5 or not cells[0].startswith("World") or not cells[1].isdigit():
            continue
        rows.append({"world": int(cells[0][len("World"):]), "tier": int(cells[1]), "vehicle": cells[2],
                     "distance": float(cells[3]), "duration": float(cells[4])})
    return rows
