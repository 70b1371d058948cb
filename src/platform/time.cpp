/*
 * Answers questions about time from the clock of Engine::Current(). While inFixedStep is set,
 * time() and deltaTime() switch to the fixed-step values; the other readings come from the same
 * field in both phases.
 */
#include "platform/time.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {
namespace {

const Clock& Now() { return Engine::Current().clock(); }

}  // namespace

float Time::time() { return static_cast<float>(Now().inFixedStep ? Now().fixedTime : Now().time); }
float Time::deltaTime() { return Now().inFixedStep ? Now().fixedDeltaTime : Now().deltaTime; }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::timeScale() { return Now().timeScale; }
// A negative scale is stored as 0, a pause.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(0.0f, scale); }
std::int64_t Time::frameCount() { return Now().frameCount; }
const Clock& Time::clock() { return Now(); }

}  // namespace platform
