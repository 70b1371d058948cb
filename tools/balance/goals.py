"""The five tuning goals, each checked against the sweep, the rival ladders and the
economy model: holds or fails, and by how much."""

from collections import defaultdict

import economy

STARTER_BAND = (500, 1500)
HOURS_BAND = (15, 40)
MAX_WAIT_RACES = 30
FINISH_SLACK_METRES = 1  # the rival's recording and the sweep round the finish differently


def result(name, holds, figure):
    return {"goal": name, "holds": holds, "figure": figure}


def starter_on_world1(rows):
    runs = [r for r in rows if r["slot"] == 0 and r["world"] == 1 and r["upgrade"] == "all" and r["level"] == 0]
    if not runs:
        return result("(a) slot 0, level 0 ends World1 by fuel in 500-1,500 m", None, "no runs")
    distances = [r["distance"] for r in runs]
    by_fuel = sum(r["loseState"] == "Fuel" for r in runs)
    inside = all(STARTER_BAND[0] <= d <= STARTER_BAND[1] for d in distances)
    return result("(a) slot 0, level 0 ends World1 by fuel in 500-1,500 m", inside and by_fuel == len(runs),
                  f"{min(distances):.0f}-{max(distances):.0f} m, {by_fuel}/{len(runs)} by fuel")


def upgrade_drops(means):
    """Every (slot, world, from level, to level, drop in metres) where a step goes less far."""
    drops = []
    for (slot, world, level), run in means.items():
        higher = means.get((slot, world, level + 5))
        if higher and higher["distance"] < run["distance"]:
            drops.append((slot, world, level, level + 5, run["distance"] - higher["distance"]))
    return sorted(drops, key=lambda d: -d[4])


def no_worse_upgrade(means):
    drops = upgrade_drops(means)
    worst = ", ".join(f"slot {s} World{w} {a}->{b}: -{d:.0f} m" for s, w, a, b, d in drops[:5])
    return result("(b) no upgrade step goes less far (mean over seeds)", not drops,
                  f"{len(drops)} steps go less far" + (f"; worst: {worst}" if drops else ""))


def useless_vehicles(means, prices):
    """Coin and diamond vehicles that are not best or second-best (level 0 distance) on
    any world among the vehicles of no higher price in the same currency (and the free one)."""
    swept = {s for (s, _, _) in means}
    buyable = [v for v in prices["vehicles"] if v["priceType"] in ("Free", "Coins", "Diamond") and v["slot"] in swept]
    worlds = sorted({w for (_, w, _) in means})
    useless = []
    for vehicle in buyable:
        rivals = [v for v in buyable if v["price"] <= vehicle["price"] and
                  (v["priceType"] == vehicle["priceType"] or v["priceType"] == "Free")]
        ranks = []
        for world in worlds:
            field = sorted(rivals, key=lambda v: -means.get((v["slot"], world, 0), {"distance": 0})["distance"])
            ranks.append([v["slot"] for v in field].index(vehicle["slot"]) + 1)
        if min(ranks) > 2:
            useless.append((vehicle["slot"], min(ranks)))
    return useless


def every_vehicle_useful(means, prices):
    useless = useless_vehicles(means, prices)
    listed = ", ".join(f"slot {s} (best rank {r})" for s, r in useless)
    return result("(c) every vehicle is best or second-best on some world at its price", not useless,
                  f"{len(useless)} vehicles never are" + (f": {listed}" if useless else ""))


def progression_time(model, prices):
    coin_slots = {v["slot"] for v in prices["vehicles"] if v["priceType"] == "Coins"}
    last = [e for e in economy.vehicle_arrivals(model) if e["what"] in coin_slots]
    longest = economy.waits(model)[0]["races"] if economy.waits(model) else 0
    if len(last) < len(coin_slots):
        return result("(d) last coin vehicle in 15-40 h, never more than 30 races' wait", False,
                      f"only {len(last)} of {len(coin_slots)} coin vehicles bought in {len(model['races'])} races")
    hours = last[-1]["minutes"] / 60
    holds = HOURS_BAND[0] <= hours <= HOURS_BAND[1] and longest <= MAX_WAIT_RACES
    return result("(d) last coin vehicle in 15-40 h, never more than 30 races' wait", holds,
                  f"{hours:.1f} h ({last[-1]['race']} races); longest wait {longest} races")


def world_entry_builds(model, means):
    """{world: (slot, level, expected distance)}: the best build the player owns when the world opens."""
    builds = {1: (0, 0.0, means.get((0, 1, 0), {"distance": 0})["distance"])}
    for event in economy.world_arrivals(model):
        world = event["what"]
        options = []
        for slot, levels in event["levels"].items():
            level = sum(levels) / len(levels)
            run = economy.interpolate(means, slot, world, level)
            if run:
                options.append((run["distance"], slot, level))
        if options:
            distance, slot, level = max(options)
            builds[world] = (slot, level, distance)
    return builds


def best_build_distance(means, world):
    return max((run["distance"] for (s, w, l), run in means.items() if w == world), default=0)


def rivals_beatable(model, means, rivals):
    builds = world_entry_builds(model, means)
    notes, holds = [], True
    tiers_by_world = defaultdict(list)
    for rival in rivals:
        tiers_by_world[rival["world"]].append(rival)
    for world, tiers in sorted(tiers_by_world.items()):
        if world not in builds:
            notes.append(f"World{world}: never reached")
            holds = False
            continue
        reach = builds[world][2]
        beaten = [t["tier"] for t in tiers if t["distance"] < reach]
        top = max(tiers, key=lambda t: t["tier"])
        # A tier 7 run that reached the finish is matched by any build that reaches it too.
        needs_good = reach <= top["distance"] <= best_build_distance(means, world) + FINISH_SLACK_METRES
        ladder_ok = all(t["distance"] < reach for t in tiers if t["tier"] < top["tier"])
        holds = holds and ladder_ok and needs_good
        notes.append(f"World{world}: entry build reaches {reach:.0f} m, beats tiers {len(beaten)}/{len(tiers)}"
                     f"{'' if needs_good else ', tier 7 ' + ('is beaten at entry' if reach > top['distance'] else 'beyond every build')}")
    return result("(e) every tier beatable by the entry build, tier 7 needs a good build", holds, "; ".join(notes))


def evaluate(rows, prices, rivals, model):
    means = model["means"]
    return [starter_on_world1(rows), no_worse_upgrade(means), every_vehicle_useful(means, prices),
            progression_time(model, prices), rivals_beatable(model, means, rivals)]
