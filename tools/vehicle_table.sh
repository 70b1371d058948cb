#!/usr/bin/env bash
# Prints a markdown table of every vehicle: slot, name, kind, price and the top speed
# the smart bot reaches on the test track with the engine at level 0 and at level 15.
# Each run gets a fresh data folder; the upgraded run stores the vehicle as unlocked
# (only unlocked vehicles carry upgrade levels) with "Engine<slot>" set to 15.
#
# Usage: tools/vehicle_table.sh [build folder] [seconds per run]
# Needs jq and sqlite3. Defaults: build, 60 s of game time.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-60}"
game="$build/torvique"
readonly max_engine_level=15

source "$root/tools/table_runs.sh"
prepare_table_runs "$game"

# Top speed of one run, m/s, into $work/<slot>_<level>.
run_one() {
  local slot="$1" level="$2" dir="$work/data_${1}_${2}"
  if [[ "$level" -gt 0 ]]; then seed_upgrades "$dir" "$slot" "$level" Engine; else mkdir -p "$dir"; fi
  "$game" --headless --scene TestTrack --car "$slot" --bot smart --seconds "$seconds" --data-dir "$dir" 2>/dev/null |
    tail -n 1 | jq -r '.values.topSpeed' >"$work/${slot}_${level}"
}
export -f run_one seed_upgrades
export game seconds work

mapfile -t files < <(ls "$root"/content/vehicles/[0-9][0-9]_*.json)
for file in "${files[@]}"; do
  slot=$((10#$(basename "$file" | cut -c1-2)))
  printf '%s 0\n%s %s\n' "$slot" "$slot" "$max_engine_level"
done | xargs -P "$(nproc)" -n 2 bash -c 'run_one "$0" "$1"'

speed() { [[ -s "$1" ]] && printf '%.1f' "$(cat "$1")" || printf 'failed'; }

echo "| slot | name | kind | price | top speed, engine 0 (m/s) | top speed, engine $max_engine_level (m/s) |"
echo "|---:|---|---|---|---:|---:|"
for file in "${files[@]}"; do
  slot=$((10#$(basename "$file" | cut -c1-2)))
  jq -r '.specs | [.realVehicleName, "\(.formFactor) (\(.vehicleTypeName))",
                   if .price.priceType == "Free" then "Free" else "\(.price.priceType) \(.price.amount)" end] | @tsv' "$file" |
    while IFS=$'\t' read -r name kind price; do
      echo "| $slot | $name | $kind | $price | $(speed "$work/${slot}_0") | $(speed "$work/${slot}_$max_engine_level") |"
    done
done
