// Hearing the game: the sound backend behind the components of audio.h.
//
// The `AudioSystem` keeps every source's true state on its own (the null backend), so a
// game that is not heard behaves exactly like one that is. `StartSound` is called once
// by the launcher, before the first scene: unless it is told to stay silent (headless
// runs) it opens the default output device of OpenAL Soft and adds a service that,
// every frame after drawing, mirrors the sounding sources into it: one device voice
// per sounding clip or one-shot, each clip's samples uploaded once, volume and mute as
// gain, pitch as playback rate, looping, pause and stop, and the fall-off with the
// distance from the main camera. When no device opens, the null backend stays and the
// game runs on silently. Either way one log line says which backend plays.
//
// The device is closed when the engine goes away.
#pragma once

#include "platform/engine.h"

namespace platform {

enum class SoundBackend { Null, OpenAL };

// `silent`: no device is tried (headless runs).
SoundBackend StartSound(Engine& engine, bool silent);

}  // namespace platform
