// Finding the objects that content dresses by name: the whole name or its start, across
// the whole scene (inactive objects too), never the objects the dressing itself makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gameobject.h"
#include "scenes/ObjectsNamed.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class ObjectsNamedTest : public EngineTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Coin1PS0", "Coin10PS0", "Coin1PS", "Coin", "Spray"}) GameObject::Create(name);
    GameObject::Find("Coin")->SetActive(false);
  }
  static std::vector<std::string> Visited(std::string_view name, NameMatch match) {
    std::vector<std::string> visited;
    const int matched = ApplyToObjectsNamed(name, match, [&](GameObject& o) { visited.push_back(o.name()); });
    EXPECT_EQ(matched, static_cast<int>(visited.size())) << name;
    return visited;
  }
};

TEST_F(ObjectsNamedTest, VisitsEveryMatchingObjectInTheOrderItWasMade) {
  struct Case {
    std::string_view name;
    NameMatch match;
    std::vector<std::string> visited;
  };
  const Case cases[] = {
      {"Coin1PS", NameMatch::Whole, {"Coin1PS"}},
      {"Coin1PS", NameMatch::Start, {"Coin1PS0", "Coin1PS"}},
      {"Coin", NameMatch::Whole, {"Coin"}},  // inactive, still dressed
      {"Coin", NameMatch::Start, {"Coin1PS0", "Coin10PS0", "Coin1PS", "Coin"}},
      {"Spray", NameMatch::Start, {"Spray"}},
      {"spray", NameMatch::Whole, {}},
      {"Coin1PS00", NameMatch::Start, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Visited(c.name, c.match), c.visited) << c.name;
}

TEST_F(ObjectsNamedTest, ObjectsMadeWhileApplyingAreNotVisited) {
  // A dressing that makes a child of the same name must not dress its own child.
  const int matched = ApplyToObjectsNamed("Spray", NameMatch::Start, [](GameObject& o) {
    GameObject::Create("SprayChild")->transform().SetParent(&o.transform(), false);
  });
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(ApplyToObjectsNamed("SprayChild", NameMatch::Whole, [](GameObject&) {}), 1);
}

}  // namespace
