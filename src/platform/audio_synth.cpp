#include "platform/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kLoopSeamSeconds = 0.05f;  // cross-fade where a loop wraps
constexpr float kEdgeFadeSeconds = 0.004f; // one-shots fade in and out over this
constexpr std::size_t kModulationUpdateSamples = 8;  // sweeping cut-offs, vibrato, tremolo

// Small, fast and the same everywhere: xorshift32.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Softens the jump of a saw or square edge at `phase` (polyBLEP), so high notes do not
// alias into a whine.
float EdgeCorrection(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(Waveform wave, std::uint32_t seed) : wave_(wave), noise_(seed) {}

  // One sample, then the phase moves on by `step` cycles (hertz over the sample rate).
  float Next(float step) {
    step = std::min(step, 0.5f);
    const float value = Sample(step);
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
    return value;
  }

 private:
  float Sample(float step) {
    switch (wave_) {
      case Waveform::Sine: return std::sin(kTwoPi * phase_);
      case Waveform::Saw: return 2 * phase_ - 1 - EdgeCorrection(phase_, step);
      case Waveform::Square: {
        const float half = phase_ < 0.5f ? 1.0f : -1.0f;
        const float shifted = phase_ + 0.5f >= 1 ? phase_ - 0.5f : phase_ + 0.5f;
        return half + EdgeCorrection(phase_, step) - EdgeCorrection(shifted, step);
      }
      case Waveform::Triangle: return 1 - 4 * std::abs(phase_ - 0.5f);
      case Waveform::Noise: return noise_.Next();
    }
    return 0;
  }

  Waveform wave_;
  NoiseSource noise_;
  float phase_ = 0;
};

// Topology-preserving state-variable filter: stable for any cut-off, and a cut-off that
// moves while the note sounds does not crackle.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterKind kind, float resonance) : kind_(kind), damping_(1 / std::max(resonance, 0.1f)) {}

  void SetCutoff(float hz, float sampleRate) {
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(hz, 10.0f, 0.45f * sampleRate) / sampleRate);
    a1_ = 1 / (1 + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  float Process(float in) {
    if (kind_ == FilterKind::None) return in;
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (kind_) {
      case FilterKind::LowPass: return v2;
      case FilterKind::BandPass: return damping_ * v1;  // unity gain at the centre
      case FilterKind::HighPass: return in - damping_ * v1 - v2;
      case FilterKind::None: break;
    }
    return in;
  }

 private:
  FilterKind kind_;
  float damping_;
  float a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// Level of the envelope `t` seconds into a note whose gate lasts `gate` seconds.
// Decay and release bend like a struck string rather than falling in a straight line.
float EnvelopeAt(const Envelope& e, float t, float gate) {
  const auto held = [&](float s) {
    if (s < e.attackSeconds) return s / e.attackSeconds;
    const float intoDecay = s - e.attackSeconds;
    if (intoDecay >= e.decaySeconds) return e.sustainLevel;
    const float left = 1 - intoDecay / e.decaySeconds;
    return e.sustainLevel + (1 - e.sustainLevel) * left * left;
  };
  if (t < gate) return held(t);
  if (t >= gate + e.releaseSeconds) return 0;
  const float left = 1 - (t - gate) / e.releaseSeconds;
  return held(gate) * left * left;
}

std::uint32_t NoteSeed(std::uint32_t seed, std::size_t part, std::size_t note) {
  std::uint32_t h = seed * 0x9e3779b1u;
  h ^= static_cast<std::uint32_t>(part + 1) * 0x85ebca6bu;
  h ^= static_cast<std::uint32_t>(note + 1) * 0xc2b2ae35u;
  return h ^ (h >> 16);
}

struct NoteSpan {
  std::size_t first = 0;  // sample the note starts at
  std::size_t count = 0;  // samples it sounds for (gate and release)
  float gateSeconds = 0;
};

NoteSpan SpanOf(const SynthNote& note, float gateSeconds, float releaseSeconds, float sampleRate) {
  NoteSpan span;
  span.first = static_cast<std::size_t>(std::lround(std::max(0.0f, note.startSeconds) * sampleRate));
  span.gateSeconds = std::max(gateSeconds, 0.0f);
  span.count = static_cast<std::size_t>(std::ceil((span.gateSeconds + releaseSeconds) * sampleRate));
  return span;
}

// Seconds into a note after which its envelope stays silent: a struck note with no
// sustain is over once it has decayed, however long its gate.
float AudibleSeconds(const Envelope& e, float gateSeconds) {
  const float released = gateSeconds + e.releaseSeconds;
  return e.sustainLevel > 0 ? released : std::min(released, e.attackSeconds + e.decaySeconds);
}

// Vibrato and tremolo as factors, refreshed every few samples: they wobble at a few
// tens of hertz at most, far slower than the refresh.
struct Modulation {
  float pitch = 1;
  float level = 1;
  void At(const SynthPart& part, float t) {
    if (part.vibratoSemitones != 0) pitch = SemitoneRatio(part.vibratoSemitones * std::sin(kTwoPi * part.vibratoHz * t));
    if (part.tremoloDepth != 0) level = 1 - part.tremoloDepth * 0.5f * (1 - std::cos(kTwoPi * part.tremoloHz * t));
  }
};

// Adds one note of `part` into `out` (as far as `out` reaches).
void RenderNote(const SynthPart& part, const SynthNote& note, const NoteSpan& span, std::uint32_t seed,
                float sampleRate, std::vector<float>& out) {
  Oscillator oscillator(part.wave, seed);
  StateVariableFilter filter(part.filter.kind, part.filter.resonance);
  const float gateSamples = std::max(1.0f, span.gateSeconds * sampleRate);
  const float pitchStep = std::pow(std::max(note.endHz, 1.0f) / std::max(note.startHz, 1.0f), 1 / gateSamples);
  const float cutoffStep = std::pow(std::max(part.filter.endHz, 1.0f) / std::max(part.filter.startHz, 1.0f), 1 / gateSamples);
  const bool sweepsCutoff = part.filter.endHz != part.filter.startHz;
  const float level = part.gain * note.gain;
  const std::size_t audible = static_cast<std::size_t>(std::ceil(AudibleSeconds(part.envelope, span.gateSeconds) * sampleRate));
  const std::size_t end = std::min({out.size(), span.first + span.count, span.first + audible});
  float step = note.startHz / sampleRate;  // cycles per sample
  float cutoff = part.filter.startHz;
  filter.SetCutoff(cutoff, sampleRate);
  Modulation modulation;
  // The envelope moves in straight lines between its values a few samples apart.
  float envelope = 0, envelopeStep = 0;
  const float blockSeconds = static_cast<float>(kModulationUpdateSamples) / sampleRate;
  for (std::size_t i = span.first; i < end; ++i) {
    const std::size_t k = i - span.first;
    if (k % kModulationUpdateSamples == 0) {
      const float t = static_cast<float>(k) / sampleRate;
      if (sweepsCutoff) filter.SetCutoff(cutoff, sampleRate);
      modulation.At(part, t);
      envelope = EnvelopeAt(part.envelope, t, span.gateSeconds);
      envelopeStep = (EnvelopeAt(part.envelope, t + blockSeconds, span.gateSeconds) - envelope) /
                     static_cast<float>(kModulationUpdateSamples);
    }
    const float sample = filter.Process(oscillator.Next(step * modulation.pitch));
    out[i] += sample * level * modulation.level * envelope;
    envelope += envelopeStep;
    if (static_cast<float>(k) < gateSamples) {
      step *= pitchStep;
      cutoff *= cutoffStep;
    }
  }
}

// What rings past a loop's end belongs to the start of the next time round; the seam
// itself is a cross-fade from the run-on into the start.
void FoldLoop(std::vector<float>& buffer, std::size_t length, std::size_t seam) {
  for (std::size_t i = 0; i + length < buffer.size() && i < length; ++i) {
    const float runOn = buffer[length + i];
    if (i < seam) {
      const float w = static_cast<float>(i) / static_cast<float>(seam);
      buffer[i] = buffer[i] * w + runOn * (1 - w);
    } else {
      buffer[i] += runOn;
    }
  }
  buffer.resize(length);
}

void FadeEdges(std::vector<float>& samples, std::size_t fade) {
  fade = std::min(fade, samples.size() / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= w;
    samples[samples.size() - 1 - i] *= w;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
  for (float& s : samples) s *= scale;
}

}  // namespace

float SemitoneRatio(float semitones) { return std::exp2(semitones / 12.0f); }

std::vector<float> Synthesise(const SynthRecipe& recipe, int sampleRate) {
  const float rate = static_cast<float>(std::max(sampleRate, 1));
  const std::size_t length = static_cast<std::size_t>(std::lround(std::max(recipe.lengthSeconds, 0.0f) * rate));
  const std::size_t seam = recipe.loop ? std::min<std::size_t>(static_cast<std::size_t>(kLoopSeamSeconds * rate), length / 4) : 0;
  const float seamSeconds = static_cast<float>(seam) / rate;
  std::vector<NoteSpan> spans;
  std::size_t reach = length;
  // A loop's held notes run on over the seam, so the cross-fade has something to fade
  // into, and stop there: past the seam the start of the clip is already theirs.
  for (const SynthPart& part : recipe.parts) {
    for (const SynthNote& note : part.notes) {
      const bool heldToEnd = recipe.loop && note.startSeconds + note.lengthSeconds >= recipe.lengthSeconds - 0.5f / rate;
      spans.push_back(heldToEnd ? SpanOf(note, note.lengthSeconds + seamSeconds, 0, rate)
                                : SpanOf(note, note.lengthSeconds, part.envelope.releaseSeconds, rate));
      reach = std::max(reach, spans.back().first + spans.back().count);
    }
  }
  std::vector<float> buffer(recipe.loop ? std::min(reach, 2 * length) : length, 0.0f);
  std::size_t next = 0;
  for (std::size_t p = 0; p < recipe.parts.size(); ++p) {
    const SynthPart& part = recipe.parts[p];
    for (std::size_t n = 0; n < part.notes.size(); ++n, ++next) {
      RenderNote(part, part.notes[n], spans[next], NoteSeed(recipe.seed, p, n), rate, buffer);
    }
  }
  if (recipe.loop) {
    FoldLoop(buffer, length, seam);
  } else {
    FadeEdges(buffer, static_cast<std::size_t>(kEdgeFadeSeconds * rate));
  }
  Normalise(buffer, recipe.peak);
  return buffer;
}

SynthRecipe Transposed(SynthRecipe recipe, float semitones, float filterSemitones) {
  const float pitch = SemitoneRatio(semitones);
  const float formant = SemitoneRatio(filterSemitones);
  for (SynthPart& part : recipe.parts) {
    part.filter.startHz *= formant;
    part.filter.endHz *= formant;
    for (SynthNote& note : part.notes) {
      note.startHz *= pitch;
      note.endHz *= pitch;
    }
  }
  return recipe;
}

}  // namespace platform
