#!/bin/sh
# Screenshots of every vehicle slot on the test track, for checking that the 30
# vehicles read apart in silhouette and colour: tools/vehicle_sheet.sh OUT_DIR [SECONDS]
# (a data folder of its own under OUT_DIR, so the player's chosen vehicle stays as it was)
set -eu
out=${1:?output folder}
at=${2:-2}
binary=$(dirname "$0")/../build/torvique
mkdir -p "$out"
for car in $(seq 0 29); do
  xvfb-run -a -s "-screen 0 1280x720x24" "$binary" --scene TestTrack --car "$car" --screenshot "$out/car_$car.png" \
    --at "$at" --width 640 --height 360 --data-dir "$out/data" >/dev/null 2>&1 || echo "car $car: no picture" >&2
done
