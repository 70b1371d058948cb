// A race fixture that builds a world scene ("World1".. "World5") with a vehicle slot (0 unless told).
#pragma once

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/settings.h"
#include "race/GameManager.h"
#include "race/race_test_scene.h"
#include "scenes/WorldScene.h"

class WorldRaceTest : public race_test::RaceTest {
 protected:
  void Load(int level, int slot = 0) {
    platform::PlayerPrefs::SetInt("Car", slot);
    RegisterWorldScenes();
    platform::SceneManager::LoadScene(WorldSceneName(level));
    engine.LoadPendingScene();
    gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
  }
};
