// The shared cloud folder's database as the local services kit sees it: cloud values,
// achievement progress and best scores, each per account, in one SQLite file that the
// data folders sharing the cloud folder open side by side. A second game holding the
// file busy is waited for briefly; what still fails is answered as a failure, never
// half done. A damaged file is moved aside (kept, never deleted) with a log line and a
// fresh one started. Implemented in platform/sqlite/cloud_store.cpp. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::local {

// One cloud value; the kind it was written as decides what reads it.
using CloudValue = std::variant<std::string, float, std::vector<std::uint8_t>>;
using CloudValues = std::map<std::string, CloudValue, std::less<>>;

// The account's place on one leaderboard.
struct Standing {
  std::optional<std::int64_t> best;  // none before a first score
  int rank = 0;                      // 1-based; equal scores share a rank; 0 without a score
  int players = 0;                   // accounts with a score on the board
};

class CloudStore {
 public:
  virtual ~CloudStore() = default;

  // The account's values as the file holds them now; none when they cannot be read.
  virtual std::optional<CloudValues> Values(const std::string& account) = 0;
  // Writes every value in one transaction: all of them reach the file, or none.
  virtual bool Push(const std::string& account, const CloudValues& values) = 0;

  // Achievement key to percent completed (0..100).
  virtual std::optional<std::map<std::string, double>> Progress(const std::string& account) = 0;
  // Keeps the higher of the stored and the reported percent, capped at 100.
  virtual bool ReportProgress(const std::string& account, const std::string& key, double percent) = 0;
  // Keeps the higher of the stored and the reported score.
  virtual bool ReportScore(const std::string& account, const std::string& board, std::int64_t score) = 0;
  virtual std::optional<Standing> StandingOn(const std::string& account, const std::string& board) = 0;
};

// The store in `<cloudDir>/cloud.sqlite3`, the folder created when missing; none (with
// the reason in `problem`) when it cannot be opened.
std::unique_ptr<CloudStore> OpenCloudStore(const std::string& cloudDir, std::string* problem);

inline constexpr const char* kCloudFileName = "cloud.sqlite3";
// The progress at which an achievement is unlocked, and past which none is kept.
inline constexpr double kFullPercent = 100;

}  // namespace platform::local
