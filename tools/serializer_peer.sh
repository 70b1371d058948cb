#!/usr/bin/env bash
# Ghost file speed beside a standard .NET writer and reader (Mono's BinaryFormatter), in one
# interleaved run: each round times bench_serializer's write + read of a 3,000-sample
# recording, then the same graph through the peer, and prints both medians and their ratio.
#   tools/serializer_peer.sh [rounds]      (default 5; needs the release build's benchmarks)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}

for tool in mcs mono; do
  command -v "$tool" >/dev/null || {
    echo "serializer_peer: needs Mono; as root: apt-get install -y mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil" >&2
    exit 1
  }
done
[ -x build-release/bench/bench_serializer ] || cmake --preset release >/dev/null
cmake --build --preset release --target bench_serializer >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -O+ -nowarn:169 -out:"$work/nrbf_peer.exe" bench/peer/nrbf_peer.cs

ours=() peer=()
for ((round = 1; round <= rounds; round++)); do
  ours+=("$(build-release/bench/bench_serializer --benchmark_filter='BM_GhostWriteRead/3000/' \
    --benchmark_report_aggregates_only=true --benchmark_time_unit=us 2>/dev/null | awk '/_median/ {print $2}')")
  peer+=("$(mono "$work/nrbf_peer.exe" 2000 | awk '{print $2}')")
  echo "round $round: ours ${ours[-1]} us, peer ${peer[-1]} us"
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ours_median=$(median "${ours[@]}")
peer_median=$(median "${peer[@]}")
echo "write + read of 3,000 samples: ours $ours_median us, peer $peer_median us," \
  "peer / ours = $(awk -v p="$peer_median" -v o="$ours_median" 'BEGIN {printf "%.1f", p / o}')"
