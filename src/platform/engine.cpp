/*
 * Drives the game frame by frame and takes objects from creation through awakening, start and
 * updates to destruction. Components on active objects wake at once, or when the outermost
 * construction scope closes; enabled behaviours then wait in a start queue and join the running
 * list once started. Requested destruction happens at the end of the frame, before the lists are
 * compacted and a pending scene is built. Behaviours hold numbered slots that stay fixed until
 * compaction, which keeps the running list sorted while callbacks change it.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/log.h"
#include "platform/scheduler.h"
#include "platform/scene_registry.h"

namespace platform {
namespace {

// Each engine saves the previous value and its destructor puts it back, so nested engines must end
// in reverse order.
Engine* g_current = nullptr;

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      dataDir_(config_.dataDir),
      random_(config_.seed),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight),
      previous_(g_current),
      scheduler_(std::make_unique<Scheduler>(clock_)),
      scenes_(std::make_unique<SceneRegistry>()) {
  clock_.fixedDeltaTime = config_.fixedDeltaTime;
  clock_.maximumDeltaTime = config_.maximumDeltaTime;
  g_current = this;
}

Engine::~Engine() {
  // Objects go while the scheduler and services still exist, since Unregister calls the scheduler
  // and OnDestroy handlers may use either.
  DestroyAllObjects(true);
  scheduler_.reset();
  // Services go in reverse order of creation: later ones may use earlier ones.
  while (!services_.empty()) services_.pop_back();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fputs("platform: no engine is running\n", stderr);
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Frame(double realDeltaSeconds) {
  const float realDelta = static_cast<float>(std::max(0.0, realDeltaSeconds));
  ++clock_.frameCount;
  clock_.unscaledDeltaTime = realDelta;
  clock_.unscaledTime += realDelta;
  // The cap applies before the time scale: a 0.5 s frame with a cap of 1/3 and a scale of 2
  // advances game time by about 0.67 s.
  clock_.deltaTime = std::min(realDelta, clock_.maximumDeltaTime) * clock_.timeScale;
  clock_.time += clock_.deltaTime;

  input_.Advance(inputSource_, realDelta);
  // Loops by index because a hook may create a service through Get, which can reallocate the
  // vector.
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnInput();
  RunFixedSteps();
  RunStarts();
  RunBehaviours(&Behaviour::Update);
  scheduler_->RunDue();
  RunBehaviours(&Behaviour::LateUpdate);
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnLateUpdate();
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnRender();
  EndOfFrame();
}

void Engine::RunFrames(int count, double realDeltaSeconds) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame(realDeltaSeconds);
}

void Engine::RunFor(double gameSeconds, double realDeltaSeconds) {
  const double end = clock_.time + gameSeconds;
  while (clock_.time < end && !quitRequested_) {
    const double before = clock_.time;
    Frame(realDeltaSeconds);
    if (clock_.time == before && clock_.timeScale == 0) break;  // paused: game time cannot pass
  }
}

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Engine::SetApplicationPaused(bool paused) {
  applicationPaused_ = paused;
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->awoken() && b->gameObject().activeInHierarchy()) b->OnApplicationPause(paused);
  }
  for (auto& service : services_) service->OnApplicationPause(paused);
}

void Engine::RunFixedSteps() {
  // With steps of 0.02 and game time going from 0 to 0.05, two steps run and 0.01 is left for a
  // later frame. The small tolerance keeps rounding from putting off a step that is due exactly
  // now.
  while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9) {
    clock_.fixedTime += clock_.fixedDeltaTime;
    RunStarts();
    clock_.inFixedStep = true;
    RunBehaviours(&Behaviour::FixedUpdate);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnFixedStep(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
  }
}

void Engine::RunStarts() {
  while (!startQueue_.empty()) {
    // Takes the batch out first, because a Start may queue more behaviours; the outer loop goes on
    // until none are left.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Ref<Behaviour>& ref : queue) {
      Behaviour* b = ref.get();
      if (!b) continue;
      // Cleared even when the start is skipped below, so that a later activation can queue the
      // behaviour again.
      b->startQueued_ = false;
      if (b->started_ || b->destroyed() || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      // Joins the running list before Start, so that a Start that deactivates its own object can
      // still take it out again.
      SetUpdating(*b, true);
      b->Start();
    }
  }
}

void Engine::RunBehaviours(void (Behaviour::*phase)()) {
  // Behaviours added during the loop wait for the next frame. One that starts or stops
  // updating during the loop moves `nextRunning_` along with the list.
  const std::size_t firstAdded = behaviours_.size();
  for (nextRunning_ = 0; nextRunning_ < running_.size();) {
    Behaviour* b = running_[nextRunning_++];
    // The list is in slot order, so the first newcomer means that all the rest are newcomers too.
    if (b->slot_ >= firstAdded) break;
    (b->*phase)();
  }
  nextRunning_ = 0;
}

void Engine::SetUpdating(Behaviour& behaviour, bool updating) {
  if (behaviour.updating_ == updating) return;
  behaviour.updating_ = updating;
  const std::size_t slot = behaviour.slot_;
  // A behaviour whose slot was already given up changes only its flag and cannot get back into the
  // running list.
  if (slot >= behaviours_.size() || behaviours_[slot] != &behaviour) return;
  if (updating) AddRunning(behaviour);
  else RemoveRunning(behaviour);
}

// The running list keeps the behaviours' creation order, so the frame calls them in it.
std::vector<Behaviour*>::iterator Engine::RunningPlace(const Behaviour& behaviour) {
  return std::lower_bound(running_.begin(), running_.end(), behaviour.slot_,
                          [](const Behaviour* listed, std::size_t slot) { return listed->slot_ < slot; });
}

void Engine::AddRunning(Behaviour& behaviour) {
  const auto place = RunningPlace(behaviour);
  // An insertion before the cursor shifts the entries not yet called. With the cursor at 3 and an
  // insertion at 1, the next behaviour moves to 4; without the correction the one just called
  // would run twice.
  if (static_cast<std::size_t>(place - running_.begin()) < nextRunning_) ++nextRunning_;
  running_.insert(place, &behaviour);
}

void Engine::RemoveRunning(Behaviour& behaviour) {
  const auto place = RunningPlace(behaviour);
  if (place == running_.end() || *place != &behaviour) return;
  // A behaviour that removes itself sits just before the cursor, so the cursor steps back;
  // otherwise its successor would be skipped.
  if (static_cast<std::size_t>(place - running_.begin()) < nextRunning_) --nextRunning_;
  running_.erase(place);
}

GameObject* Engine::CreateObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  objectList_.push_back(objects_.back().get());
  return objects_.back().get();
}

void Engine::OnComponentAdded(Component& component) {
  if (component.IsBehaviour()) {
    auto& b = static_cast<Behaviour&>(component);
    // The slot is the index in the list, so slots grow in creation order.
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
    ++liveBehaviours_;
  }
  if (constructing()) awakeQueue_.emplace_back(&component);
  else if (component.gameObject().activeInHierarchy()) Activate(component);
}

void Engine::Activate(Component& component) {
  // Inside a construction scope, not-yet-awoken components wait for the scope's end.
  if (component.awoken_ || !constructing()) AwakeAndEnable(component);
}

// The component stays in the awake queue, but EndConstruction passes over it because it is already
// awoken.
void Engine::AwakeEarly(Component& component) {
  if (!component.awoken_ && component.gameObject().activeInHierarchy()) AwakeAndEnable(component);
}

void Engine::AwakeAndEnable(Component& component) {
  if (component.destroyed()) return;
  if (!component.awoken_) {
    // Set before any callback runs, so that an activation from inside Awake cannot wake the
    // component a second time.
    component.awoken_ = true;
    if (!component.BeforeAwake()) return;
    component.Awake();
    // Awake may destroy or deactivate its own object; enabling is then left to a later activation,
    // if one comes.
    if (component.destroyed() || !component.gameObject().activeInHierarchy()) return;
  }
  component.OnActivated();
  if (!component.IsBehaviour()) return;
  auto& b = static_cast<Behaviour&>(component);
  if (!b.enabled_) return;
  // A behaviour that has started before resumes updating at once; a new one waits until RunStarts
  // has picked it up.
  SetUpdating(b, b.started_);
  b.OnEnable();
  QueueStart(b);
}

void Engine::Deactivate(Component& component) {
  if (!component.awoken_) return;
  if (component.IsBehaviour()) {
    auto& b = static_cast<Behaviour&>(component);
    // Coroutines end with deactivation, while delayed calls are not cancelled here but only in
    // Unregister.
    scheduler_->StopCoroutines(b);
    SetUpdating(b, false);
    if (b.enabled_) b.OnDisable();
  }
  component.OnDeactivated();
}

void Engine::QueueStart(Behaviour& behaviour) {
  if (behaviour.started_ || behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  startQueue_.emplace_back(&behaviour);
}

void Engine::EndConstruction() {
  // Inner scopes only lower the depth. It is 0 while the queue drains, so components added by an
  // Awake outside a new scope wake immediately.
  if (--constructionDepth_ > 0) return;
  // Components awoken here may build more objects; those join the queue.
  for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
    Component* c = awakeQueue_[i].get();
    if (c && !c->awoken() && c->gameObject().activeInHierarchy()) AwakeAndEnable(*c);
  }
  awakeQueue_.clear();
}

void Engine::RequestDestroy(Object& target, float delaySeconds) {
  // The due time is in game time, so the delay stands still while the time scale is 0. A zero or
  // negative delay means the end of this frame.
  if (delaySeconds > 0) delayedDestroys_.push_back({clock_.time + delaySeconds, &target});
  else destroyQueue_.emplace_back(&target);
}

void Engine::KeepOnLoad(GameObject& object) { object.keepOnLoad_ = true; }

void Engine::EndOfFrame() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->at <= clock_.time) {
      destroyQueue_.push_back(it->target);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy handlers may destroy more; those go in the same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = destroyQueue_[i].get();
    if (auto* object = dynamic_cast<GameObject*>(target)) DestroyNow(*object);
    else if (auto* component = dynamic_cast<Component*>(target)) DestroyComponentNow(*component);
  }
  destroyQueue_.clear();
  CompactLists();
  LoadPendingScene();
}

void Engine::LoadPendingScene() {
  const std::string next = scenes_->TakePending();
  if (next.empty()) return;
  DestroyAllObjects(false);
  // Set before the scene is built, so code that runs during construction already sees the new
  // name.
  scenes_->SetActiveName(next);
  ConstructionScope scope;
  (*scenes_->Find(next))();
}

void Engine::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  // Marked first, so a destroy that comes back to this object from a callback returns at once.
  object.destroyed_ = true;
  // Children first, so each component's OnDestroy still sees its parents alive.
  for (Transform* child : std::vector<Transform*>(object.transform().children())) {
    // The child detaches itself from this transform at the end of its own destruction, which is
    // why the loop walks a copy of the list.
    DestroyNow(child->gameObject());
  }
  for (auto& component : object.components_) {
    if (object.activeInHierarchy_) Deactivate(*component);
    // A component that never woke gets no OnDestroy.
    if (component->awoken_ && !component->destroyed_) component->OnDestroy();
    component->destroyed_ = true;
    Unregister(*component);
  }
  object.activeInHierarchy_ = false;
  object.transform().SetParent(nullptr, true);
  // The object only leaves the hierarchy here; its memory is freed in CompactLists, so pointers
  // held by loops in progress stay valid.
  needsCompaction_ = true;
}

void Engine::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  if (component.gameObject().activeInHierarchy()) Deactivate(component);
  if (component.awoken_) component.OnDestroy();
  component.destroyed_ = true;
  Unregister(component);
  auto& list = component.gameObject().components_;
  // Frees the component, so the reference is dead afterwards. Unregister has to come first,
  // because the behaviour lists hold plain pointers.
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Engine::Unregister(Component& component) {
  if (!component.IsBehaviour()) return;
  auto& b = static_cast<Behaviour&>(component);
  scheduler_->CancelInvoke(b, {});
  scheduler_->StopCoroutines(b);
  if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
    RemoveRunning(b);
    // Nulled rather than erased: erasing would shift the later slots and break the running list's
    // binary search in the middle of a phase.
    behaviours_[b.slot_] = nullptr;
    --liveBehaviours_;
    needsCompaction_ = true;
  }
}

void Engine::CompactLists() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  std::erase(behaviours_, nullptr);
  // Renumbering keeps the relative order, so the running list stays sorted without being touched.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  objectList_.clear();
  for (auto& o : objects_) objectList_.push_back(o.get());
}

void Engine::DestroyAllObjects(bool includingKept) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    // Only roots are considered, since children go with their parent; a child's own keep flag
    // therefore does not save it.
    if (object.transform().parent() || object.destroyed_) continue;
    if (includingKept || !object.keepOnLoad_) DestroyNow(object);
  }
  delayedDestroys_.clear();
  destroyQueue_.clear();
  CompactLists();
}

}  // namespace platform
