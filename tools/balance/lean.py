"""The lean controls' response per vehicle: the nose-up pitch rate (degrees per second,
the game's "pitchRate" value; negative while the nose drops) after holding lean back or
lean forward, with the gas held, beside the same run without a lean ("none"):
- on the ground: World1's flat start, the lean held from 3.5 s on the run's clock, read
  after 0.5 s, 1 s and 2 s;
- in the air: the longest jump the vehicle makes in its first minute on World2 with the
  gas held and no lean, the lean held from the moment it leaves the ground, read after
  0.25 s and 0.5 s (the gas alone gives no jump of a whole second; a reading taken
  after the landing is marked in the onGround columns of lean.csv).
Same seed, same inputs up to the lean: every run of a vehicle drives the same way
until the lean begins."""

import game

GAS_AT = 1.6  # seconds on the run's clock: the pedals only take a press once the countdown is over
GROUND = {"world": "World1", "start": 3.5, "holds": (0.5, 1.0, 2.0)}
AIR = {"world": "World2", "holds": (0.25, 0.5)}
PROBE_STEP = 1 / 30
PROBE_SECONDS = 60
LEANS = {"back": "TiltBackButton", "front": "TiltFrontButton", "none": None}


def args(world, slot, seconds):
    return ["--scene", world, "--car", str(slot), "--seed", "1", "--seconds", f"{seconds:.3f}"]


def gas():
    return [{"at": GAS_AT, "hold": "MoveForwardButton"}]


def takeoff(binary, slot):
    """The run's clock when the longest airborne stretch of the probe run begins."""
    steps = int(PROBE_SECONDS / PROBE_STEP)
    script = {"actions": gas() + [{"at": GAS_AT + i * PROBE_STEP, "report": "onGround"} for i in range(1, steps)]}
    reports = game.run_headless(binary, args(AIR["world"], slot, GAS_AT + PROBE_SECONDS), script=script)["reports"]
    best, left = None, None
    for report in reports:
        if report["value"] is False and left is None:
            left = report["at"]
        elif report["value"] is True and left is not None:
            if best is None or report["at"] - left > best[1] - best[0]:
                best = (left, report["at"])
            left = None
    return best[0] if best else None


def response(binary, slot, world, lean, start, holds):
    """[(pitch rate, on the ground)] after each of `holds` seconds of holding `lean` from `start`."""
    actions = gas() + ([{"at": start, "hold": LEANS[lean]}] if LEANS[lean] else [])
    for hold in holds:
        actions += [{"at": start + hold, "report": "pitchRate"}, {"at": start + hold, "report": "onGround"}]
    run = game.run_headless(binary, args(world, slot, start + max(holds) + 0.1), script={"actions": actions})
    rates = [r["value"] for r in run["reports"] if r["name"] == "pitchRate"]
    grounded = [r["value"] for r in run["reports"] if r["name"] == "onGround"]
    return list(zip(rates, grounded))


def columns(place):
    holds = GROUND["holds"] if place == "ground" else AIR["holds"]
    return [(lean, hold, f"{place}_{lean}_{hold:g}s") for lean in LEANS for hold in holds]


def measure_vehicle(binary, slot, name):
    row = {"slot": slot, "vehicle": name}
    air_start = takeoff(binary, slot)
    row["takeoff"] = None if air_start is None else round(air_start, 2)
    for place, setting, start in (("ground", GROUND, GROUND["start"]), ("air", AIR, air_start)):
        for lean in LEANS:
            readings = response(binary, slot, setting["world"], lean, start, setting["holds"]) if start else []
            for index, hold in enumerate(setting["holds"]):
                rate, on_ground = readings[index] if index < len(readings) else (None, None)
                row[f"{place}_{lean}_{hold:g}s"] = None if rate is None else round(rate, 1)
                row[f"{place}_{lean}_{hold:g}s_onGround"] = on_ground
    return row


def measure(binary, vehicles, workers):
    """vehicles: [(slot, name)]."""
    return game.run_many(vehicles, lambda item: measure_vehicle(binary, item[0], item[1]), workers)
