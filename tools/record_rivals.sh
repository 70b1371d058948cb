#!/usr/bin/env bash
# Records the rival ladders: on each world, eight headless bot runs with chosen
# vehicles, upgrade levels and driving styles, each a record run in a fresh data
# folder, whose saved ghost file becomes a rival recording. The eight are ranked by
# distance, so that on every world tier k goes further than tier k-1, and written to
# content/rivals/World<n>/<tier>.nrbf. The same seed gives the same files.
# Prints a markdown table world x tier -> vehicle slot, upgrades, style, distance and
# duration (samples every 0.24 s).
#
# Usage: tools/record_rivals.sh [build folder] [seed]
# Needs jq and sqlite3. Default: build, seed 1.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
seed="${2:-1}"
game="$build/torvique"
readonly seconds=900
# Slot, upgrade level of every stat, bot style: from a starter on full throttle to the
# electric bike with every upgrade.
readonly setups=("0 0 throttle" "0 0 smart" "0 3 smart" "0 6 smart" "0 10 smart" "23 4 smart" "23 7 smart" "23 10 smart")

source "$root/tools/table_runs.sh"
prepare_table_runs "$game"

# One record run of set-up index $2 on world $1: the ghost file and "distance samples".
run_one() {
  local world="$1" index="$2" slot="$3" level="$4" style="$5" dir="$work/data_${1}_${2}"
  mkdir -p "$dir"
  if [[ "$level" -gt 0 ]]; then
    seed_upgrades "$dir" "$slot" "$level" Engine Suspension Wheel WheelDrive Gas
  fi
  "$game" --headless --mode single --level "$world" --car "$slot" --bot "$style" --seconds "$seconds" \
    --seed "$seed" --data-dir "$dir" 2>/dev/null |
    tail -n 1 | jq -r '"\(.values.distance) \(.values.recordedSamples)"' >"$work/${world}_${index}"
  cp "$dir/ghost$((world - 1)).txt" "$work/${world}_${index}.nrbf"
}
export -f run_one seed_upgrades
export game seconds seed work

for world in 1 2 3 4 5; do
  for index in "${!setups[@]}"; do echo "$world $index ${setups[$index]}"; done
done | xargs -P 6 -n 5 bash -c 'run_one "$0" "$1" "$2" "$3" "$4"'

echo "| World | Tier | Vehicle slot | Upgrades | Bot | Distance (m) | Duration (s) |"
echo "|---|---|---|---|---|---|---|"
for world in 1 2 3 4 5; do
  out="$root/content/rivals/World$world"
  mkdir -p "$out"
  tier=0
  # Set-ups ranked by distance, shortest first (ties by set-up order).
  for index in $(for i in "${!setups[@]}"; do echo "$(cut -d' ' -f1 "$work/${world}_$i") $i"; done | sort -k1,1g -k2,2n | cut -d' ' -f2); do
    cp "$work/${world}_${index}.nrbf" "$out/$tier.nrbf"
    read -r distance samples <"$work/${world}_${index}"
    read -r slot level style <<<"${setups[$index]}"
    printf '| World%s | %s | %s | %s | %s | %.0f | %.1f |\n' "$world" "$tier" "$slot" "$level" "$style" "$distance" "$(echo "($samples - 1) * 0.24" | bc -l)"
    tier=$((tier + 1))
  done
done
