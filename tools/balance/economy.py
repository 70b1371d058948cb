"""A simulated player, from the sweep's results and the game's own prices.

The rule, in full:
- The player owns slot 0 and World1 at the start; premium vehicles are bought with
  money, not coins, and stay out of the model.
- Every race is the one that pays best per minute with what the player owns: the owned
  vehicle and unlocked world with the most coins per minute at the vehicle's upgrade
  level (the sweep's mean over seeds, interpolated between its levels 0, 5, 10, 15 at
  the mean of the five upgrades).
- After each race the player buys, while they can afford it, the cheapest of: the next
  world, the next coin vehicle in price order, the cheapest upgrade step of the vehicle
  they race. Diamond vehicles are bought in price order as soon as the diamonds suffice.
- The garage's gift box pays on every garage start, which is after every race; the daily
  bonus once per hour of play (one session a day); no ads are watched, so no doubled
  coins. Between races the player spends GARAGE_SECONDS in the garage.
"""

from collections import defaultdict

GARAGE_SECONDS = 20
SESSION_MINUTES = 60
MAX_RACES = 20000
SWEEP_LEVELS = (0, 5, 10, 15)


def mean_runs(rows):
    """{(slot, world, level): {cash, diamonds, seconds, distance}} over the seeds of the
    runs with all five upgrades at one level."""
    sums = defaultdict(lambda: defaultdict(float))
    counts = defaultdict(int)
    for row in rows:
        if row["upgrade"] != "all":
            continue
        key = (row["slot"], row["world"], row["level"])
        counts[key] += 1
        for field in ("cash", "diamonds", "seconds", "distance"):
            sums[key][field] += row[field]
    return {key: {f: total / counts[key] for f, total in fields.items()} for key, fields in sums.items()}


def interpolate(means, slot, world, level):
    """The expected run of `slot` on `world` at a (fractional) mean upgrade level."""
    swept = [l for l in SWEEP_LEVELS if (slot, world, l) in means]
    if not swept:
        return None
    below = max((l for l in swept if l <= level), default=swept[0])
    above = min((l for l in swept if l >= level), default=swept[-1])
    low, high = means.get((slot, world, below)), means.get((slot, world, above))
    if low is None or high is None:
        return None
    share = 0 if above == below else min(max((level - below) / (above - below), 0), 1)
    return {f: low[f] + share * (high[f] - low[f]) for f in low}


class Player:
    def __init__(self, prices, gift_coins):
        self.prices = prices
        self.gift = gift_coins
        self.vehicles = prices["vehicles"]
        self.kinds = len(prices["upgradeKinds"])
        self.coins = 0
        self.diamonds = 0
        self.owned = {0: [0] * self.kinds}
        self.worlds = 1
        self.races = 0
        self.seconds = 0.0
        self.next_bonus = 0.0
        self.events = []

    def minutes(self):
        return self.seconds / 60

    def level_of(self, slot):
        return sum(self.owned[slot]) / self.kinds

    def best_race(self, means):
        """(slot, world, run) that pays the most coins per minute."""
        best = None
        for slot in self.owned:
            for world in range(1, self.worlds + 1):
                run = interpolate(means, slot, world, self.level_of(slot))
                if run is None:
                    continue
                rate = run["cash"] / (run["seconds"] + GARAGE_SECONDS)
                if best is None or rate > best[3]:
                    best = (slot, world, run, rate)
        return best

    def offers(self, slot):
        """(price, kind of purchase, what) the player may buy next with coins."""
        found = []
        if self.worlds < len(self.prices["levelPrices"]):
            found.append((self.prices["levelPrices"][self.worlds], "world", self.worlds + 1))
        unowned = [v for v in self.vehicles if v["priceType"] == "Coins" and v["slot"] not in self.owned]
        if unowned:
            cheapest = min(unowned, key=lambda v: v["price"])
            found.append((cheapest["price"], "vehicle", cheapest["slot"]))
        levels = self.owned[slot]
        steps = [(self.vehicles[slot]["upgradeSteps"][kind][level], kind) for kind, level in enumerate(levels)
                 if level < self.prices["maxUpgradeLevel"]]
        if steps:
            price, kind = min(steps)
            found.append((price, "upgrade", (slot, kind)))
        return found

    def buy(self, slot):
        while True:
            offers = self.offers(slot)
            if not offers:
                break
            price, kind, what = min(offers, key=lambda offer: offer[0])
            if price > self.coins:
                break
            self.coins -= price
            if kind == "world":
                self.worlds = what
            elif kind == "vehicle":
                self.owned[what] = [0] * self.kinds
            else:
                self.owned[what[0]][what[1]] += 1
            self.record(kind, what, price)
        self.buy_with_diamonds()

    def buy_with_diamonds(self):
        for vehicle in sorted((v for v in self.vehicles if v["priceType"] == "Diamond"), key=lambda v: v["price"]):
            if vehicle["slot"] in self.owned:
                continue
            if vehicle["price"] > self.diamonds:
                return
            self.diamonds -= vehicle["price"]
            self.owned[vehicle["slot"]] = [0] * self.kinds
            self.record("vehicle", vehicle["slot"], vehicle["price"])

    def record(self, kind, what, price):
        self.events.append({"race": self.races, "minutes": self.minutes(), "kind": kind, "what": what, "price": price,
                            "levels": {slot: list(levels) for slot, levels in self.owned.items()}})

    def race(self, means):
        slot, world, run, _ = self.best_race(means)
        if self.minutes() >= self.next_bonus:
            self.coins += self.prices["dailyBonus"]
            self.next_bonus += SESSION_MINUTES
        self.races += 1
        self.seconds += run["seconds"] + GARAGE_SECONDS
        self.coins += int(run["cash"]) + self.gift
        self.diamonds += run["diamonds"]
        return slot, world, run

    def done(self):
        coin_slots = {v["slot"] for v in self.vehicles if v["priceType"] in ("Coins", "Diamond", "Free")}
        all_max = all(level == self.prices["maxUpgradeLevel"] for levels in self.owned.values() for level in levels)
        return (coin_slots <= set(self.owned) and all_max) or self.races >= MAX_RACES


def simulate(rows, prices, gift_coins):
    """The purchases in order, and each race's (race, minutes, slot, world, distance)."""
    means = mean_runs(rows)
    player = Player(prices, gift_coins)
    races = []
    while not player.done():
        slot, world, run = player.race(means)
        races.append({"race": player.races, "minutes": player.minutes(), "slot": slot, "world": world,
                      "distance": run["distance"], "level": player.level_of(slot), "cash": run["cash"]})
        player.buy(slot)
    return {"events": player.events, "races": races, "means": means}


def vehicle_arrivals(model):
    return [e for e in model["events"] if e["kind"] == "vehicle"]


def world_arrivals(model):
    return [e for e in model["events"] if e["kind"] == "world"]


def upgrade_level_arrivals(model, kinds, max_level):
    """For each level 1..max: the first purchase after which some vehicle has every upgrade at it."""
    arrivals = {}
    for event in model["events"]:
        for levels in event["levels"].values():
            top = min(levels)
            for level in range(1, top + 1):
                arrivals.setdefault(level, event)
    return [arrivals[level] | {"level": level} for level in range(1, max_level + 1) if level in arrivals]


def waits(model):
    """Races between consecutive purchases (and before the first), longest first."""
    gaps = []
    last = {"race": 0, "minutes": 0, "kind": "start", "what": None}
    for event in model["events"]:
        if event["race"] > last["race"]:
            gaps.append({"races": event["race"] - last["race"], "minutes": event["minutes"] - last["minutes"],
                         "after": last, "before": event})
        last = event
    return sorted(gaps, key=lambda gap: -gap["races"])


def build_at(model, race_number):
    """(slot, mean level) of the vehicle raced at that race."""
    for race in model["races"]:
        if race["race"] >= race_number:
            return race["slot"], race["level"]
    last = model["races"][-1]
    return last["slot"], last["level"]
