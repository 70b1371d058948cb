// The OpenAL Soft backend, heard through OpenAL Soft's own drivers: the wave driver
// writes the real mix to a WAV file, which the test measures. OpenAL Soft reads its
// configuration once per process, so every case runs in a fresh child process (the
// test process itself never touches OpenAL).
#include "platform/audio_device.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_synth.h"
#include "platform/engine.h"
#include "platform/gameobject.h"
#include "platform/log.h"
#include "scenes/SoundBank.h"
#include "support/SignalAnalysis.h"
#include "support/ScratchFolder.h"

using namespace platform;
namespace fs = std::filesystem;
namespace sa = signal_analysis;

namespace {

// Exit codes of a child, so the test can say what went wrong there.
enum ChildResult { kChildOk = 0, kChildNoDevice = 3, kChildWrongBackend = 4, kChildNoLogLine = 5, kChildNoSounds = 6 };

struct WaveFile {
  int sampleRate = 0;
  std::vector<float> samples;  // the first channel
  std::string problem;
};

std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// 16-bit PCM or 32-bit float, plain or extensible, any channel count.
WaveFile ReadWave(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  WaveFile wave;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    wave.problem = "not a WAV file (" + std::to_string(bytes.size()) + " bytes)";
    return wave;
  }
  int channels = 0, bits = 0, format = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = std::min<std::size_t>(Le(bytes, at + 4, 4), bytes.size() - at - 8);
    if (id == "fmt ") {
      format = static_cast<int>(Le(bytes, at + 8, 2));
      channels = static_cast<int>(Le(bytes, at + 10, 2));
      wave.sampleRate = static_cast<int>(Le(bytes, at + 12, 4));
      bits = static_cast<int>(Le(bytes, at + 22, 2));
      if (format == 0xfffe) format = static_cast<int>(Le(bytes, at + 32, 2));  // the sub-format's first field
    } else if (id == "data" && channels > 0) {
      const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
      for (std::size_t f = at + 8; f + frameBytes <= at + 8 + size; f += frameBytes) {
        if (format == 1 && bits == 16) {
          wave.samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le(bytes, f, 2))) / 32768.0f);
        } else if (format == 3 && bits == 32) {
          const std::uint32_t raw = Le(bytes, f, 4);
          float value;
          std::memcpy(&value, &raw, sizeof value);
          wave.samples.push_back(value);
        }
      }
    }
    at += 8 + size + (size & 1);
  }
  if (wave.samples.empty()) wave.problem = "no samples (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
  return wave;
}

// Frames paced by the wall clock, as a real-time run makes them: the device plays on its
// own clock and the state has to keep up with it.
void RunRealTime(Engine& engine, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto last = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto now = Clock::now();
    engine.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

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

  ScratchFolder dir_{"openal"};
};

TEST_F(OpenAlBackendTest, TheWaveDriverHearsTheCoinAnOctaveUpAtPitchTwoAndNothingMutedPausedOrStopped) {
  const fs::path out = dir_ / "out.wav";
  const std::string config = "[general]\ndrivers=wave\nfrequency=44100\nchannels=mono\nsample-type=int16\n[wave]\nfile=" +
                             out.string() + "\n";
  const int code = InChild(config, [](Engine& engine) {
    if (StartSound(engine, false) != SoundBackend::OpenAL) return kChildNoDevice;
    const ContentLoad<SoundBank>& bank = SoundBank::Shared();
    if (!bank.ok()) return kChildNoSounds;
    bank.value.Synthesise();
    auto* coin = GameObject::Create("Coin")->AddComponent<AudioSource>();
    coin->playOnAwake = false;
    coin->clip = bank.value.Clip("coin");
    auto* hum = GameObject::Create("Hum")->AddComponent<AudioSource>();
    hum->playOnAwake = false;
    hum->clip = bank.value.Clip("engine");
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
