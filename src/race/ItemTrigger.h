// The player vehicle's pick-up sensor (on the chassis): coins by the value marker in
// their name, diamonds, fuel cans, stopper zones, water splashes, the finish line and
// explosive drums, all reported to the race controller. Once the run is over it
// switches itself off at its next contact; in the garage it does nothing.
#pragma once

#include <string_view>

#include "platform/physics.h"
#include "platform/scene.h"

class GameManager;
class Motorcycle_Controller;

class ItemTrigger : public platform::Behaviour {
 public:
  static constexpr std::string_view kWaterSplashName = "WaterSplash";  // the scene's splash effect
  static constexpr float kDrumBlastRadius = 8;     // metres around the drum that get pushed
  static constexpr float kDrumBlastForce = 4000;   // explosion force, newtons
  static constexpr float kDrumBlastLift = 3;       // upwards modifier, metres

  platform::Ref<Motorcycle_Controller> mc;         // the race's vehicle; none in the garage
  platform::Ref<platform::GameObject> waterSplash;  // splash effect; found by name when not set

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  // Coin value by the name marker: 1, 5, 10, or 0 for a coin without one.
  static int CoinValue(std::string_view coinName);

 protected:
  void Start() override;

 private:
  GameManager* ActiveRace();
  void CollectCoin(GameManager& gm, platform::GameObject& coin);
  void CollectDiamond(GameManager& gm, platform::GameObject& diamond);
  void CollectFuel(GameManager& gm, platform::GameObject& can);
  void Splash(const platform::Collider& water);
  void Explode(GameManager& gm, const platform::GameObject& drum);
};
