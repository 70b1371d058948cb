// The game's sound clips, made by the synthesiser from the recipes in
// <content>/sounds/sounds.json (the recipe format: SoundRecipeReader.h).
//
// Loading reads and checks the recipes and creates every clip with its length, so the
// headless game knows how long each sound lasts without making a single sample.
// `Synthesise` makes the samples; the launcher calls it at start-up when a sound device
// is open. The bank of a content folder is read once per process (`Shared`) and its
// clips are shared by every scene built from it, so samples are made only once.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_synth.h"
#include "platform/content_folder.h"
#include "scenes/VehicleContent.h"

// Every clip the game plays by name (the race's, then the garage's buttons); the sound
// file must give each of them.
constexpr std::array<std::string_view, 38> kGameClips = {
    "music", "engine", "coin", "brake", "pop", "fuel_beep", "dead", "click", "ouch", "gas", "yeah", "uhoh",
    "laugh", "crowd", "diamond", "mock_player", "mock_enemy", "alarm", "lose", "countdown", "countdown_start",
    "success", "claps", "dead_girl", "yeah_girl", "uhoh_girl", "laugh_girl", "mock_player_girl",
    "mock_enemy_girl", "impact", "explosion", "impact_mild", "thunder",
    "buy", "upgrade", "negative", "duut", "sparkling"};

class SoundBank {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxClips = 64;

  static ContentLoad<SoundBank> Load(const std::filesystem::path& file);
  // The bank of <contentDir>/sounds/sounds.json, read on first use and kept.
  static const ContentLoad<SoundBank>& Shared(const std::filesystem::path& contentDir = platform::ContentFolder());

  // The clip of that name; null when the bank has none.
  platform::AudioClipRef Clip(std::string_view name) const;
  const platform::SynthRecipe* Recipe(std::string_view name) const;
  // Makes the samples of every clip that has none yet.
  void Synthesise() const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    platform::SynthRecipe recipe;
    platform::AudioClipRef clip;
  };
  const Entry* Find(std::string_view name) const;

  std::vector<Entry> entries_;
};
