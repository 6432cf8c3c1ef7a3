#pragma once
// Completions that a platform service queues while it works and runs, on the main thread, when the frame loop
// pumps it. A completion posted while the queue is being pumped waits for the next pump, so a callback that
// starts new work never runs that work's completion in the same frame.

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

class CompletionQueue {
 public:
  // Runs `completion` at the pump `framesLater` pumps from now (0: the next pump).
  void Post(std::function<void()> completion, int framesLater = 0);
  // Runs the completions that are due, in the order they were posted.
  void Pump();
  std::size_t Pending() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    int framesLeft;
    std::function<void()> completion;
  };
  std::vector<Item> items_;
};

}  // namespace platform
