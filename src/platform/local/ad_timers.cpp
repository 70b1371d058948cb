/*
 * Keeps posted calls until they are due; those that fall due in the same frame run in the order
 * posted, not by due time.
 */
#include "platform/local/ad_timers.h"

#include <utility>

namespace platform::local {

void AdTimers::After(float realSeconds, std::weak_ptr<void> alive, std::function<void()> call) {
  const Clock& clock = engine_.clock();
  calls_.push_back({clock.unscaledTime + realSeconds, clock.frameCount, std::move(alive), std::move(call)});
}

// Calls may post further calls; those wait for a later frame.
void AdTimers::OnLateUpdate() {
  const Clock& clock = engine_.clock();
  // Due calls leave calls_ before any runs, since a call may post another and so invalidate the
  // iterators.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->postedFrame < clock.frameCount && it->due <= clock.unscaledTime) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  for (Call& call : due) {
    // Checked just before each call, as an earlier one may have ended this owner.
    if (!call.alive.expired()) call.call();
  }
}

}  // namespace platform::local
