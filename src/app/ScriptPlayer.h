// Plays a run script's actions when their time comes: GUI controls are held and
// released through the GUI manager exactly as a finger would, keys through the input
// source, and reports are collected for the run's result.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunScript.h"
#include "platform/input.h"

class ScriptPlayer {
 public:
  ScriptPlayer(const RunScript* script, platform::ManualInput& input) : script_(script), input_(input) {}

  // Checks the names the actions use against the scene that is about to run.
  // Empty when everything is known, else the message naming the place in the file.
  std::string Validate() const;
  // Runs every action due at `clockSeconds`; call once before each frame.
  void RunDue(double clockSeconds);
  const nlohmann::json& reports() const { return reports_; }

 private:
  void Run(const ScriptAction& action);

  const RunScript* script_;
  platform::ManualInput& input_;
  std::size_t next_ = 0;
  std::vector<platform::KeyCode> keysToRelease_;
  nlohmann::json reports_ = nlohmann::json::array();
};
