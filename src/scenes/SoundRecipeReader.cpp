/*
 * Reads one clip's JSON object into a SynthRecipe, either in full from its parts or as a shifted
 * copy of another recipe. ReadSoundRecipe takes the clip length first and passes it down, since
 * tones and patterns check their start times against it. A part's notes come from a single tone or
 * from a text pattern, which is parsed once and then laid out for each repeat. Problems are
 * recorded on the content objects while reading goes on with fallback values, so a returned recipe
 * counts only if the caller finds no errors.
 */
#include "scenes/SoundRecipeReader.h"

#include <cmath>
#include <sstream>
#include <string_view>

using platform::Envelope;
using platform::FilterKind;
using platform::SynthFilter;
using platform::SynthNote;
using platform::SynthPart;
using platform::SynthRecipe;
using platform::Waveform;

namespace {

constexpr float kMaxClipSeconds = 60;
constexpr float kMinHz = 20, kMaxHz = 16000;
constexpr std::size_t kMaxParts = 8;
constexpr std::size_t kMaxPatternBytes = 2048;
constexpr std::size_t kMaxNotesPerPart = 4096;
constexpr int kMaxRepeats = 64;

// Matches a word against a fixed table. An unknown word is reported with the list of accepted
// ones, while an empty word adds no message here. Both yield the first choice, so the caller still
// has a valid value to go on with.
template <class T, std::size_t N>
T Choice(ContentObject& object, std::string_view key, const std::pair<std::string_view, T> (&choices)[N]) {
  const std::string word = object.Identifier(key);
  for (const auto& [name, value] : choices) {
    if (word == name) return value;
  }
  std::string list;
  for (const auto& choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice.first);
  if (!word.empty()) object.Require(false, key, "must be one of " + list);
  return choices[0].second;
}

constexpr std::pair<std::string_view, Waveform> kWaves[] = {
    {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"saw", Waveform::Saw},
    {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise}};
constexpr std::pair<std::string_view, FilterKind> kFilters[] = {
    {"lowpass", FilterKind::LowPass}, {"bandpass", FilterKind::BandPass}, {"highpass", FilterKind::HighPass}};

constexpr NumberField<Envelope> kEnvelopeFields[] = {
    {"attack", 0, 10, &Envelope::attackSeconds},
    {"decay", 0, 10, &Envelope::decaySeconds},
    {"sustain", 0, 1, &Envelope::sustainLevel},
    {"release", 0, 10, &Envelope::releaseSeconds},
};
constexpr NumberField<SynthPart> kVibratoFields[] = {
    {"hz", 0, 40, &SynthPart::vibratoHz},
    {"semitones", 0, 12, &SynthPart::vibratoSemitones},
};
constexpr NumberField<SynthPart> kTremoloFields[] = {
    {"hz", 0, 200, &SynthPart::tremoloHz},
    {"depth", 0, 1, &SynthPart::tremoloDepth},
};

SynthFilter ReadFilter(ContentObject filter) {
  SynthFilter f;
  f.kind = Choice(filter, "kind", kFilters);
  f.startHz = filter.Float("hz", kMinHz, kMaxHz);
  // Without "to_hz" the end equals the start, so the filter does not sweep.
  f.endHz = filter.OptionalFloat("to_hz", kMinHz, kMaxHz).value_or(f.startHz);
  f.resonance = filter.Float("q", 0.3f, 20);
  filter.Finish();
  return f;
}

SynthNote ReadTone(ContentObject tone, float clipSeconds) {
  SynthNote note;
  note.startSeconds = tone.Float("at", 0, clipSeconds);
  // The start must lie within the clip, but the length has its own limit, so a tone may run past
  // the clip's end.
  note.lengthSeconds = tone.Float("length", 0.001f, kMaxClipSeconds);
  note.startHz = tone.Float("hz", kMinHz, kMaxHz);
  note.endHz = tone.OptionalFloat("to_hz", kMinHz, kMaxHz).value_or(note.startHz);
  tone.Finish();
  return note;
}

// "c4", "f#3": the frequency, or nothing when the token is no note name.
std::optional<float> NoteHz(std::string_view token) {
  // Semitones above c, since an octave number changes at c: a and b therefore sit at the top, not
  // the bottom.
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (token.size() < 2 || token.size() > 3 || token[0] < 'a' || token[0] > 'g') return std::nullopt;
  const bool sharp = token.size() == 3;
  if (sharp && token[1] != '#') return std::nullopt;
  const char octave = token.back();
  if (octave < '0' || octave > '8') return std::nullopt;
  // "a4" gives 12 * 5 + 9 = 69, which is 440 Hz exactly. "f#3" gives 12 * 4 + 5 + 1 = 54, 15
  // semitones lower, about 185 Hz.
  const int midi = 12 * (octave - '0' + 1) + kSemitoneOfLetter[token[0] - 'a'] + (sharp ? 1 : 0);
  return 440.0f * platform::SemitoneRatio(static_cast<float>(midi - 69));
}

// One pass through the pattern: its notes from 0 on and its length in steps; a problem
// at the first bad token.
struct PatternPass {
  std::vector<SynthNote> notes;
  // Counts rests and holds as well as notes, so a pass that ends in silence keeps its full length
  // when repeated.
  int steps = 0;
  std::string problem;
};

// Walks the tokens with a running time, one step each. With a step of 0.25 s, "c4 - . x" gives a
// note at 0 lasting 0.5 s, a rest, and a strike at 0.75 s, in 4 steps. The strike takes its pitch
// from strikeHz.
PatternPass ParseNotes(const std::string& text, float stepSeconds, std::optional<float> strikeHz) {
  PatternPass pass;
  std::vector<SynthNote>& notes = pass.notes;
  std::istringstream tokens(text);
  std::string token;
  float at = 0;
  bool holding = false;
  while (tokens >> token) {
    // A bar line takes no time and leaves holding as it was, so a note can be held across it.
    if (token == "|") continue;
    if (token == "-") {
      // This also protects notes.back() below: holding is true only once a note has been added,
      // and a rest clears it.
      if (!holding) {
        pass.problem = "\"-\" holds nothing";
        return pass;
      }
      notes.back().lengthSeconds += stepSeconds;
    } else if (token == ".") {
      holding = false;
    } else {
      const std::optional<float> hz = token == "x" ? strikeHz : NoteHz(token);
      if (!hz) {
        pass.problem = token == "x" ? "\"x\" needs the pattern's \"hz\"" : "\"" + token + "\" is no note";
        return pass;
      }
      notes.push_back(SynthNote{at, stepSeconds, *hz, *hz, 1});
      holding = true;
    }
    at += stepSeconds;
    ++pass.steps;
  }
  return pass;
}

std::vector<SynthNote> ReadPattern(ContentObject pattern, float clipSeconds) {
  const float start = pattern.Float("at", 0, clipSeconds);
  const float step = pattern.Float("step", 0.01f, 4);
  const int repeat = pattern.Int("repeat", 1, kMaxRepeats);
  const float bend = pattern.OptionalFloat("bend", -48, 48).value_or(0);
  const std::optional<float> strikeHz = pattern.OptionalFloat("hz", kMinHz, kMaxHz);
  const std::string text = pattern.Text("notes", 1, kMaxPatternBytes);
  pattern.Finish();
  std::vector<SynthNote> notes;
  if (pattern.failed()) return notes;
  const PatternPass pass = ParseNotes(text, step, strikeHz);
  pattern.Require(pass.problem.empty(), "notes", pass.problem);
  // Checked before the repeats are laid out, because short text can expand a lot: 2048 bytes hold
  // up to 1024 one-letter strikes, and 64 repeats would make 65536 notes.
  pattern.Require(pass.notes.size() * static_cast<std::size_t>(repeat) <= kMaxNotesPerPart, "notes",
                  "more than " + std::to_string(kMaxNotesPerPart) + " notes");
  if (pattern.failed()) return notes;
  const float passSeconds = static_cast<float>(pass.steps) * step;
  for (int r = 0; r < repeat; ++r) {
    for (SynthNote note : pass.notes) {
      // Pass times count from 0, so each repeat is shifted by whole passes: with "at" 0.5 and a
      // pass of 1 s, the third repeat starts at 2.5 s.
      note.startSeconds += start + static_cast<float>(r) * passSeconds;
      // The bend is relative to each note's own pitch: 12 ends an octave higher, and 0 keeps the
      // pitch steady.
      note.endHz = note.startHz * platform::SemitoneRatio(bend);
      notes.push_back(note);
    }
  }
  // Notes are added in rising start order, so checking the last one covers them all. A pattern of
  // rests alone has no notes and passes.
  pattern.Require(notes.empty() || notes.back().startSeconds < clipSeconds, "notes", "start after the clip's end");
  return notes;
}

SynthPart ReadPart(ContentObject part, float clipSeconds) {
  SynthPart p;
  p.wave = Choice(part, "wave", kWaves);
  p.gain = part.OptionalFloat("gain", 0, 4).value_or(1);
  if (part.Has("envelope")) p.envelope = ReadNumberSection<Envelope>(part.Object("envelope"), kEnvelopeFields);
  if (part.Has("filter")) p.filter = ReadFilter(part.Object("filter"));
  // Vibrato and tremolo are fields of the part itself, so they are read into p, while the envelope
  // is a struct of its own and is assigned whole.
  if (part.Has("vibrato")) ReadNumberSection(part.Object("vibrato"), p, kVibratoFields);
  if (part.Has("tremolo")) ReadNumberSection(part.Object("tremolo"), p, kTremoloFields);
  // The two flags must differ, so giving both or neither is an error.
  part.Require(part.Has("tone") != part.Has("pattern"), "tone", "give either a tone or a pattern");
  if (part.Has("tone")) p.notes.push_back(ReadTone(part.Object("tone"), clipSeconds));
  if (part.Has("pattern")) p.notes = ReadPattern(part.Object("pattern"), clipSeconds);
  part.Finish();
  return p;
}

}  // namespace

// Leaves clip.Finish() to the caller, which reads other keys such as "name" from the same object.
// A clip without "loop" plays once, and one without "seed" uses 1.
SynthRecipe ReadSoundRecipe(ContentObject& clip) {
  SynthRecipe recipe;
  recipe.lengthSeconds = clip.Float("length", 0.01f, kMaxClipSeconds);
  recipe.peak = clip.Float("peak", 0.05f, 1);
  recipe.loop = clip.Has("loop") && clip.Bool("loop");
  recipe.seed = static_cast<std::uint32_t>(clip.Has("seed") ? clip.Int("seed", 1, 1 << 30) : 1);
  for (ContentObject& part : clip.List("parts", 1, kMaxParts)) recipe.parts.push_back(ReadPart(part, recipe.lengthSeconds));
  return recipe;
}

// The variant has no parts of its own: the two shifts are all that is read here, and the rest
// derives from base, which stays unchanged.
SynthRecipe ReadSoundVariant(ContentObject& clip, const SynthRecipe& base) {
  const float semitones = clip.Float("semitones", -24, 24);
  const float formant = clip.Float("formant", -24, 24);
  return platform::Transposed(base, semitones, formant);
}
