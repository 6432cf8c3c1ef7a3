/*
 * Wraps each posted callback in a closure that holds the shared state only weakly, so a closure
 * that outlives its queue finds nothing to lock, or sees closed, and returns without running the
 * callback.
 */
#include "platform/sdk/callback_queue.h"

#include <utility>

namespace platform::sdk {

CallbackQueue::CallbackQueue() : shared_(std::make_shared<Shared>()) {}

CallbackQueue::~CallbackQueue() { Close(); }

void CallbackQueue::Post(std::function<void()> callback, int framesLater) {
  if (shared_->closed || !callback) return;
  // A strong pointer would make a cycle, the state owning a queue whose closures own the state.
  std::weak_ptr<Shared> weak = shared_;
  shared_->queue.Post(
      [weak, callback = std::move(callback)] {
        std::shared_ptr<Shared> shared = weak.lock();
        if (!shared || shared->closed) return;
        try {
          callback();
        } catch (...) {
          if (!shared->firstError) shared->firstError = std::current_exception();
        }
      },
      framesLater);
}

void CallbackQueue::Pump() {
  // The local copy keeps the queue alive while it runs, even when a callback destroys the owner of this object.
  std::shared_ptr<Shared> shared = shared_;
  if (shared->closed || shared->pumping) return;
  shared->pumping = true;
  shared->queue.Pump();
  shared->pumping = false;
  // The exchange empties the slot before the throw, and pumping is already false, so the next pump
  // runs normally without the old error.
  if (std::exception_ptr error = std::exchange(shared->firstError, nullptr)) std::rethrow_exception(error);
}

void CallbackQueue::Close() {
  shared_->closed = true;
  shared_->queue.Clear();
}

bool CallbackQueue::Closed() const { return shared_->closed; }

std::size_t CallbackQueue::Pending() const { return shared_->closed ? 0 : shared_->queue.Pending(); }

}  // namespace platform::sdk
