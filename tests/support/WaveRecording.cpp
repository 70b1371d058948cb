/*
 * Reads a WAV file by walking its RIFF chunks and keeps the first channel as floats, and drives
 * the engine in real time. ReadWave reports failure through `problem` rather than by throwing, and
 * Peak turns that into -1. The format chunk has to come before the data chunk, because the sample
 * layout is taken from it.
 */
#include "support/WaveRecording.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace wave_recording {

namespace {

// Assembles a little-endian number from its highest byte down: the bytes 34 12 with width 2 give
// 0x1234. The caller must keep `at + width` within `bytes`.
std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

WaveFile ReadWave(const std::filesystem::path& path) {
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
    // The declared size is cut to what the file really holds, so a recording whose header claims
    // more still yields its samples.
    const std::size_t size = std::min<std::size_t>(Le(bytes, at + 4, 4), bytes.size() - at - 8);
    if (id == "fmt ") {
      format = static_cast<int>(Le(bytes, at + 8, 2));
      channels = static_cast<int>(Le(bytes, at + 10, 2));
      wave.sampleRate = static_cast<int>(Le(bytes, at + 12, 4));
      bits = static_cast<int>(Le(bytes, at + 22, 2));
      if (format == 0xfffe) format = static_cast<int>(Le(bytes, at + 32, 2));  // the sub-format's first field
    } else if (id == "data" && channels > 0) {
      const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
      // Steps by whole frames but decodes only the start of each one: 16-bit stereo has 4-byte
      // frames, of which the first 2 bytes are the first channel.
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
    // RIFF pads chunks to an even length without counting the pad byte, so a 5-byte chunk moves on
    // by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (wave.samples.empty()) wave.problem = "no samples (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
  return wave;
}

float Peak(const std::filesystem::path& path) {
  const WaveFile wave = ReadWave(path);
  if (!wave.problem.empty()) return -1;
  float peak = 0;
  for (const float sample : wave.samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

void RunRealTime(platform::Engine& engine, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto last = Clock::now();
  while (Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto now = Clock::now();
    // The measured time is passed, not the nominal 10 ms, because a sleep may overrun and the
    // engine would then fall behind the wall clock.
    engine.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

}  // namespace wave_recording
