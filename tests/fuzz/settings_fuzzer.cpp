// Fuzzes the settings store through the real SQLite backend. An input is
//   [op count] [ops, 6 bytes each: kind, key, 4 value bytes] [settings.sqlite3 bytes]
// The file bytes (any, often a damaged database) are put in place, the store opens
// them, and the ops run against it and against a plain map of what this input set.
// A value read back that differs from the map, an exception or a sanitizer report is
// a finding. The one allowance: a store that logged a problem with its file (moved it
// aside as damaged, or fell back to memory) may have started afresh, as documented, so
// what the map knew is forgotten then. Losing a value without a word is the fault.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "FuzzScratch.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;
using Value = std::variant<int, float, std::string>;

enum class Op : std::uint8_t { SetInt, SetFloat, SetString, GetInt, GetFloat, GetString, Has, Delete, DeleteAll, Reopen };
constexpr int kOpKinds = 10;
constexpr std::size_t kOpBytes = 6;

const std::string kKeys[] = {"Cash", "Car", "Diamonds", "", std::string("nul\0key", 7), "\xc3\xa9t\xff", std::string(300, 'k')};

struct Step {
  Op op;
  const std::string& key;
  std::uint8_t value[4];
};

Step ReadStep(const std::uint8_t* bytes) {
  Step step{static_cast<Op>(bytes[0] % kOpKinds), kKeys[bytes[1] % std::size(kKeys)], {}};
  std::memcpy(step.value, bytes + 2, 4);
  return step;
}

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// What this input stored, key by key; keys it never touched are unknown (the file may hold them).
class Model {
 public:
  void Set(const std::string& key, Value value) { known_[key] = std::move(value); }
  void Delete(const std::string& key) { known_[key] = std::nullopt; }
  void DeleteAll() {
    known_.clear();
    allKnown_ = true;
  }
  void Forget() {
    known_.clear();
    allKnown_ = false;
  }
  // Nothing when unknown; an empty optional inside when known to be absent.
  std::optional<std::optional<Value>> Find(const std::string& key) const {
    if (const auto it = known_.find(key); it != known_.end()) return it->second;
    if (allKnown_) return std::optional<Value>();
    return std::nullopt;
  }

 private:
  std::map<std::string, std::optional<Value>> known_;
  bool allKnown_ = false;
};

// Says what disagreed and what the store logged on the way, then stops the fuzzer.
[[noreturn]] void Finding(const Step& step, const char* what, const platform::LogCapture& log) {
  std::fprintf(stderr, "settings store: op %d on a key of %zu bytes: %s\n", static_cast<int>(step.op), step.key.size(), what);
  for (const std::string& line : log.lines()) std::fprintf(stderr, "  logged: %s\n", line.c_str());
  std::abort();
}

class Run {
 public:
  explicit Run(const fs::path& file) : file_(file.string()) {
    Open();
    linesSeen_ = log_.lines().size();
  }

  void Do(const Step& step) {
    const bool agrees = Check(step);
    const bool warned = log_.lines().size() != linesSeen_;
    if (!agrees && !warned) Finding(step, "read back a value other than the one stored", log_);
    if (warned) model_.Forget();
    linesSeen_ = log_.lines().size();
  }

 private:
  void Open() {
    store_.reset();
    store_ = std::make_unique<SettingsStore>(file_);
  }

  // Runs the step; false when what it read disagrees with the model.
  bool Check(const Step& step) {
    std::int32_t number = 0;
    float real = 0;
    std::memcpy(&number, step.value, 4);
    std::memcpy(&real, step.value, 4);
    const std::string text(reinterpret_cast<const char*>(step.value), 4);
    const auto expected = model_.Find(step.key);
    switch (step.op) {
      case Op::SetInt: store_->SetInt(step.key, number); model_.Set(step.key, number); return true;
      case Op::SetFloat: store_->SetFloat(step.key, real); model_.Set(step.key, real); return true;
      case Op::SetString: store_->SetString(step.key, text); model_.Set(step.key, text); return true;
      case Op::Delete: store_->DeleteKey(step.key); model_.Delete(step.key); return true;
      case Op::DeleteAll: store_->DeleteAll(); model_.DeleteAll(); return true;
      case Op::Reopen: Open(); return true;
      case Op::Has: return !expected || store_->HasKey(step.key) == expected->has_value();
      case Op::GetInt: {
        const int got = store_->GetInt(step.key, number);
        if (!expected) return true;
        const int* stored = *expected ? std::get_if<int>(&**expected) : nullptr;
        return got == (stored ? *stored : number);
      }
      case Op::GetFloat: {
        const float got = store_->GetFloat(step.key, real);
        if (!expected) return true;
        const float* stored = *expected ? std::get_if<float>(&**expected) : nullptr;
        return SameFloat(got, stored ? *stored : real);
      }
      case Op::GetString: {
        const std::string got = store_->GetString(step.key, text);
        if (!expected) return true;
        const std::string* stored = *expected ? std::get_if<std::string>(&**expected) : nullptr;
        return got == (stored ? *stored : text);
      }
    }
    return true;
  }

  platform::LogCapture log_;  // the store's lines stay out of the fuzzer's output
  std::string file_;
  std::unique_ptr<SettingsStore> store_;
  Model model_;
  std::size_t linesSeen_ = 0;  // log lines the model has taken into account
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzScratch scratch;
  if (size == 0) return 0;
  const std::size_t steps = std::min<std::size_t>(data[0] % 32, (size - 1) / kOpBytes);
  const std::uint8_t* fileBytes = data + 1 + steps * kOpBytes;
  scratch.Clear();
  const fs::path file = scratch.Write("settings.sqlite3", fileBytes, static_cast<std::size_t>(data + size - fileBytes));
  Run run(file);
  for (std::size_t i = 0; i < steps; ++i) run.Do(ReadStep(data + 1 + i * kOpBytes));
  return 0;
}
