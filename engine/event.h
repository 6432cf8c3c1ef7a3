#pragma once
// Event<Args...>: a listener list (button onClick, value-changed events, game callbacks).
//
// Two kinds of entries, called in this order by Invoke:
// 1. Persistent calls (wired in a scene or package, or by code): a target object or component, an entry point
//    name from the target's type table (engine/type_info.h) and an optional captured argument; or, with
//    passEventArgument, the event's own single argument (bool, int, float, string or object). Called through
//    CallMethod: an unknown name is logged at each call, never thrown. A call whose target is gone is skipped.
// 2. Runtime listeners added with AddListener, in the order added. A listener added with an owner is skipped
//    (and dropped) once the owner is destroyed.
//
// Safe to change while it runs: a listener added during Invoke is first called by the next Invoke; one removed
// during Invoke is not called afterwards (also within the same Invoke). An exception from a listener is logged
// (the fault boundary) and the remaining listeners still run. Invoke may be called again from a listener.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  InvokeArg argument;              // passed when passEventArgument is false
  bool passEventArgument = false;  // pass the event's argument instead (events with one argument)
};

namespace detail {
void ReportListenerFault(const Object* owner, std::string_view what);
template <class A>
InvokeArg ToInvokeArg(const A& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float>) {
    return InvokeArg(a);
  } else if constexpr (std::is_same_v<D, double>) {
    return InvokeArg(static_cast<float>(a));
  } else if constexpr (std::is_convertible_v<D, std::string_view>) {
    return InvokeArg(std::string(std::string_view(a)));
  } else if constexpr (std::is_pointer_v<D>) {
    return InvokeArg(Ref<Object>(dynamic_cast<Object*>(a)));
  } else if constexpr (requires { a.Get(); }) {
    return InvokeArg(Ref<Object>(dynamic_cast<Object*>(a.Get())));
  } else {
    return InvokeArg{};
  }
}
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  ListenerId AddListener(Listener listener) { return Add(Ref<Object>(), std::move(listener)); }
  ListenerId AddListener(Ref<Object> owner, Listener listener) { return Add(owner, std::move(listener)); }
  void RemoveListener(ListenerId id) {
    for (auto* list : {&listeners_, &added_}) {
      for (Entry& e : *list) {
        if (e.id == id) e.removed = true;
      }
    }
  }
  // Removes every runtime listener; persistent calls stay (as the usual engine).
  void RemoveAllListeners() {
    for (Entry& e : listeners_) e.removed = true;
    added_.clear();
  }
  int listenerCount() const {
    int n = 0;
    for (const Entry& e : listeners_) n += e.removed ? 0 : 1;
    for (const Entry& e : added_) n += e.removed ? 0 : 1;
    return n;
  }

  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
  void ClearPersistentCalls() { persistent_.clear(); }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

  void Invoke(Args... args) {
    ++depth_;
    // Persistent calls: a copy, so that a call may rewire the event.
    if (!persistent_.empty()) {
      std::vector<PersistentCall> calls = persistent_;
      for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (target == nullptr) continue;
        InvokeArg argument = call.argument;
        if constexpr (sizeof...(Args) == 1) {
          if (call.passEventArgument) argument = detail::ToInvokeArg(args...);
        }
        CallMethod(*target, call.method, argument);
      }
    }
    // listeners_ does not grow while depth_ > 0 (additions wait in added_), so indexes stay valid.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].removed) continue;
      if (listeners_[i].hasOwner && listeners_[i].owner.Get() == nullptr) {
        listeners_[i].removed = true;
        continue;
      }
      try {
        listeners_[i].listener(args...);  // stays in place: removal only marks it
      } catch (const std::exception& e) {
        detail::ReportListenerFault(listeners_[i].owner.Get(), e.what());
      } catch (...) {
        detail::ReportListenerFault(listeners_[i].owner.Get(), "unknown exception");
      }
    }
    if (--depth_ == 0) Settle();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    Ref<Object> owner;
    bool hasOwner = false;
    bool removed = false;
  };

  ListenerId Add(Ref<Object> owner, Listener listener) {
    const ListenerId id = nextId_++;
    (depth_ > 0 ? added_ : listeners_).push_back(Entry{id, std::move(listener), owner, !owner.id().IsNull(), false});
    return id;
  }
  void Settle() {
    std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    for (Entry& e : added_) {
      if (!e.removed) listeners_.push_back(std::move(e));
    }
    added_.clear();
  }

  std::vector<PersistentCall> persistent_;
  std::vector<Entry> listeners_;
  std::vector<Entry> added_;
  ListenerId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
