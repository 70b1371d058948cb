/*
 * Saves the time scale and the list of playing sources on Hold and gives them back on Resume, with
 * holding_ pairing the two.
 */
#include "platform/local/ad_pause.h"

#include "platform/time.h"

namespace platform::local {

void GamePause::Hold() {
  // A second Hold would otherwise save the 0 set below as the scale to restore.
  if (holding_) return;
  holding_ = true;
  timeScale_ = Time::timeScale();
  Time::SetTimeScale(0);
  for (const Ref<AudioSource>& source : Engine::Current().Get<AudioSystem>().sources()) {
    if (AudioSource* live = source.get(); live && live->isPlaying()) {
      live->Pause();
      paused_.push_back(source);
    }
  }
}

void GamePause::Resume() {
  if (!holding_) return;
  holding_ = false;
  Time::SetTimeScale(timeScale_);
  for (const Ref<AudioSource>& source : paused_) {
    if (AudioSource* live = source.get()) live->UnPause();
  }
  paused_.clear();
}

}  // namespace platform::local
