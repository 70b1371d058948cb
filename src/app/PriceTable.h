// The game's prices and coin rewards as one JSON object (--price-table), for the balance
// tools: the economy model must price upgrades, vehicles and levels exactly as the
// garage does, so it reads them from the game rather than keeping a copy that drifts.
#pragma once

#include <optional>
#include <string>

// Every vehicle's price and its upgrade step prices (kind × step, through the garage's
// own price rule), the level unlock prices, and the coin rewards that are set in code.
// Nothing (and `error` says why) when the vehicle content cannot be read.
std::optional<std::string> PriceTableJson(std::string& error);
