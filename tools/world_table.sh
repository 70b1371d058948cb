#!/usr/bin/env bash
# Prints a markdown table of how far the smart bot gets on each world and how the run
# ends, for three set-ups: the free starter (slot 0) with no upgrades, the starter with
# every upgrade at level 10, and the electric bike (slot 23) at level 10. Each run gets
# a fresh data folder and at most 900 s of game time.
#
# Usage: tools/world_table.sh [build folder]
# Needs jq and sqlite3. Default: build.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
game="$build/torvique"
readonly seconds=900
readonly setups=("0 0" "0 10" "23 10")   # slot and upgrade level

source "$root/tools/table_runs.sh"
prepare_table_runs "$game"

# Distance and lose state of one run, into $work/<world>_<slot>_<level>.
run_one() {
  local world="$1" slot="$2" level="$3" dir="$work/data_${1}_${2}_${3}"
  mkdir -p "$dir"
  if [[ "$level" -gt 0 ]]; then
    seed_upgrades "$dir" "$slot" "$level" Engine Suspension Wheel WheelDrive Gas
  fi
  "$game" --headless --scene "World$world" --car "$slot" --bot smart --seconds "$seconds" --data-dir "$dir" 2>/dev/null |
    tail -n 1 | jq -r '"\(.values.distance | floor) m \(.values.loseStateName)"' >"$work/${world}_${slot}_${level}"
}
export -f run_one seed_upgrades
export game seconds work

for world in 1 2 3 4 5; do
  for setup in "${setups[@]}"; do echo "$world $setup"; done
done | xargs -P "$(nproc)" -n 3 bash -c 'run_one "$0" "$1" "$2"'

result() { [[ -s "$1" ]] && cat "$1" || printf 'failed'; }

echo "| World | slot 0, upgrades 0 | slot 0, upgrades 10 | slot 23, upgrades 10 |"
echo "|---|---|---|---|"
for world in 1 2 3 4 5; do
  row="| World$world |"
  for setup in "${setups[@]}"; do row+=" $(result "$work/${world}_${setup// /_}") |"; done
  echo "$row"
done
