// The opponent bar: two sliders whose knobs show who leads, rock in opposite
// directions once a second, and the opponent's shows its crashed look when its run ends.
#include "platform/gui.h"
#include "race/GameManager.h"

using namespace platform;

namespace {

constexpr float kKnobRock = 10;  // degrees either way
constexpr float kPlayerKnobDepth = -2, kEnemyKnobDepth = -1;

// The knob keeps the x its slider gives it and sits on the bar at its depth.
void Pin(GameObject* knob, float depth) {
  if (!knob) return;
  Transform& t = knob->transform();
  t.SetLocalPosition({t.localPosition().x, 0, depth});
}

GameObject* KnobOf(const Ref<UISlider>& slider) {
  UISliderKnob* knob = slider ? slider->GetKnob() : nullptr;
  return knob ? &knob->gameObject() : nullptr;
}

}  // namespace

void GameManager::PinKnobs() {
  Pin(knobPlayer.get(), kPlayerKnobDepth);
  Pin(knobEnemy.get(), kEnemyKnobDepth);
}

void GameManager::AnimateKnob() {
  if (!knobPlayer && !knobEnemy) {
    knobPlayer = KnobOf(distanceBarPlayer);
    knobEnemy = KnobOf(distanceBarEnemy);
  }
  if (knobPlayer) {
    knobPlayer->transform().SetLocalPosition({0, 0, kPlayerKnobDepth});
    knobPlayer->transform().SetLocalEulerAngles({0, 0, kKnobRock});
  }
  if (knobEnemy) {
    knobEnemy->transform().SetLocalPosition({0, 0, kEnemyKnobDepth});
    knobEnemy->transform().SetLocalEulerAngles({0, 0, -kKnobRock});
    if (auto* button = knobEnemy->GetComponent<UISliderKnob>()) button->hitBoxEnabled = false;
  }
  InvokeRepeating(kRotateKnob, 1, 1);
}

void GameManager::RotateKnob() {
  if (!knobPlayer) return;
  const auto turnTo = [](Transform& knob, float z) {
    const Vec3 euler = knob.localEulerAngles();
    knob.SetLocalEulerAngles({euler.x, euler.y, z});
  };
  const float angle = -knobPlayer->transform().localEulerAngles().z;
  turnTo(knobPlayer->transform(), angle);
  if (knobEnemy) turnTo(knobEnemy->transform(), -angle);
}

void GameManager::KnobDead() {
  if (auto* button = knobEnemy ? knobEnemy->GetComponent<UISliderKnob>() : nullptr) {
    button->SetControlState(UIButton::CONTROL_STATE::ACTIVE);
  }
  if (racemode == GarageManager::RaceMode::Multiplayer && versusBot) OnBotKilled();
}
