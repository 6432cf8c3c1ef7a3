#pragma once
// The queue through which one SDK stand-in delivers its completions and events on the main thread. It wraps
// platform/completion_queue.h (same timing: Post(fn, framesLater) runs fn at the pump `framesLater` pumps from
// now, 0 = the next one; what is posted during a pump waits for the next one) and adds what a stand-in needs to
// be destroyed safely:
// - Close() (and the destructor) drops everything queued; nothing posted before or after it is ever run, even
//   when Close() is called from inside a callback of the pump that is running;
// - a callback that throws does not lose the other callbacks of that pump: the pump runs them all, then rethrows
//   the first exception;
// - Pump() called from inside one of its own callbacks does nothing.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include "platform/completion_queue.h"

namespace platform::sdk {

class CallbackQueue {
 public:
  CallbackQueue();
  CallbackQueue(const CallbackQueue&) = delete;
  CallbackQueue& operator=(const CallbackQueue&) = delete;
  ~CallbackQueue();

  void Post(std::function<void()> callback, int framesLater = 0);
  void Pump();
  void Close();
  bool Closed() const;
  std::size_t Pending() const;

 private:
  struct Shared {
    CompletionQueue queue;
    bool closed = false;
    bool pumping = false;
    std::exception_ptr firstError;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform::sdk
