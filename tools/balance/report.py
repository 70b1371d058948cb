"""docs/balance/index.html: the sweep, the economy model, the rival ladders and the lean
response in one page, its plots as inline SVG (no server, no scripts, no outside files)."""

import html
import io
from collections import defaultdict
from statistics import mean

import matplotlib

matplotlib.use("svg")
matplotlib.rcParams["svg.hashsalt"] = "torvique-balance"  # the same data gives the same page: diffs stay readable
import matplotlib.pyplot as plt  # noqa: E402  (the backend must be chosen first)

import economy  # noqa: E402
import goals  # noqa: E402
import lean  # noqa: E402

STYLE = """body{font-family:sans-serif;max-width:1100px;margin:2em auto;color:#222}
table{border-collapse:collapse;margin:1em 0;font-size:0.85em}td,th{border:1px solid #bbb;padding:2px 6px;text-align:right}
th{background:#eee}td.l,th.l{text-align:left}.holds{color:#186a18;font-weight:bold}.fails{color:#a01818;font-weight:bold}
svg{max-width:100%;height:auto}"""


def svg(figure):
    buffer = io.StringIO()
    figure.savefig(buffer, format="svg", bbox_inches="tight", metadata={"Date": None})
    plt.close(figure)
    text = buffer.getvalue()
    return text[text.index("<svg"):]


def table(headers, rows, left=1):
    head = "".join(f"<th{' class=l' if i < left else ''}>{html.escape(str(h))}</th>" for i, h in enumerate(headers))
    body = "".join("<tr>" + "".join(f"<td{' class=l' if i < left else ''}>{html.escape(cell(c))}</td>"
                                    for i, c in enumerate(row)) + "</tr>" for row in rows)
    return f"<table><tr>{head}</tr>{body}</table>"


def cell(value):
    if value is None:
        return "-"
    if isinstance(value, float):
        return f"{value:.1f}"
    return str(value)


def worlds_of(means):
    return sorted({w for (_, w, _) in means})


def slots_of(means):
    return sorted({s for (s, _, _) in means})


def distance_plot(means):
    worlds = worlds_of(means)
    figure, axes = plt.subplots(len(worlds), 1, figsize=(11, 3 * len(worlds)), sharex=True, squeeze=False)
    for axis, world in zip(axes[:, 0], worlds):
        for level in economy.SWEEP_LEVELS:
            slots = [s for s in slots_of(means) if (s, world, level) in means]
            if slots:
                axis.plot(slots, [means[(s, world, level)]["distance"] for s in slots], marker="o", label=f"level {level}")
        axis.set_title(f"World{world}: distance (m, mean over seeds) per vehicle slot")
        axis.grid(alpha=0.3)
    axes[0, 0].legend(ncol=4)
    axes[-1, 0].set_xlabel("vehicle slot")
    return svg(figure)


def coins_per_minute_plot(means):
    figure, axis = plt.subplots(figsize=(11, 4))
    for world in worlds_of(means):
        for level in (0, 15):
            slots = [s for s in slots_of(means) if (s, world, level) in means]
            rates = [means[(s, world, level)]["cash"] / max(means[(s, world, level)]["seconds"], 1) * 60 for s in slots]
            axis.plot(slots, rates, marker="o" if level == 0 else "x", linestyle="-" if level == 0 else ":",
                      label=f"World{world} level {level}")
    axis.set_title("Coins per minute of racing")
    axis.set_xlabel("vehicle slot")
    axis.grid(alpha=0.3)
    axis.legend(ncol=5, fontsize=7)
    return svg(figure)


def progression_plot(model, names):
    figure, axis = plt.subplots(figsize=(11, 4))
    vehicles = economy.vehicle_arrivals(model)
    axis.step([0] + [e["minutes"] / 60 for e in vehicles], range(len(vehicles) + 1), where="post")
    for event in vehicles:
        axis.annotate(names[event["what"]], (event["minutes"] / 60, vehicles.index(event) + 1), fontsize=6)
    axis.set_title("Vehicles owned against hours of play (the simulated player)")
    axis.set_xlabel("hours")
    axis.grid(alpha=0.3)
    return svg(figure)


def rival_plot(rivals, entry_builds, means):
    worlds = sorted({r["world"] for r in rivals})
    figure, axes = plt.subplots(1, len(worlds), figsize=(11, 3.5), squeeze=False)
    for axis, world in zip(axes[0], worlds):
        tiers = sorted((r for r in rivals if r["world"] == world), key=lambda r: r["tier"])
        axis.bar([t["tier"] for t in tiers], [t["distance"] for t in tiers], color="#8aa")
        if world in entry_builds:
            axis.axhline(entry_builds[world][2], color="#c33", label="entry build")
        best = max((r["distance"] for (s, w, l), r in means.items() if w == world), default=None)
        if best:
            axis.axhline(best, color="#393", linestyle=":", label="best build")
        axis.set_title(f"World{world}", fontsize=9)
        axis.set_xlabel("tier")
    axes[0][0].set_ylabel("distance (m)")
    axes[0][0].legend(fontsize=7)
    return svg(figure)


def lose_state_plot(rows):
    counts = defaultdict(lambda: defaultdict(int))
    for row in rows:
        counts[row["world"]][row["loseState"]] += 1
    states = sorted({s for c in counts.values() for s in c})
    worlds = sorted(counts)
    figure, axis = plt.subplots(figsize=(8, 3.5))
    bottom = [0] * len(worlds)
    for state in states:
        shares = [counts[w][state] / sum(counts[w].values()) for w in worlds]
        axis.bar([f"World{w}" for w in worlds], shares, bottom=bottom, label=state)
        bottom = [b + s for b, s in zip(bottom, shares)]
    axis.set_title("How runs end, share per world")
    axis.legend(fontsize=7)
    return svg(figure)


def goals_section(goals):
    rows = "".join(f"<tr><td class=l>{html.escape(g['goal'])}</td><td class={'holds' if g['holds'] else 'fails'}>"
                   f"{'holds' if g['holds'] else 'fails'}</td><td class=l>{html.escape(g['figure'])}</td></tr>"
                   for g in goals)
    return f"<table><tr><th class=l>goal</th><th>state</th><th class=l>figure</th></tr>{rows}</table>"


def economy_section(model, prices, names):
    kinds = prices["upgradeKinds"]
    vehicles = [(names[e["what"]], e["what"], e["price"], e["race"], e["minutes"] / 60)
                for e in economy.vehicle_arrivals(model)]
    worlds = [(f"World{e['what']}", e["price"], e["race"], e["minutes"] / 60) for e in economy.world_arrivals(model)]
    levels = [(e["level"], e["race"], e["minutes"] / 60)
              for e in economy.upgrade_level_arrivals(model, kinds, prices["maxUpgradeLevel"])]
    stalls = [(g["races"], g["minutes"], describe(g["after"], names, kinds), describe(g["before"], names, kinds))
              for g in economy.waits(model)[:10]]
    return ("<h3>Vehicles bought</h3>" + table(["vehicle", "slot", "price", "race", "hours"], vehicles) +
            "<h3>Worlds opened</h3>" + table(["world", "price", "race", "hours"], worlds) +
            "<h3>Upgrade levels reached (every upgrade of one vehicle at the level)</h3>" +
            table(["level", "race", "hours"], levels, left=0) +
            "<h3>Where the curve stalls: the longest waits between purchases</h3>" +
            table(["races", "minutes", "after", "until"], stalls, left=0))


def describe(event, names, kinds):
    if event["kind"] == "start":
        return "the start"
    if event["kind"] == "upgrade":
        slot, kind = event["what"]
        return f"{names[slot]} {kinds[kind]} step"
    if event["kind"] == "vehicle":
        return f"vehicle {names[event['what']]}"
    return f"World{event['what']}"


def lean_section(lean_rows):
    keys = lean.columns("ground") + lean.columns("air")
    headers = ["vehicle", "slot", "takeoff (s)"] + [f"{key.split('_')[0]} {lean_side} {hold:g}s" for lean_side, hold, key in keys]
    rows = [[row["vehicle"], row["slot"], row["takeoff"]] + [marked(row, key) for _, _, key in keys] for row in lean_rows]
    return table(headers, rows, left=2)


def marked(row, key):
    """The reading, with * when an air reading was taken back on the ground."""
    value = row.get(key)
    if value is None or not key.startswith("air") or not row.get(key + "_onGround"):
        return value
    return f"{value:.1f}*"


def single_upgrade_section(rows):
    sums = defaultdict(list)
    for row in rows:
        if row["upgrade"] != "all" or row["level"] == 0:
            sums[(row["slot"], row["world"], row["upgrade"] if row["level"] else "none")].append(row["distance"])
    singles = sorted({(s, u) for (s, w, u) in sums if u not in ("all",)})
    slots = sorted({s for s, u in singles if u != "none"})
    worlds = sorted({w for (_, w, _) in sums})
    kinds = ["none", "Engine", "Suspension", "Wheel", "WheelDrive", "Gas"]
    table_rows = []
    for slot in slots:
        for world in worlds:
            table_rows.append([slot, f"World{world}"] +
                              [mean(sums[(slot, world, k)]) if sums.get((slot, world, k)) else None for k in kinds])
    return table(["slot", "world", "no upgrade"] + [f"{k} 15 alone" for k in kinds[1:]], table_rows, left=2)


def page(context):
    rows, prices, rivals, model, checks, lean_rows = (context[k] for k in
                                                     ("rows", "prices", "rivals", "model", "goals", "lean"))
    names = [v["name"] for v in prices["vehicles"]]
    entry = goals.world_entry_builds(model, model["means"])
    header = "".join(f"<li><code>{html.escape(line)}</code></li>" for line in context["header"])
    parts = [
        f"<!DOCTYPE html><html><head><meta charset=utf-8><title>Torvique balance</title><style>{STYLE}</style></head><body>",
        "<h1>Torvique balance report</h1>",
        f"<ul>{header}</ul>",
        "<h2>The five tuning goals</h2>", goals_section(checks),
        "<h2>Distance per vehicle, upgrade level and world</h2>", distance_plot(model["means"]),
        "<h2>Each upgrade alone at 15 (distance, m)</h2>", single_upgrade_section(rows),
        "<h2>Coins per minute of play</h2>", coins_per_minute_plot(model["means"]),
        "<h2>The simulated player</h2>", f"<pre>{html.escape(economy.__doc__)}</pre>",
        progression_plot(model, names), economy_section(model, prices, names),
        "<h2>Rival ladders against the player's build</h2>",
        "<p>Bars: each tier's distance. Red: the best build the simulated player owns when the world opens. "
        "Green: the best build in the sweep.</p>", rival_plot(rivals, entry, model["means"]),
        table(["world", "entry vehicle", "entry level", "entry distance"],
              [(f"World{w}", names[b[0]], b[1], b[2]) for w, b in sorted(entry.items())]),
        "<h2>How runs end</h2>", lose_state_plot(rows),
        "<h2>Lean response (nose-up pitch rate, degrees per second, gas held)</h2>",
        f"<pre>{html.escape(lean.__doc__)}</pre>", lean_section(lean_rows),
        "<p>* the vehicle had landed by then.</p>",
        "</body></html>",
    ]
    return "\n".join(parts)
