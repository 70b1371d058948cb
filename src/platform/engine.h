// The engine: owner of every game object, the clock, the input state and the
// services (physics, tweens, GUI, audio, rendering), and the one place where the
// order of a frame is written down.
//
// One frame, in this order:
//   1. input: the input source is polled; services' OnInput (GUI pointer dispatch)
//   2. fixed steps due (none while the time scale is 0), each: Start of behaviours not
//      yet started, FixedUpdate of every behaviour, services' OnFixedStep (physics step,
//      then trigger and collision dispatch)
//   3. Start of behaviours not yet started, then Update
//   4. delayed calls (Invoke) and coroutines that are due
//   5. LateUpdate
//   6. services' OnLateUpdate (tweens)
//   7. services' OnRender (drawing, sound)
//   8. end of frame: due delayed destroys, deferred destroys, then a pending scene load
//
// There is one running engine at a time (`Engine::Current()`); the static facades
// (Time, Input, Random, SceneManager, ...) read it. Tests create one per test.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/gameobject.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/time.h"

namespace platform {

struct EngineConfig {
  float fixedDeltaTime = 0.02f;         // seconds of game time per fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // game time one frame may advance at most
  std::uint32_t seed = 1;               // random generator seed
  std::string dataDir;                  // the persistent data folder; empty: a default
  std::string optionsDir;               // the desktop options' folder; empty: the data folder
  int screenWidth = 1280;
  int screenHeight = 720;
  bool headless = true;                 // no window, no GL, no sound device
};

// A part of the engine with hooks into the frame; see the frame order above.
// Services are created on first use with `Engine::Get<T>()` and called in that order.
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  virtual void OnLateUpdate() {}
  virtual void OnRender() {}
  // Called when the app goes to the background (true) or comes back.
  virtual void OnApplicationPause(bool /*paused*/) {}
};

class Scheduler;
class SceneRegistry;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame that took `realDeltaSeconds` of real time.
  void Frame(double realDeltaSeconds);
  void RunFrames(int count, double realDeltaSeconds = 1.0 / 60.0);
  // Runs frames until `gameSeconds` of game time have passed (or the app quits).
  void RunFor(double gameSeconds, double realDeltaSeconds = 1.0 / 60.0);

  const EngineConfig& config() const { return config_; }
  const std::string& dataDir() const { return dataDir_; }
  const std::string& optionsDir() const { return config_.optionsDir.empty() ? dataDir_ : config_.optionsDir; }
  Clock& clock() { return clock_; }
  RandomGenerator& random() { return random_; }
  const InputFrame& input() const { return input_; }
  void SetInputSource(InputSource* source) { inputSource_ = source; }
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // The app went to the background (true) or came back: OnApplicationPause everywhere.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  template <class T>
  T& Get() {
    const std::type_index key(typeid(T));
    if (auto it = serviceIndex_.find(key); it != serviceIndex_.end()) return static_cast<T&>(*it->second);
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    serviceIndex_.emplace(key, service.get());
    services_.push_back(std::move(service));
    return ref;
  }
  template <class T>
  T* Find() const {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Every live game object, in creation order.
  const std::vector<GameObject*>& objects() const { return objectList_; }
  std::size_t behaviourCount() const { return liveBehaviours_; }
  Scheduler& scheduler() { return *scheduler_; }
  SceneRegistry& scenes() { return *scenes_; }

  // Object model plumbing used by GameObject, Behaviour and scene.h.
  GameObject* CreateObject(std::string name);
  void OnComponentAdded(Component& component);
  void Activate(Component& component);
  // Runs a component's creation step now, even inside a construction scope.
  void AwakeEarly(Component& component);
  void Deactivate(Component& component);
  void QueueStart(Behaviour& behaviour);
  // The frame loop visits only the behaviours that update, from a list of their own.
  void SetUpdating(Behaviour& behaviour, bool updating);
  void RequestDestroy(Object& target, float delaySeconds);
  void KeepOnLoad(GameObject& object);
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }
  void DestroyAllObjects(bool includingKept);
  // Builds a requested scene now instead of at the end of the frame (start-up).
  void LoadPendingScene();

 private:
  void AwakeAndEnable(Component& component);
  void RunFixedSteps();
  void RunStarts();
  void RunBehaviours(void (Behaviour::*phase)());
  std::vector<Behaviour*>::iterator RunningPlace(const Behaviour& behaviour);
  void AddRunning(Behaviour& behaviour);
  void RemoveRunning(Behaviour& behaviour);
  void EndOfFrame();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Unregister(Component& component);
  void CompactLists();

  EngineConfig config_;
  std::string dataDir_;
  Clock clock_;
  RandomGenerator random_;
  InputFrame input_;
  InputSource* inputSource_ = nullptr;
  int screenWidth_;
  int screenHeight_;
  bool applicationPaused_ = false;
  bool quitRequested_ = false;
  Engine* previous_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> objectList_;
  std::vector<Behaviour*> behaviours_;  // slots of destroyed ones are null until compaction
  std::vector<Behaviour*> running_;     // the updating ones, in slot order
  std::size_t nextRunning_ = 0;         // where the phase in progress goes on in `running_`
  std::size_t liveBehaviours_ = 0;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Component>> awakeQueue_;  // created inside a construction scope
  int constructionDepth_ = 0;
  struct PendingDestroy {
    double at;
    Ref<Object> target;
  };
  std::vector<PendingDestroy> delayedDestroys_;
  std::vector<Ref<Object>> destroyQueue_;
  bool needsCompaction_ = false;

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneRegistry> scenes_;
  std::vector<std::unique_ptr<EngineService>> services_;
  std::unordered_map<std::type_index, EngineService*> serviceIndex_;
};

}  // namespace platform
