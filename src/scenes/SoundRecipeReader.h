// Reads one clip's synthesiser recipe from the sound content (sounds/sounds.json), as
// the sound bank's loader asks for it. A clip is either made of parts:
//
//   {"name": "coin", "length": 0.35, "peak": 0.7, "loop": false, "seed": 1,
//    "parts": [{"wave": "triangle", "gain": 1,
//               "envelope": {"attack": 0.002, "decay": 0.3, "sustain": 0, "release": 0.03},
//               "filter": {"kind": "lowpass", "hz": 4000, "to_hz": 900, "q": 0.7},
//               "vibrato": {"hz": 6, "semitones": 0.3}, "tremolo": {"hz": 30, "depth": 0.5},
//               "tone": {"at": 0, "length": 0.2, "hz": 880, "to_hz": 440}}]}
//
// where "loop", "seed", "gain", "envelope", "filter" ("to_hz" inside it), "vibrato" and
// "tremolo" may be left out, and each part has either one "tone" (a single sweep) or a
// "pattern": {"at": 0, "step": 0.25, "repeat": 4, "bend": 0, "notes": "c4 e4 - g4 . x"}
// with notes written as a-g, an optional #, an octave 0-8; "-" holds the previous note
// a step longer, "." rests, "x" strikes the pattern's own "hz" (needed then), and "|"
// may mark bars. "bend" sweeps every note by that many semitones over its length.
//
// Or it is a variant of an earlier clip, the same gesture in another voice:
//   {"name": "yeah_girl", "like": "yeah", "semitones": 7, "formant": 4}
#pragma once

#include <string>

#include "platform/audio_synth.h"
#include "scenes/ContentJson.h"

// Reads the parts form of a clip (not "name"); problems go to the object's errors.
platform::SynthRecipe ReadSoundRecipe(ContentObject& clip);

// The variant form: the semitones and formant shift of `base`.
platform::SynthRecipe ReadSoundVariant(ContentObject& clip, const platform::SynthRecipe& base);
