/*
 * Holds one key per control in an array indexed by the control's enum value, beside parallel
 * tables of defaults, spare letters, ids and names. The array belongs to an engine service and is
 * filled from the options store when that service is constructed; look-ups then use the copy in
 * memory, while Bind and ResetKeys change both. Bound keys are bindable and belong to one control
 * each: ReadKeys and Bind keep this true, and HolderOf relies on it.
 */
#include "controls/KeyBindings.h"

#include <algorithm>

#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "progress/DesktopOptions.h"

using platform::KeyCode;

namespace {

// Sizes the tables below. One with too few entries still compiles, its tail filled with empty
// values, so a new control needs an entry in each.
constexpr std::size_t kControlCount = kBoundControls.size();
using Keys = std::array<KeyCode, kControlCount>;

// In BoundControl order, like the other tables. These keys must be bindable and differ from one
// another, because ReadKeys falls back to them without a check.
constexpr Keys kDefaultKeys = {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::DownArrow,
                               KeyCode::Escape};
// None marks a control without a spare letter, here the back key.
constexpr Keys kSpareLetters = {KeyCode::D, KeyCode::A, KeyCode::W, KeyCode::S, KeyCode::None};
// Ids in the store: never change them, stored bindings are found by them.
constexpr std::array<std::string_view, kControlCount> kIds = {"Throttle", "Brake", "TiltForward", "TiltBack", "Back"};
constexpr std::array<std::string_view, kControlCount> kNames = {"Throttle", "Brake", "Lean forward", "Lean back",
                                                                "Back"};

// The enum values serve as array indices, and HolderOf goes back through kBoundControls, so that
// list has to stay in enum order.
std::size_t Index(BoundControl control) { return static_cast<std::size_t>(control); }
std::string StoreKey(std::size_t index) { return "Key" + std::string(kIds[index]); }

// An absent entry is normal and gives the default silently; only an entry that cannot be used is
// logged. The store itself is left as it is.
KeyCode ReadKey(const platform::SettingsStore& store, std::size_t index) {
  const std::string key = StoreKey(index);
  if (!store.HasKey(key)) return kDefaultKeys[index];
  const auto code = platform::KeyCodeFromName(store.GetString(key));
  if (code && KeyBindings::Bindable(*code)) return *code;
  platform::Debug::LogWarning("key bindings: the stored \"" + key + "\" is not a key to bind; using " +
                              std::string(platform::KeyName(kDefaultKeys[index])));
  return kDefaultKeys[index];
}

// Works on its own copy, since sorting brings equal keys together but destroys the control order.
bool BindsOneKeyTwice(Keys keys) {
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

Keys ReadKeys(const platform::SettingsStore& store) {
  Keys keys{};
  for (std::size_t i = 0; i < kControlCount; ++i) keys[i] = ReadKey(store, i);
  // A fallback to one default can cause the clash too: if Throttle is stored as LeftArrow and
  // Brake's entry is unreadable, Brake also becomes LeftArrow, and all five controls return to
  // their defaults.
  if (!BindsOneKeyTwice(keys)) return keys;
  platform::Debug::LogWarning("key bindings: the stored keys bind one key to two controls; using the default keys");
  return kDefaultKeys;
}

// The running engine's bindings, read from the options store once.
class BoundKeys : public platform::EngineService {
 public:
  explicit BoundKeys(platform::Engine& /*engine*/) : keys(ReadKeys(DesktopOptions::Store())) {}

  Keys keys;
  bool choosing = false;
};

BoundKeys& Bound() { return platform::Engine::Current().Get<BoundKeys>(); }

}  // namespace

KeyCode KeyBindings::Key(BoundControl control) { return Bound().keys[Index(control)]; }

namespace {

// The control's spare keys that work now: free of every binding.
std::array<KeyCode, 2> FreeSpares(BoundControl control) {
  std::array<KeyCode, 2> spares = {KeyBindings::DefaultKey(control), kSpareLetters[Index(control)]};
  // HolderOf also finds the control itself, so a default key that is still bound is dropped here
  // and not tested twice. With Throttle moved to W, its spares are RightArrow and D, while
  // TiltForward loses its spare W.
  for (KeyCode& spare : spares) {
    if (spare != KeyCode::None && KeyBindings::HolderOf(spare)) spare = KeyCode::None;
  }
  return spares;
}

}  // namespace

std::vector<KeyCode> KeyBindings::KeysOf(BoundControl control) {
  std::vector<KeyCode> keys{Key(control)};
  for (const KeyCode spare : FreeSpares(control)) {
    if (spare != KeyCode::None && std::find(keys.begin(), keys.end(), spare) == keys.end()) keys.push_back(spare);
  }
  return keys;
}

// Read every frame by the garage and the race: no allocation. A full-screen ad takes
// the keys while it covers the game, so its back key closes the ad and nothing behind it.
bool KeyBindings::Pressed(BoundControl control) {
  if (platform::AdsSdk::Current().FullScreenAdShowing()) return false;
  if (platform::Input::GetKeyDown(Key(control))) return true;
  const std::array<KeyCode, 2> spares = FreeSpares(control);
  return std::any_of(spares.begin(), spares.end(),
                     [](KeyCode key) { return key != KeyCode::None && platform::Input::GetKeyDown(key); });
}

std::string KeyBindings::KeyLabel(BoundControl control) { return std::string(platform::KeyLabel(Key(control))); }

KeyCode KeyBindings::DefaultKey(BoundControl control) { return kDefaultKeys[Index(control)]; }

std::string_view KeyBindings::ControlId(BoundControl control) { return kIds[Index(control)]; }

std::string_view KeyBindings::ControlName(BoundControl control) { return kNames[Index(control)]; }

bool KeyBindings::Bindable(KeyCode key) { return key != KeyCode::None && key != KeyCode::F11; }

// The first match is enough because no key is bound twice. None is never bound, so it has no
// holder.
std::optional<BoundControl> KeyBindings::HolderOf(KeyCode key) {
  const Keys& keys = Bound().keys;
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return std::nullopt;
  return kBoundControls[static_cast<std::size_t>(it - keys.begin())];
}

bool KeyBindings::Bind(BoundControl control, KeyCode key) {
  // A control may be given the key it already has, which stores it again. Spare letters do not
  // count as held: Throttle can take A, and Brake then stops answering to it.
  const auto holder = HolderOf(key);
  if (!Bindable(key) || (holder && *holder != control)) return false;
  Bound().keys[Index(control)] = key;
  DesktopOptions::Store().SetString(StoreKey(Index(control)), platform::KeyName(key));
  return true;
}

void KeyBindings::ResetKeys() {
  Bound().keys = kDefaultKeys;
  platform::SettingsStore& store = DesktopOptions::Store();
  platform::SettingsStore::Batch batch(store);
  // Deleting is enough, because ReadKey takes an absent entry as the default.
  for (std::size_t i = 0; i < kControlCount; ++i) store.DeleteKey(StoreKey(i));
}

// Just a shared flag: Pressed does not consult it, so code that reads the back key has to ask for
// itself.
bool KeyBindings::ChoosingKey() { return Bound().choosing; }

void KeyBindings::SetChoosingKey(bool choosing) { Bound().choosing = choosing; }
