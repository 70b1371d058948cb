/*
 * Builds a markdown table by walking each world's tiers from the lowest up and loading one
 * recording at a time. The distance of the tier just read is carried along in `below`, which lets
 * Row mark a tier that barely differs from its predecessor.
 */
#include "app/RivalTable.h"

#include <cmath>
#include <cstdio>

#include "ghost/GhostFile.h"
#include "progress/PlayerData.h"
#include "race/EnemyManager.h"

namespace {

constexpr double kNearlyEqualShare = 0.02;  // neighbouring tiers closer than this race alike

// `below`: the distance of the tier below; 0 when there is none to compare with.
std::string Row(int level, int tier, const GhostingData& run, float below) {
  // The last samples are read without a check, so the caller has to drop empty runs first.
  const float distance = run.bodyPosX.back();
  std::string note;
  // With 500 m below, 508 m differs by 8, under the limit of 10, and is noted as "within 1.60 %";
  // 512 m gets no note. Testing `below` first also avoids dividing by zero.
  if (below > 0 && std::fabs(distance - below) <= kNearlyEqualShare * below) {
    char share[64];
    std::snprintf(share, sizeof share, "within %.2f %% of tier %d", 100.0 * std::fabs(distance - below) / below, tier - 1);
    note = share;
  }
  char row[256];
  std::snprintf(row, sizeof row, "| World%d | %d | %s | %.0f | %.1f | %s |\n", level + 1, tier, run.vehicleName.c_str(),
                static_cast<double>(distance), static_cast<double>(run.time.back()), note.c_str());
  return row;
}

}  // namespace

std::string RivalTableText() {
  std::string table = "| World | Tier | Vehicle | Distance (m) | Duration (s) | Note |\n|---|---|---|---|---|---|\n";
  for (int level = 0; level < PlayerData::LEVELS; ++level) {
    float below = 0;
    for (int tier = 0; tier < EnemyManager::kTiers; ++tier) {
      std::string error;
      const auto run = ghost_file::Load(EnemyManager::RecordingPath(level, tier).string(), &error);
      if (!run || run->empty()) {
        table += "| World" + std::to_string(level + 1) + " | " + std::to_string(tier) + " | no recording: " + error +
                 " | | | |\n";
        // Forgets the older distance, so the tier after a gap is not compared with one two steps
        // down.
        below = 0;
        continue;
      }
      table += Row(level, tier, *run, below);
      below = run->bodyPosX.back();
    }
  }
  return table;
}
