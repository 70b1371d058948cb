// Sound synthesis: the game's clips are made at start-up from short recipes instead of
// being recorded.
//
// A `SynthRecipe` is a clip: its length, its loudest sample (`peak`; the mix is scaled
// to it), whether it loops, and a few layered `SynthPart`s. A part is one instrument: an
// oscillator (sine, square, saw, triangle or seeded noise) shaped by an ADSR envelope,
// an optional resonant filter whose cut-off sweeps over each note, vibrato (pitch
// wobble) and tremolo (volume wobble). It plays a list of `SynthNote`s, each with its own
// start, gate length and a pitch that sweeps exponentially from `startHz` to `endHz`.
//
// Output is mono float at `kSynthRate`, exactly `lengthSeconds` long, and the same for
// the same recipe on every machine run (noise comes from the recipe's seed). One-shot
// clips start and end at silence (every note has an attack and a release; a last few
// milliseconds fade out whatever rings past the end), so nothing clicks. A looping clip
// instead folds what rings past its end back onto its start and cross-fades the seam,
// so it wraps without a click; parts that hold for the whole clip should use whole
// cycles per loop (integer hertz over a whole number of seconds) to stay in phase.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kSynthRate = 44100;  // samples per second

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, BandPass, HighPass };

struct Envelope {
  float attackSeconds = 0.005f;
  float decaySeconds = 0;        // from the peak down to the sustain level
  float sustainLevel = 1;        // of the peak, 0..1, held until the note's gate ends
  float releaseSeconds = 0.02f;  // from the gate's end down to silence
};

struct SynthFilter {
  FilterKind kind = FilterKind::None;
  float startHz = 1000;   // cut-off (centre for band-pass) at the note's start
  float endHz = 1000;     // and at the end of its gate
  float resonance = 0.7f; // Q: 0.5 soft, 0.7 flat, above 2 a vowel-like peak
};

struct SynthNote {
  float startSeconds = 0;
  float lengthSeconds = 0.1f;  // gate: attack, decay and sustain; the release follows it
  float startHz = 440;
  float endHz = 440;           // reached at the end of the gate
  float gain = 1;
};

struct SynthPart {
  Waveform wave = Waveform::Sine;
  float gain = 1;
  Envelope envelope;
  SynthFilter filter;
  float vibratoHz = 0, vibratoSemitones = 0;  // pitch wobble
  float tremoloHz = 0, tremoloDepth = 0;      // volume wobble; depth 0..1
  std::vector<SynthNote> notes;
};

struct SynthRecipe {
  float lengthSeconds = 1;
  float peak = 0.8f;       // loudest sample of the finished clip, 0..1
  bool loop = false;
  std::uint32_t seed = 1;  // noise
  std::vector<SynthPart> parts;
};

// Exactly round(lengthSeconds × sampleRate) samples in [-peak, peak].
std::vector<float> Synthesise(const SynthRecipe& recipe, int sampleRate = kSynthRate);

// The recipe a semitone step higher or lower: notes by `semitones`, filters (the
// "formant" of a voice gesture) by `filterSemitones`, vibrato and tremolo untouched.
SynthRecipe Transposed(SynthRecipe recipe, float semitones, float filterSemitones);

// 12-tone equal temperament around A4 = 440 Hz.
float SemitoneRatio(float semitones);

}  // namespace platform
