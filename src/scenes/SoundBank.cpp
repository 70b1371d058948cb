/*
 * Turns the sound file into an ordered list of named recipes, each paired with a clip that has a
 * length but no samples yet. Load runs through the rows once, so a row can build on those before
 * it. Shared keeps one result per content folder, and Clip and Recipe look names up in it through
 * Find. Synthesise is const yet fills the clips the entries point to, spreading the work over
 * several threads.
 */
#include "scenes/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <thread>

#include "scenes/SoundRecipeReader.h"

namespace fs = std::filesystem;
using platform::AudioClip;
using platform::AudioClipRef;
using platform::SynthRecipe;

namespace {

constexpr std::size_t kMaxDepth = 8;

}  // namespace

ContentLoad<SoundBank> SoundBank::Load(const fs::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<SoundBank> result;
  // Refers into the result itself, so Find sees the clips read so far; the duplicate check and
  // "like" both depend on that.
  std::vector<Entry>& entries = result.value.entries_;
  if (const auto parsed = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    for (ContentObject& clip : root.List("clips", 1, kMaxClips)) {
      std::string name = clip.Identifier("name");
      clip.Require(!result.value.Find(name), "name", "\"" + name + "\" is given twice");
      SynthRecipe recipe;
      if (clip.Has("like")) {
        const std::string like = clip.Identifier("like");
        const Entry* base = result.value.Find(like);
        clip.Require(base != nullptr, "like", "names no clip before this one (\"" + like + "\")");
        if (base) recipe = ReadSoundVariant(clip, base->recipe);
      } else {
        recipe = ReadSoundRecipe(clip);
      }
      clip.Finish();
      // Leaves before a clip is created from a recipe that failed its checks.
      if (errors.failed()) break;
      const float rate = static_cast<float>(platform::kSynthRate);
      // The length is rounded to a whole number of samples: at 1000 samples a second, 0.0126 s
      // would become 13 samples, or 0.013 s.
      AudioClipRef made = AudioClip::Create(name, std::round(recipe.lengthSeconds * rate) / rate);
      entries.push_back(Entry{std::move(name), std::move(recipe), std::move(made)});
    }
    for (std::string_view name : kGameClips) {
      // After an earlier error the list may be cut short, so missing names are not reported on top
      // of it.
      root.Require(errors.failed() || result.value.Find(name), "clips", "no clip named \"" + std::string(name) + "\"");
    }
    root.Finish();
  }
  if (errors.failed()) result = {SoundBank{}, errors.message()};
  return result;
}

const ContentLoad<SoundBank>& SoundBank::Shared(const fs::path& contentDir) {
  static std::map<fs::path, std::unique_ptr<ContentLoad<SoundBank>>> banks;
  std::unique_ptr<ContentLoad<SoundBank>>& bank = banks[contentDir];
  // A failed load is kept as well, so the file is not read again for that path.
  if (!bank) bank = std::make_unique<ContentLoad<SoundBank>>(Load(contentDir / "sounds" / "sounds.json"));
  return *bank;
}

AudioClipRef SoundBank::Clip(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->clip : nullptr;
}

const SynthRecipe* SoundBank::Recipe(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? &entry->recipe : nullptr;
}

void SoundBank::Synthesise() const {
  // Clips are independent and synthesis is pure: they are made side by side, so start-up
  // waits for little more than the longest clip.
  std::vector<const Entry*> pending;
  for (const Entry& entry : entries_) {
    if (entry.clip->samples.empty()) pending.push_back(&entry);
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic counter hands each index to one thread, so no two threads write the same clip,
    // and a thread done with a short clip simply takes the next.
    for (std::size_t i = next++; i < pending.size(); i = next++) {
      pending[i]->clip->samples = platform::Synthesise(pending[i]->recipe, pending[i]->clip->frequency);
    }
  };
  // The calling thread works too, hence one helper fewer: 38 pending clips on 8 hardware threads
  // give 7 helpers, 3 clips give 2. With nothing pending, subtracting 1 would wrap round.
  // hardware_concurrency may return 0, so it counts as at least 1.
  const std::size_t helpers = std::min<std::size_t>(pending.size(), std::max(1u, std::thread::hardware_concurrency())) - (pending.empty() ? 0 : 1);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
}

const SoundBank::Entry* SoundBank::Find(std::string_view name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}
