/*
 * Drives a sound's pitch along half a sine wave and ends it by a timed call, not by testing the
 * elapsed time. Pitching stores the sound, base pitch and start time and schedules StopPitch by
 * name; Update then writes the pitch each frame until StopPitch clears isActive and, outside the
 * Garage scene, destroys the object.
 */
#include "vehicle/ThrottlePitch.h"

#include <cmath>
#include <string>

#include "platform/gameobject.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "vehicle/Motorcycle_Controller.h"

// Pitching schedules the method by this string, so it has to be exposed under the same one.
ThrottlePitch::ThrottlePitch() { Expose(std::string(kStopPitch), &ThrottlePitch::StopPitch); }

void ThrottlePitch::Pitching(platform::AudioSource& sound, float pitch) {
  Invoke(kStopPitch, kRevSeconds);
  soundSource = &sound;
  basePitch = pitch;
  isActive = true;
  startTime = platform::Time::time();
}

void ThrottlePitch::Update() {
  if (!isActive || !soundSource) return;
  const float elapsed = platform::Time::time() - startTime;
  // With basePitch 1, 0.25 s gives 1 + 2 * 0.707 = 2.41, 0.5 s gives the peak of 3, and 1 s is
  // back at 1.
  soundSource->pitch = basePitch + kRevHeight * std::sin(platform::mathf::kPi * elapsed / kRevSeconds);
}

// The garage keeps its rev component for the next vehicle shown; a race needs it once.
void ThrottlePitch::StopPitch() {
  isActive = false;
  if (platform::AudioSource* sound = soundSource.get()) {
    // The vehicle is looked for on the sound's root object; where there is none, the sound keeps
    // the last pitch Update wrote.
    auto* vehicle = sound->transform().root().gameObject().GetComponent<Motorcycle_Controller>();
    if (vehicle) {
      vehicle->isPitching = false;
      sound->pitch = vehicle->minPitch;
    }
  }
  if (platform::SceneManager::GetActiveSceneName() != "Garage") platform::Destroy(&gameObject());
}
