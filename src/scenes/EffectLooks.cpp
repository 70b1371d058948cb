/*
 * Loads a list of particle looks from JSON and copies them onto the scene's particle systems,
 * matching by the start of the object's name. Order in the file matters: both lookup and styling
 * let the earliest matching entry win. Styling touches only systems that exist when it runs, so it
 * has to come after the objects are built.
 */
#include "scenes/EffectLooks.h"

#include "platform/gameobject.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "scenes/ContentJson.h"
#include "scenes/ObjectsNamed.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int kFormatVersion = 1;
constexpr std::size_t kMaxDepth = 4;  // root > systems > [i] > field

EffectLook ReadLook(ContentObject& entry) {
  EffectLook look;
  look.name = entry.Name("name");
  look.colour = entry.Colour("colour");
  // Must come after the colour is read, since that assignment overwrites the alpha too.
  look.colour.a = entry.Float("alpha", 0, 1);
  look.size = entry.Float("size", 0.01f, 20);
  look.speed = entry.Float("speed", 0, 50);
  look.lifetime = entry.Float("lifetime", 0.05f, 10);
  look.cone = entry.Float("cone", 0, 180);
  look.gravity = entry.Float("gravity", -2, 2);
  look.rate = entry.Float("rate", 0, 500);
  look.duration = entry.Float("duration", 0.05f, 10);
  return look;
}

}  // namespace

void EffectLook::ApplyTo(ParticleSystem& system) const {
  system.startColor = colour;
  system.startSize = size;
  system.startSpeed = speed;
  system.startLifetime = lifetime;
  system.coneAngle = cone;
  system.gravityModifier = gravity;
  system.emissionRate = rate;
  system.duration = duration;
}

ContentLoad<EffectLooks> EffectLooks::Load(const fs::path& file) {
  ContentErrors errors(file.filename().string());
  ContentLoad<EffectLooks> result;
  if (const auto parsed = ReadContentFile(file, kMaxFileBytes, kMaxDepth, errors)) {
    ContentObject root(*parsed, "", errors);
    root.Require(root.Int("version", kFormatVersion, kFormatVersion) == kFormatVersion, "version", "unsupported");
    for (ContentObject& entry : root.List("systems", 1, kMaxLooks)) {
      result.value.looks.push_back(ReadLook(entry));
      entry.Finish();
    }
    root.Finish();
  }
  // One error anywhere discards the looks already read, so callers get either the full list or an
  // empty one with the message.
  if (errors.failed()) result = {EffectLooks{}, errors.message()};
  return result;
}

fs::path EffectLooks::File(const fs::path& contentDir) { return contentDir / "effects" / "race_effects.json"; }

const EffectLook* EffectLooks::Find(std::string_view objectName) const {
  for (const EffectLook& look : looks) {
    // An object name shorter than the look's is compared whole and simply fails to match. A look
    // named "Smoke" matches "SmokeRing" but not "BigSmoke".
    if (objectName.substr(0, look.name.size()) == look.name) return &look;
  }
  return nullptr;
}

void EffectLooks::Apply() const {
  for (const EffectLook& look : looks) {
    ApplyToObjectsNamed(look.name, NameMatch::Start, [&](GameObject& object) {
      // Find returns a pointer into the same vector this loop walks by reference, so comparing
      // addresses tells whether this very entry is the winner. With "Coin" listed before
      // "CoinBig", an object "CoinBig1" is styled by "Coin" alone.
      if (Find(object.name()) != &look) return;  // an earlier look starts the name too, and wins
      for (ParticleSystem* system : object.GetComponents<ParticleSystem>()) look.ApplyTo(*system);
    });
  }
}

void StyleRaceEffects(const fs::path& contentDir) {
  const auto looks = EffectLooks::Load(EffectLooks::File(contentDir));
  // A file that fails to load is logged and the systems keep the look they were built with.
  if (!looks.ok()) return Debug::LogError("race effects: " + looks.error);
  looks.value.Apply();
}
