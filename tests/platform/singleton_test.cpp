/*
 * Pins down how a scene singleton's accessor finds its object: null when the scene has none, the
 * first object while it lives, and another one by search once the first is destroyed. Two types
 * cover the two ways of treating a surplus object, one that is only logged and one that is removed
 * later. The second counts its awakes in a static, which keeps its value between tests, so the
 * test using it resets it first.
 */
#include "platform/singleton.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Referee : public SceneSingleton<Referee> {};
class Registry : public SceneSingleton<Registry, SingletonCopies::DestroyLater> {
 protected:
  void Awake() override { ++awakes; }

 public:
  static inline int awakes = 0;
};

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, MissingObjectIsLoggedInDebugBuilds) {
  EXPECT_EQ(Referee::instance(), nullptr);
  const char* message = "Could not locate a Referee object. You have to have exactly one Referee in the scene.";
  EXPECT_EQ(log.Contains(message), Application::isEditor());
}

TEST_F(SingletonTest, SecondObjectIsLoggedAndTheFirstStays) {
  auto* first = GameObject::Create("first")->AddComponent<Referee>();
  GameObject::Create("second")->AddComponent<Referee>();
  EXPECT_TRUE(log.Contains("You can only have one instance of this singleton object in existence."));
  EXPECT_EQ(Referee::instance(), first);
  Destroy(&first->gameObject());
  Step();
  EXPECT_NE(Referee::instance(), first);  // found again by searching the scene
  EXPECT_NE(Referee::instance(), nullptr);
}

TEST_F(SingletonTest, AccessorAwakesAnObjectStillUnderConstruction) {
  // While this scope is open, adding the component does not awake it; the accessor has to do so on
  // its first lookup.
  ConstructionScope scope;
  auto* referee = GameObject::Create("r")->AddComponent<Referee>();
  EXPECT_FALSE(referee->awoken());
  EXPECT_EQ(Referee::instance(), referee);
  EXPECT_TRUE(referee->awoken());
}

TEST_F(SingletonTest, DestroyLaterVariantRemovesCopiesWithoutAwakingThem) {
  Registry::awakes = 0;
  auto* first = GameObject::Create("first")->AddComponent<Registry>();
  GameObject::Create("copy")->AddComponent<Registry>();
  Step();
  EXPECT_EQ(Registry::instance(), first);
  EXPECT_EQ(GameObject::Find("copy"), nullptr);
  // One awake for two objects: the copy was removed without its Awake ever running.
  EXPECT_EQ(Registry::awakes, 1);
}

}  // namespace
