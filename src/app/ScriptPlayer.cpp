/*
 * Carries out a script's actions against the running game. Validate is meant to run once the scene
 * is loaded, and RunDue before each frame. RunDue moves `next_` forward through the time-sorted
 * actions and hands each due one to Run, so an action runs once. A null script makes both do
 * nothing.
 */
#include "app/ScriptPlayer.h"

#include "app/RaceModeChoice.h"
#include "app/SceneListing.h"
#include "platform/gui_manager.h"
#include "platform/log.h"
#include "platform/report.h"
#include "platform/scene.h"
#include "platform/time.h"

std::string ScriptPlayer::Validate() const {
  if (!script_) return {};
  const auto& reports = platform::Engine::Current().Get<platform::Reports>();
  // Stops at the first problem, in time order.
  for (const ScriptAction& action : script_->actions()) {
    std::string problem;
    switch (action.kind) {
      case ScriptAction::Kind::Hold:
      case ScriptAction::Kind::Release:
        if (!SceneHasControl(action.name)) problem = "unknown control \"" + action.name + "\"";
        break;
      case ScriptAction::Kind::Load:
        if (!platform::SceneManager::Exists(action.name)) problem = "unknown scene \"" + action.name + "\"";
        break;
      case ScriptAction::Kind::Report:
        if (!reports.Knows(action.name)) problem = "unknown value \"" + action.name + "\"";
        break;
      case ScriptAction::Kind::Tap:
      // A named tap may aim at a control of a later scene, so it is not checked; key and mode
      // names were already checked when the script was loaded.
      case ScriptAction::Kind::Key:
      case ScriptAction::Kind::Mode:
        break;
    }
    if (!problem.empty()) return script_->path() + ": " + action.where + ": " + problem;
  }
  return {};
}

void ScriptPlayer::RunDue(double clockSeconds) {
  // A key pressed in one call is let go at the start of the next, which keeps it down for one
  // frame. Releasing before the due actions lets the same key be pressed again in this call.
  for (platform::KeyCode key : keysToRelease_) input_.ReleaseKey(key);
  keysToRelease_.clear();
  if (!script_) return;
  // Every action whose time has passed runs now: if the clock steps from 0.98 to 1.02, actions at
  // 0.99 and 1.0 both run in this call.
  const auto& actions = script_->actions();
  while (next_ < actions.size() && actions[next_].atSeconds <= clockSeconds) Run(actions[next_++]);
}

void ScriptPlayer::Run(const ScriptAction& action) {
  auto& gui = platform::Engine::Current().Get<platform::UIManager>();
  switch (action.kind) {
    case ScriptAction::Kind::Hold:
      // A control that cannot be pressed costs a warning, not the run.
      if (!gui.PressControl(action.name)) platform::Debug::LogWarning("script: no control \"" + action.name + "\" to hold");
      break;
    case ScriptAction::Kind::Release:
      if (!gui.ReleaseControl(action.name)) {
        platform::Debug::LogWarning("script: no control \"" + action.name + "\" to release");
      }
      break;
    case ScriptAction::Kind::Tap:
      if (action.name.empty()) {
        gui.TapScreenPoint(action.point);
      } else if (!gui.TapControl(action.name)) {
        platform::Debug::LogWarning("script: no control \"" + action.name + "\" to tap");
      }
      break;
    case ScriptAction::Kind::Key:
      input_.PressKey(action.key);
      keysToRelease_.push_back(action.key);
      break;
    case ScriptAction::Kind::Mode:
      ChooseRaceMode(action.name);
      break;
    case ScriptAction::Kind::Load:
      platform::SceneManager::LoadScene(action.name);
      break;
    case ScriptAction::Kind::Report:
      // Records the clock's time at the reading, which can be later than the action's own "at".
      reports_.push_back({{"at", platform::Time::clock().unscaledTime},
                          {"name", action.name},
                          {"value", platform::Engine::Current().Get<platform::Reports>().Read(action.name)}});
      break;
  }
}
