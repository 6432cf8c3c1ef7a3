#include "platform/completion_queue.h"

#include <utility>

namespace platform {

void CompletionQueue::Post(std::function<void()> completion, int framesLater) {
  items_.push_back({framesLater < 0 ? 0 : framesLater, std::move(completion)});
}

void CompletionQueue::Pump() {
  if (items_.empty()) return;
  std::vector<Item> current;
  current.swap(items_);
  std::vector<Item> later;
  for (Item& item : current) {
    if (item.framesLeft > 0) {
      --item.framesLeft;
      later.push_back(std::move(item));
      continue;
    }
    item.completion();
  }
  // Keep what is not due yet ahead of what the completions posted meanwhile.
  later.insert(later.end(), std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
  items_.swap(later);
}

}  // namespace platform
