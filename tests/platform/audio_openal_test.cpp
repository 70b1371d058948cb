// The OpenAL Soft backend, heard through OpenAL Soft's own drivers: the wave driver
// writes the real mix to a WAV file, which the test measures. OpenAL Soft reads its
// configuration once per process, so every case runs in a fresh child process (the
// test process itself never touches OpenAL).
#include "platform/audio_device.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_synth.h"
#include "platform/engine.h"
#include "platform/gameobject.h"
#include "platform/log.h"
#include "scenes/SoundBank.h"
#include "support/ScratchFolder.h"
#include "support/SignalAnalysis.h"
#include "support/WaveRecording.h"

using namespace platform;
namespace fs = std::filesystem;
namespace sa = signal_analysis;
using wave_recording::ReadWave;
using wave_recording::RunRealTime;
using wave_recording::WaveFile;

namespace {

// Exit codes of a child, so the test can say what went wrong there.
enum ChildResult {
  kChildOk = 0,
  kChildNoDevice = 3,
  kChildWrongBackend = 4,
  kChildNoLogLine = 5,
  kChildNoSounds = 6,
  kChildSamplesKept = 7,
  kChildUnplayedReleased = 8,
};

class OpenAlBackendTest : public ::testing::Test {
 protected:
  // Runs `body` in a child process whose OpenAL Soft reads `config`; its exit code.
  int InChild(const std::string& config, const std::function<int(Engine&)>& body) {
    const fs::path file = dir_ / "alsoft.conf";
    std::ofstream(file) << config;
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("ALSOFT_CONF", file.c_str(), 1);
      int code;
      {
        EngineConfig engineConfig;
        engineConfig.dataDir = (dir_ / "data").string();
        Engine engine(engineConfig);
        code = body(engine);
      }  // the engine closes the device, which finishes the WAV file
      // Straight out: the child must not run the test framework's exit handlers.
      ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // OpenAL Soft writing its mix, mono 16-bit at 44.1 kHz, to `out`.
  static std::string WaveDriverConfig(const fs::path& out) {
    return "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\n[wave]\nfile=" + out.string() + "\n";
  }

  // In the child: the OpenAL backend with the shared sound bank synthesised, or why not.
  static ChildResult StartWithSounds(Engine& engine) {
    if (StartSound(engine, false) != SoundBackend::OpenAL) return kChildNoDevice;
    const ContentLoad<SoundBank>& bank = SoundBank::Shared();
    if (!bank.ok()) return kChildNoSounds;
    bank.value.Synthesise();
    return kChildOk;
  }

  // A source on an object of its own that sounds only when the test plays it.
  static AudioSource* WaitingSource(const char* name, AudioClipRef clip) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    return source;
  }

  ScratchFolder dir_{"openal"};
};

TEST_F(OpenAlBackendTest, TheWaveDriverHearsTheCoinAnOctaveUpAtPitchTwoAndNothingMutedPausedOrStopped) {
  const fs::path out = dir_ / "out.wav";
  const std::string config = WaveDriverConfig(out);
  const int code = InChild(config, [](Engine& engine) {
    if (const ChildResult problem = StartWithSounds(engine); problem != kChildOk) return problem;
    const ContentLoad<SoundBank>& bank = SoundBank::Shared();
    AudioSource* coin = WaitingSource("Coin", bank.value.Clip("coin"));
    AudioSource* hum = WaitingSource("Hum", bank.value.Clip("engine"));
    hum->loop = true;
    RunRealTime(engine, 0.3);
    coin->Play();
    RunRealTime(engine, 0.7);
    coin->pitch = 2;
    coin->Play();
    RunRealTime(engine, 0.7);
    hum->mute = true;
    hum->Play();
    RunRealTime(engine, 0.5);
    hum->mute = false;
    RunRealTime(engine, 0.5);
    hum->Pause();
    RunRealTime(engine, 0.5);
    hum->UnPause();
    RunRealTime(engine, 0.3);
    hum->Stop();
    RunRealTime(engine, 0.5);
    return kChildOk;
  });
  ASSERT_NE(code, kChildNoDevice) << "OpenAL Soft's wave driver did not open: the backend cannot be heard";
  ASSERT_EQ(code, kChildOk);

  const WaveFile wave = ReadWave(out);
  ASSERT_TRUE(wave.problem.empty()) << wave.problem;
  const std::vector<sa::Run> runs = sa::SoundRuns(wave.samples, wave.sampleRate, 0.005f, 0.15f);
  ASSERT_EQ(runs.size(), 4u) << "expected the coin twice and the unmuted hum before and after its pause";
  const auto part = [&](const sa::Run& run) {
    return std::span<const float>(wave.samples).subspan(run.first, run.end - run.first);
  };
  const float coinHz = sa::DominantHz(part(runs[0]), wave.sampleRate, 200, 8000);
  const float upHz = sa::DominantHz(part(runs[1]), wave.sampleRate, 200, 8000);
  EXPECT_GT(sa::Rms(part(runs[0])), 0.01f);
  EXPECT_NEAR(coinHz, 1318.5f, 30) << "the coin's main note";
  EXPECT_NEAR(upHz / coinHz, 2.0f, 0.05f);
  const auto seconds = [&](const sa::Run& run) {
    return static_cast<float>(run.end - run.first) / static_cast<float>(wave.sampleRate);
  };
  EXPECT_NEAR(seconds(runs[2]), 0.5f, 0.15f) << "heard from unmuting to the pause";
  EXPECT_NEAR(seconds(runs[3]), 0.3f, 0.15f) << "heard again from the end of the pause to the stop";
  EXPECT_LT(sa::DominantHz(part(runs[2]), wave.sampleRate, 20, 2000), 200) << "the engine hums low";
}

// Once the device holds a clip, the clip's own samples are released, and the clip sounds
// again as it did the first time; a clip that never sounded keeps its samples.
TEST_F(OpenAlBackendTest, AClipTheDeviceHoldsReleasesItsSamplesAndStillSoundsAgain) {
  const fs::path out = dir_ / "again.wav";
  const std::string config = WaveDriverConfig(out);
  const int code = InChild(config, [](Engine& engine) {
    if (const ChildResult problem = StartWithSounds(engine); problem != kChildOk) return problem;
    const ContentLoad<SoundBank>& bank = SoundBank::Shared();
    AudioSource* coin = WaitingSource("Coin", bank.value.Clip("coin"));
    RunRealTime(engine, 0.2);
    coin->Play();
    RunRealTime(engine, 0.7);
    if (!coin->clip->samples.empty()) return kChildSamplesKept;
    if (bank.value.Clip("explosion")->samples.empty()) return kChildUnplayedReleased;
    coin->Play();
    RunRealTime(engine, 0.7);
    return kChildOk;
  });
  ASSERT_NE(code, kChildNoDevice) << "OpenAL Soft's wave driver did not open: the backend cannot be heard";
  ASSERT_NE(code, kChildSamplesKept) << "the device holds the coin, and the clip still keeps its samples";
  ASSERT_NE(code, kChildUnplayedReleased) << "a clip that never sounded lost its samples";
  ASSERT_EQ(code, kChildOk);

  const WaveFile wave = ReadWave(out);
  ASSERT_TRUE(wave.problem.empty()) << wave.problem;
  const std::vector<sa::Run> runs = sa::SoundRuns(wave.samples, wave.sampleRate, 0.005f, 0.15f);
  ASSERT_EQ(runs.size(), 2u) << "expected the coin twice";
  const auto rms = [&](const sa::Run& run) {
    return sa::Rms(std::span<const float>(wave.samples).subspan(run.first, run.end - run.first));
  };
  EXPECT_GT(rms(runs[0]), 0.01f);
  EXPECT_NEAR(rms(runs[1]) / rms(runs[0]), 1.0f, 0.05f) << "the second coin as loud as the first";
}

TEST_F(OpenAlBackendTest, WithoutAnOutputDeviceTheNullBackendPlaysOnSilently) {
  const int code = InChild("[general]\ndrivers=no_such_driver\n", [](Engine& engine) {
    LogCapture log;
    if (StartSound(engine, false) != SoundBackend::Null) return kChildWrongBackend;
    if (!log.Contains("sound: null backend (no output device opens), the game plays on silently")) return kChildNoLogLine;
    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->clip = AudioClip::Create("beep", 0.1f);
    speaker->Play();
    engine.RunFrames(3);
    const bool stillPlaying = speaker->isPlaying();
    engine.RunFrames(10);
    return stillPlaying && !speaker->isPlaying() ? kChildOk : kChildWrongBackend;
  });
  EXPECT_EQ(code, kChildOk);
}

TEST(SoundBackendTest, AHeadlessRunUsesTheNullBackendAndSaysSo) {
  EngineConfig config;
  config.dataDir = (fs::temp_directory_path() / ("torvique-null-" + std::to_string(::getpid()))).string();
  LogCapture log;
  {
    Engine engine(config);
    EXPECT_EQ(StartSound(engine, true), SoundBackend::Null);
  }
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("sound: null backend (a silent run: headless or a screenshot)"));
  fs::remove_all(config.dataDir);
}

}  // namespace
