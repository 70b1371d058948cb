// The stored sound switches, heard: the real garage and a real race with the bot, played
// through OpenAL Soft's wave driver (a real output device with no sound card, which
// writes the mix to a WAV file). With the effects switch stored off no UI sound and no
// race sound (engine, effects, HUD, pause menu) is in the recording from the first
// frame; with the music stored at 0 no music either. With both on the same run is
// heard, so a silent recording means the switches work, not a deaf test. OpenAL Soft
// reads its configuration once per process, so each run is a fresh child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "controls/DriveBot.h"
#include "platform/audio_device.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "race/Database.h"
#include "scenes/DriveBotSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/SoundBank.h"
#include "support/ScratchFolder.h"
#include "support/SignalAnalysis.h"
#include "support/WaveRecording.h"

using namespace platform;
namespace fs = std::filesystem;
using wave_recording::Peak;
using wave_recording::RunRealTime;

namespace {

enum ChildResult { kChildOk = 0, kChildNoDevice = 3, kChildNoScene = 4 };

struct Switches {
  float music;  // "SoundVolume"
  int effects;  // "SFXVolume"
};

class SoundSwitchTest : public ::testing::Test {
 protected:
  // The garage with a few presses, then World1 with the bot driving and a pause, all
  // recorded; the recording's loudest sample.
  float Recorded(Switches stored, const char* label) {
    const fs::path out = dir_ / (std::string(label) + ".wav");
    const fs::path config = dir_ / (std::string(label) + ".conf");
    std::ofstream(config) << "[general]\ndrivers=wave\nfrequency=22050\nchannels=mono\nsample-type=int16\n[wave]\nfile="
                          << out.string() << "\n";
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("ALSOFT_CONF", config.c_str(), 1);
      int code;
      {
        EngineConfig engineConfig;
        engineConfig.dataDir = (dir_ / label).string();
        fs::create_directories(engineConfig.dataDir);
        Engine engine(engineConfig);
        code = Play(engine, stored);
      }  // closing the device finishes the WAV file
      ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_NE(code, kChildNoDevice) << "OpenAL Soft's wave driver did not open";
    EXPECT_EQ(code, kChildOk);
    return Peak(out);
  }

  static int Play(Engine& engine, Switches stored) {
    if (StartSound(engine, false) != SoundBackend::OpenAL) return kChildNoDevice;
    SoundBank::Shared().value.Synthesise();
    RegisterGameScenes();
    PlayerPrefs::SetFloat("SoundVolume", stored.music);
    PlayerPrefs::SetInt("SFXVolume", stored.effects);
    PlayerPrefs::SetInt("Car", 0);
    SceneManager::LoadScene("Garage");
    RunRealTime(engine, 0.8);
    if (SceneManager::GetActiveSceneName() != "Garage") return kChildNoScene;
    for (const char* control : {"OptionsButton", "CreditsButton", "CreditsCloseButton", "OptionCloseButton"}) {
      UIManager::instance().TapControl(control);
      RunRealTime(engine, 0.3);
    }
    Database::racemode = GarageManager::RaceMode::Single;
    SceneManager::LoadScene("World1");
    DriveBotSetup::Add(DriveBot::Mode::Smart);
    RunRealTime(engine, 5);
    UIManager::instance().TapControl("PauseButton");
    RunRealTime(engine, 0.5);
    return SceneManager::GetActiveSceneName() == "World1" ? kChildOk : kChildNoScene;
  }

  ScratchFolder dir_{"sound-switch"};
};

TEST_F(SoundSwitchTest, StoredOffIsSilentFromTheFirstFrameAndOnIsHeard) {
  constexpr float kSilent = 1.0f / 32768;  // not one step of a 16-bit sample
  EXPECT_LE(Recorded({0, 0}, "off"), kSilent) << "music and effects stored off, yet something sounded";
  const float on = Recorded({Database::musicVolume, 1}, "on");
  EXPECT_GT(on, 0.01f) << "with everything on the recording should not be silent";
  const float effectsOnly = Recorded({0, 1}, "effects");
  EXPECT_GT(effectsOnly, 0.01f) << "the effects on their own are heard";
  const float musicOnly = Recorded({Database::musicVolume, 0}, "music");
  EXPECT_GT(musicOnly, 0.01f) << "the garage music on its own is heard";
}

}  // namespace
