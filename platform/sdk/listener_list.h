#pragma once
// The listeners registered for one kind of SDK event (push token, message, referral), called in the order they
// were added.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdk/sdk_types.h"

namespace platform::sdk {

template <typename... Args>
class ListenerList {
 public:
  using Callback = std::function<void(const Args&...)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() { *alive_ = false; }

  // Adds `callback` under `id`, which the owner keeps unique (across all its lists, so that one RemoveListener
  // can serve them all). An empty callback or id 0 is ignored; gives whether the listener was added.
  bool Add(ListenerId id, Callback callback) {
    if (id == 0 || !callback) return false;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), false}));
    return true;
  }

  // Removes the listener `id`; false when it is not registered. A listener removed while a Notify runs is not
  // called by that Notify if it has not been called yet.
  bool Remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      entries_.erase(it);
      return true;
    }
    return false;
  }

  std::size_t Count() const { return entries_.size(); }

  // Calls every listener registered when the call starts, in order of Add. A listener may add or remove listeners
  // (one added now is called from the next Notify) and may destroy the owner of this list: the remaining
  // listeners are then not called. The arguments must not belong to the owner.
  void Notify(const Args&... args) {
    std::shared_ptr<bool> alive = alive_;
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const std::shared_ptr<Entry>& entry : snapshot) {
      if (!*alive) return;
      if (entry->removed) continue;
      entry->callback(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Callback callback;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::sdk
