// The object model's life cycle: the order of engine calls, activation, deferred
// destruction, templates and scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Records every engine call it gets, as "name:Call".
class Recorder : public Behaviour {
 public:
  // The list belongs to the caller and is shared by its recorders, so their calls keep their order
  // relative to each other.
  explicit Recorder(std::vector<std::string>& calls) : calls_(calls) {}

  std::function<void()> duringUpdate;  // runs once, inside the next Update

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // The hook is emptied before it runs, so it fires once, and one that it assigned for a later
    // frame would not be wiped.
    if (auto hook = std::exchange(duringUpdate, nullptr)) hook();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { calls_.push_back(name() + ":" + call); }
  std::vector<std::string>& calls_;
};

class LifecycleTest : public EngineTest {
 protected:
  // On an active object AddComponent runs Awake and OnEnable at once, so both are in calls when
  // Make returns.
  GameObject* Make(const std::string& objectName) {
    GameObject* object = GameObject::Create(objectName);
    object->AddComponent<Recorder>(calls);
    return object;
  }
  // Empties the record, so that a check sees only the calls since the last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateAndUpdates) {
  Make("a");
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
  // At 60 Hz the first frame holds no 0.02 s fixed step; the second holds one.
  Step();
  EXPECT_EQ(Take(), (Calls{"a:Start", "a:Update", "a:LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c");
  child->transform().SetParent(&parent->transform());
  Step();
  Take();
  parent->SetActive(false);
  // The parent comes before its child both here and on the way back. The child's own active flag
  // is untouched; it is inactive through its parent alone.
  EXPECT_EQ(Take(), (Calls{"p:OnDisable", "c:OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Step(3);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  // Start is not repeated, since both ran it in their first frame.
  EXPECT_EQ(Take(), (Calls{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenOnlyWhenFirstActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = Make("c");
  EXPECT_EQ(Take(), (Calls{"c:Awake", "c:OnEnable"}));
  // Parented under an inactive object: already awake, now disabled.
  child->transform().SetParent(&parent->transform());
  EXPECT_EQ(Take(), (Calls{"c:OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
  GameObject* late = GameObject::Create("lateParent");
  late->SetActive(false);
  {
    // Holds Awake back until the block ends, which leaves time to attach d to its inactive parent.
    // Without it d would wake inside Make, as c did above.
    ConstructionScope scope;
    GameObject* d = Make("d");
    d->transform().SetParent(&late->transform());
  }
  EXPECT_TRUE(Take().empty());
  late->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"d:Awake", "d:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
  GameObject* a = Make("a");
  auto* recorder = a->GetComponent<Recorder>();
  recorder->SetEnabled(false);
  Step(3);
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  recorder->SetEnabled(true);
  Step();
  // The recorder was switched off before its first frame, so Start is still due and runs ahead of
  // this frame's fixed step.
  EXPECT_EQ(Take(), (Calls{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, BehavioursSwitchedDuringUpdateKeepTheFrameOrder) {
  Recorder* a = Make("a")->GetComponent<Recorder>();
  Recorder* hook = Make("hook")->GetComponent<Recorder>();
  Recorder* c = Make("c")->GetComponent<Recorder>();
  Make("d");
  Step(2);
  // a stands first in the frame order, so when the hook switches it on during Update its turn has
  // already gone by.
  a->SetEnabled(false);
  Take();
  // One already passed this frame waits for the next phase; one ahead is skipped.
  hook->duringUpdate = [&] {
    a->SetEnabled(true);
    c->SetEnabled(false);
  };
  Step();
  // a gets no Update after its OnEnable but joins LateUpdate, in its old place ahead of hook. c is
  // switched off before its turn and gets neither.
  EXPECT_EQ(Take(), (Calls{"hook:FixedUpdate", "c:FixedUpdate", "d:FixedUpdate", "hook:Update", "a:OnEnable",
                          "c:OnDisable", "d:Update", "a:LateUpdate", "hook:LateUpdate", "d:LateUpdate"}));
  // Switching itself off leaves the rest of the phase as it was.
  hook->duringUpdate = [&] { hook->SetEnabled(false); };
  Step();
  // hook drops out of LateUpdate, while d, which comes after it, still gets its Update.
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "hook:FixedUpdate", "d:FixedUpdate", "a:Update", "hook:Update",
                          "hook:OnDisable", "d:Update", "a:LateUpdate", "d:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* a = Make("a");
  GameObject* child = Make("child");
  child->transform().SetParent(&a->transform());
  Step();
  Take();
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle, so it can
  // be tested after the frame.
  Ref<GameObject> ref = a;
  Ref<GameObject> childRef = child;
  Destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // This frame's updates still ran; then children are torn down before parents.
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "child:FixedUpdate", "a:Update", "child:Update", "a:LateUpdate",
                          "child:LateUpdate", "child:OnDisable", "child:OnDestroy", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
  Ref<GameObject> a = Make("a");
  Destroy(a.get(), 0.5f);
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s passes it.
  Advance(0.45);
  EXPECT_TRUE(a);
  Advance(0.1);
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* a = Make("a");
  Step();
  Destroy(a->GetComponent<Recorder>());
  Step();
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(LifecycleTest, TemplateAwakesAfterTheWholeHierarchyIsBuiltAndCarriesPatches) {
  auto wheel = MakeTemplate("Wheel", [this] {
    GameObject* root = Make("root");
    GameObject* child = Make("child");
    child->transform().SetParent(&root->transform());
    // Noted at the end of the builder. It stands before the first Awake in the record, which shows
    // that waking waits for the finished hierarchy.
    calls.push_back("built");
    return root;
  });
  wheel->AfterBuild([](GameObject& root) { root.SetTag("Player"); });
  GameObject* built = Instantiate(*wheel, {1, 2, 3}, Quat::identity());
  EXPECT_EQ(Take(), (Calls{"built", "root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
  EXPECT_EQ(built->tag(), "Player");
  // The child was left at its parent's origin, so its world position is the one given to the root.
  EXPECT_EQ(built->transform().Find("child")->position(), Vec3(1, 2, 3));
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsOnlyDontDestroyOnLoadObjects) {
  SceneManager::Register("One", [this] { Make("one"); });
  SceneManager::Register("Two", [this] { Make("two"); });
  SceneManager::LoadScene("One");
  // LoadScene only asks for the load and the next Step carries it out, so no scene is active yet.
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "");
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "One");
  GameObject* keeper = Make("keeper");
  // Has to be marked before the next Step, which loads Two and destroys what is left of the old
  // scene.
  DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("Two");
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Two");
  EXPECT_EQ(GameObject::Find("one"), nullptr);
  EXPECT_NE(GameObject::Find("two"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
}

TEST_F(LifecycleTest, UnknownSceneLogsAndTheCurrentSceneStays) {
  SceneManager::Register("One", [this] { Make("one"); });
  SceneManager::LoadScene("One");
  Step();
  SceneManager::LoadScene("Nowhere");
  // Gives the request its chance to run; checked before this, the scene would be unchanged in any
  // case.
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "One");
  EXPECT_NE(GameObject::Find("one"), nullptr);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(LifecycleTest, FindsObjectsByNameTagTypeAndChildPath) {
  GameObject* a = Make("a");
  a->SetTag("Coin");
  GameObject* b = Make("b");
  b->SetTag("Coin");
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform().SetParent(&b->transform());
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("a"), a);
  EXPECT_EQ(GameObject::Find("b"), nullptr);  // inactive objects are not found
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Coin"), std::vector<GameObject*>{a});
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  // Wheel carries no Recorder, so the two are those of a and b; true lets in the inactive one.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  // A search from a transform reaches children under an inactive parent, unlike GameObject::Find.
  EXPECT_EQ(b->transform().Find("Wheel"), &wheel->transform());
  EXPECT_EQ(Resources::Load("Prefabs/Missing"), nullptr);
  Resources::Register("Prefabs/Bridge", MakeTemplate("Bridge", [] { return GameObject::Create("Bridge"); }));
  EXPECT_EQ(Resources::Load("Prefabs/Bridge")->name(), "Bridge");
}

}  // namespace
