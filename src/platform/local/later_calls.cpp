#include "platform/local/later_calls.h"

#include <utility>

#include "platform/local/delayed_calls.h"

namespace platform::local {

void LaterCalls::Queue(std::function<void()> call) { engine_.Get<DelayedCalls>().After(0, alive_, std::move(call)); }

}  // namespace platform::local
