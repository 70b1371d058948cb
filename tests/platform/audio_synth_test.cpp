/*
 * Builds small sound recipes, synthesises them to samples and measures the result for length,
 * level, pitch and silence. The helpers make a recipe from a tone or two and cut out the stretch
 * of time to measure, often away from the clip's ends, where the level ramps. Sounds are judged by
 * measured properties within tolerances and not against stored samples, so a change to the
 * synthesiser passes as long as these properties hold.
 */
#include "platform/audio_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "support/SignalAnalysis.h"

using namespace platform;
namespace sa = signal_analysis;

namespace {

constexpr int kRate = kSynthRate;

// An endHz of 0 means no sweep: the note then ends on the frequency it began with.
SynthPart Tone(Waveform wave, float hz, float startSeconds, float lengthSeconds, float endHz = 0) {
  SynthPart part;
  part.wave = wave;
  part.notes.push_back(SynthNote{startSeconds, lengthSeconds, hz, endHz > 0 ? endHz : hz, 1});
  return part;
}

// Everything but length and parts keeps the recipe's defaults; tests that need a loop, a peak or a
// seed set it afterwards.
SynthRecipe OneShot(float lengthSeconds, std::vector<SynthPart> parts) {
  SynthRecipe recipe;
  recipe.lengthSeconds = lengthSeconds;
  recipe.parts = std::move(parts);
  return recipe;
}

// The result only borrows the samples, so they must outlive it; a temporary lasts just to the end
// of the full expression. Only the end is clamped: fromSeconds must lie within the clip and not
// after toSeconds, or the subtraction wraps around.
std::span<const float> Window(const std::vector<float>& samples, float fromSeconds, float toSeconds) {
  const auto first = static_cast<std::size_t>(fromSeconds * kRate);
  const auto last = std::min(samples.size(), static_cast<std::size_t>(toSeconds * kRate));
  return std::span<const float>(samples).subspan(first, last - first);
}

struct LengthCase {
  float seconds;
  bool loop;
};

// Looping must not change the length, so the seam's cross-fade may add or remove no samples.
TEST(AudioSynthTest, MakesExactlyTheRecipeLengthAtThePeakLevel) {
  for (const LengthCase c : {LengthCase{0.05f, false}, LengthCase{0.35f, false}, LengthCase{1.0f, true},
                             LengthCase{2.5f, false}, LengthCase{3.25f, true}}) {
    SynthRecipe recipe = OneShot(c.seconds, {Tone(Waveform::Saw, 220, 0, c.seconds)});
    recipe.loop = c.loop;
    recipe.peak = 0.6f;
    const std::vector<float> samples = Synthesise(recipe);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(c.seconds * kRate))) << c.seconds;
    EXPECT_NEAR(sa::Peak(samples), 0.6f, 1e-4f) << c.seconds;
  }
}

// The tolerance has a part that grows with pitch and a fixed part for the counting error: 1.85 Hz
// at 110 Hz, 16.3 Hz at 3000 Hz.
TEST(AudioSynthTest, ASineToneHasTheFrequencyOfItsRecipe) {
  for (const float hz : {110.0f, 440.0f, 1318.5f, 3000.0f}) {
    const std::vector<float> samples = Synthesise(OneShot(1, {Tone(Waveform::Sine, hz, 0, 1)}));
    // One crossing more or less over the 0.8 s window is 1.25 Hz.
    EXPECT_NEAR(sa::ZeroCrossingHz(Window(samples, 0.1f, 0.9f), kRate), hz, hz * 0.005f + 1.3f) << hz;
  }
}

// The sweep moves by equal ratios, not equal steps: halfway from 200 to 800 Hz is 200 * sqrt(4) =
// 400. A linear sweep would be at 500 there and fail the middle check.
TEST(AudioSynthTest, ASweepMovesFromItsStartToItsEndFrequency) {
  const std::vector<float> samples = Synthesise(OneShot(1, {Tone(Waveform::Sine, 200, 0, 1, 800)}));
  EXPECT_NEAR(sa::ZeroCrossingHz(Window(samples, 0.0f, 0.1f), kRate), 215, 25);
  EXPECT_NEAR(sa::ZeroCrossingHz(Window(samples, 0.45f, 0.55f), kRate), 400, 30);
  EXPECT_NEAR(sa::ZeroCrossingHz(Window(samples, 0.9f, 0.99f), kRate), 760, 50);
}

// Twelve semitones double the frequency, and the search range of 100 to 2000 Hz holds both notes.
TEST(AudioSynthTest, TransposingAnOctaveUpDoublesThePitch) {
  const SynthRecipe low = OneShot(0.5f, {Tone(Waveform::Triangle, 300, 0, 0.5f)});
  const float lowHz = sa::DominantHz(Window(Synthesise(low), 0.05f, 0.45f), kRate, 100, 2000);
  const float highHz = sa::DominantHz(Window(Synthesise(Transposed(low, 12, 0)), 0.05f, 0.45f), kRate, 100, 2000);
  EXPECT_NEAR(lowHz, 300, 3);
  EXPECT_NEAR(highHz, 600, 6);
}

TEST(AudioSynthTest, OneShotsStartAndEndInSilenceWithoutAClick) {
  // Notes that would start and stop hard: a loud square at full level from the first
  // sample, held past the end of the clip.
  SynthPart hard = Tone(Waveform::Square, 500, 0, 2);
  // No attack and no release, so only the synthesiser's own handling of the clip's edges can
  // silence the first and last samples.
  hard.envelope = Envelope{0, 0, 1, 0};
  for (const SynthRecipe& recipe : {OneShot(0.5f, {hard}), OneShot(0.5f, {Tone(Waveform::Noise, 1, 0, 0.5f)})}) {
    const std::vector<float> samples = Synthesise(recipe);
    EXPECT_LT(std::abs(samples.front()), 1e-3f);
    EXPECT_LT(std::abs(samples.back()), 1e-3f);
    // Within the edges the level ramps: no sample is near full scale in the first and last millisecond.
    EXPECT_LT(sa::Peak(Window(samples, 0, 0.001f)), 0.3f);
    EXPECT_LT(sa::Peak(Window(samples, 0.499f, 0.5f)), 0.3f);
  }
}

TEST(AudioSynthTest, ALoopWrapsWithoutAJump) {
  // 57.3 Hz does not fit a whole number of cycles into 0.5 s, and noise never does: the
  // seam is cross-faded, so wrapping is no bigger a step than the sound makes anyway.
  for (const Waveform wave : {Waveform::Sine, Waveform::Saw, Waveform::Noise}) {
    // The filter smooths the jumps of the saw and the noise, which keeps the largest step small
    // and the limit on the seam meaningful.
    SynthPart part = Tone(wave, 57.3f, 0, 0.5f);
    part.filter = SynthFilter{FilterKind::LowPass, 2000, 2000, 0.7f};
    SynthRecipe recipe = OneShot(0.5f, {part});
    recipe.loop = true;
    const std::vector<float> samples = Synthesise(recipe);
    const float seam = std::abs(samples.front() - samples.back());
    EXPECT_LE(seam, 1.5f * sa::LargestStep(samples) + 1e-4f) << static_cast<int>(wave);
    // Fading both ends to silence would also hide the seam but leave a gap in each loop, so the
    // start must keep a fair share of the overall level.
    EXPECT_GT(sa::Rms(Window(samples, 0, 0.05f)), 0.3f * sa::Rms(samples)) << "the start is not faded out";
  }
}

// The note ends at 0.5 s and its 0.1 s release at 0.6 s. The first 20 ms catch the full level
// after the 10 ms attack, the middle window the sustain at half of it, and from 0.61 s the samples
// must be exactly zero.
TEST(AudioSynthTest, TheEnvelopeHoldsTheSustainLevelAndReleasesToSilence) {
  SynthPart part = Tone(Waveform::Sine, 400, 0, 0.5f);
  part.envelope = Envelope{0.01f, 0.05f, 0.5f, 0.1f};
  const std::vector<float> samples = Synthesise(OneShot(1, {part}));
  const float peak = sa::Peak(Window(samples, 0, 0.02f));
  EXPECT_NEAR(sa::Peak(Window(samples, 0.2f, 0.45f)) / peak, 0.5f, 0.03f);
  EXPECT_LT(sa::Peak(Window(samples, 0.55f, 0.59f)), 0.25f * peak);
  EXPECT_EQ(sa::Peak(Window(samples, 0.61f, 1)), 0.0f);
}

// The two parts differ only in the filter, so the drop in zero crossings comes from it alone.
TEST(AudioSynthTest, ALowPassFilterTakesTheHissOutOfNoise) {
  SynthPart raw = Tone(Waveform::Noise, 1, 0, 1);
  SynthPart rumble = raw;
  rumble.filter = SynthFilter{FilterKind::LowPass, 200, 200, 0.7f};
  const float rawHz = sa::ZeroCrossingHz(Synthesise(OneShot(1, {raw})), kRate);
  const float rumbleHz = sa::ZeroCrossingHz(Synthesise(OneShot(1, {rumble})), kRate);
  EXPECT_GT(rawHz, 5000);
  EXPECT_LT(rumbleHz, 400);
}

// Noise has to come from the recipe's seed and not from state kept between calls, or two runs of
// one recipe would differ.
TEST(AudioSynthTest, TheSameRecipeMakesTheSameSamplesAndTheSeedChangesTheNoise) {
  SynthRecipe recipe = OneShot(0.3f, {Tone(Waveform::Noise, 1, 0, 0.3f), Tone(Waveform::Saw, 330, 0.1f, 0.1f)});
  EXPECT_EQ(Synthesise(recipe), Synthesise(recipe));
  SynthRecipe reseeded = recipe;
  reseeded.seed = 2;
  EXPECT_NE(Synthesise(recipe), Synthesise(reseeded));
}

// Without parts there is no peak to scale up to the recipe's level, and the samples must come out
// as plain zeros. A length of 0 gives no samples, even with a one-second note in the recipe.
TEST(AudioSynthTest, SilentRecipesStaySilent) {
  EXPECT_EQ(sa::Peak(Synthesise(OneShot(0.2f, {}))), 0.0f);
  EXPECT_TRUE(Synthesise(OneShot(0, {Tone(Waveform::Sine, 440, 0, 1)})).empty());
}

}  // namespace
