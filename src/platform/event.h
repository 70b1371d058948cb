// Events: a list of handlers called in subscription order.
//
// A handler may be tied to an owner object; it is skipped and dropped once the owner is
// destroyed, so a scene object never has to unsubscribe in its destructor. Handlers
// added or removed while the event runs take effect from the next call.
#pragma once

#include <functional>
#include <vector>

#include "platform/handle.h"

namespace platform {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = unsigned;

  Id Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }
  Id Subscribe(Object* owner, Handler handler) { return Add(std::move(handler), owner->lifeFlag(), true); }
  void Unsubscribe(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  void operator()(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !*e.ownerAlive; });
    const auto snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owned && !*e.ownerAlive) continue;
      e.handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    std::shared_ptr<bool> ownerAlive;
    bool owned;
  };

  Id Add(Handler handler, std::shared_ptr<bool> ownerAlive, bool owned) {
    entries_.push_back({++nextId_, std::move(handler), std::move(ownerAlive), owned});
    return nextId_;
  }

  std::vector<Entry> entries_;
  Id nextId_ = 0;
};

}  // namespace platform
