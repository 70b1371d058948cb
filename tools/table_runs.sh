# Sourced by the table tools (vehicle_table.sh, world_table.sh).

# prepare_table_runs GAME: stops when GAME or the tools the runs need are missing, then
# makes the scratch folder $work, removed when the script ends.
prepare_table_runs() {
  [[ -x "$1" ]] || { echo "no game at $1" >&2; exit 2; }
  local tool
  for tool in jq sqlite3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
  done
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
}

# seed_upgrades DIR SLOT LEVEL STAT... writes a fresh settings store in DIR in which
# vehicle SLOT is unlocked (only unlocked vehicles carry upgrade levels) and every named
# STAT ("Engine", "Suspension", ...) is at LEVEL.
seed_upgrades() {
  local dir="$1" slot="$2" level="$3"
  shift 3
  local rows="('Unlocked$slot', 1, 1)" stat
  for stat in "$@"; do rows+=", ('$stat$slot', 1, $level)"; done
  mkdir -p "$dir"
  sqlite3 "$dir/settings.sqlite3" <<SQL
CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;
REPLACE INTO prefs (key, type, value) VALUES $rows;
SQL
}
