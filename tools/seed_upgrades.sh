# Sourced by the table tools: seed_upgrades DIR SLOT LEVEL STAT... writes a fresh
# settings store in DIR in which vehicle SLOT is unlocked (only unlocked vehicles carry
# upgrade levels) and every named STAT ("Engine", "Suspension", ...) is at LEVEL.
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
