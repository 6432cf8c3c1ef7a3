#pragma once
// The operations the content system hands out (engine/content/content_system.h). Each one is held through a
// ContentHandle<T>, a shared pointer: copy it freely, keep it in a field, or wait for it in a routine with
// `co_await handle;` (the wait keeps it alive).
//
// Timing: an operation never completes inside the call that made it. It completes in the platform-pump phase of a
// later frame (see docs/content-system.md for which one): then isDone() turns true, Status() is Succeeded or Failed,
// Result() holds the outcome, and the Completed callbacks run once, in the order they were added. A routine waiting
// on it resumes in the routines phase of that same frame.
//
// Completed callbacks: `handle->Completed += [](ContentOperation<GameObject*>& op) { ... };`. A callback added
// after completion runs at once, inside the +=. A callback that throws is logged (the fault boundary) and the
// others still run. Callbacks may start new operations (those complete on a later frame).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async_operation.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {

class ContentSystem;

enum class AsyncOperationStatus { None, Succeeded, Failed };
const char* AsyncOperationStatusName(AsyncOperationStatus status);

// Names one operation of one content system; never 0, never reused by that system.
using ContentOperationId = std::uint64_t;

enum class ContentOperationKind { Initialize, Instantiate, LoadAsset, DownloadSize, DownloadDependencies };
const char* ContentOperationKindName(ContentOperationKind kind);

// What every operation has, whatever its result type.
class ContentOperationBase : public AsyncOperation {
 public:
  ContentOperationBase(const ContentOperationBase&) = delete;
  ContentOperationBase& operator=(const ContentOperationBase&) = delete;

  ContentOperationId id() const { return id_; }
  ContentOperationKind kind() const { return kind_; }
  // The reference's key as given (empty for Initialize).
  const std::string& key() const { return key_; }

  AsyncOperationStatus Status() const { return status_; }
  bool isDone() const override { return status_ != AsyncOperationStatus::None; }
  // 0..1: for DownloadDependencies the share of the bytes to fetch that have arrived; for Instantiate and
  // LoadAsset the share of the packages of the load order that are loaded; 1 once done (also when failed).
  float progress() const override { return isDone() ? 1.0f : progress_; }
  float PercentComplete() const { return progress(); }
  // Why it failed, for logs and tests ("unknown key 'x'"); empty unless Failed.
  const std::string& error() const { return error_; }

 protected:
  ContentOperationBase() = default;
  virtual void RunCompletedCallbacks() = 0;
  virtual void DropCallbacks() = 0;
  virtual void ClearResult() = 0;

 private:
  friend class ContentSystem;
  ContentOperationId id_ = 0;
  ContentOperationKind kind_ = ContentOperationKind::Initialize;
  std::string key_;
  AsyncOperationStatus status_ = AsyncOperationStatus::None;
  float progress_ = 0.0f;
  std::string error_;
  // The loaded package this handle keeps in use (asset loads), dropped by ContentSystem::Release.
  std::shared_ptr<const void> packageUse_;
};

namespace detail {
// Runs one completion callback inside the fault boundary (content_operation.cpp).
void RunContentCallback(const std::function<void()>& call);
}  // namespace detail

template <class T>
class ContentOperation final : public ContentOperationBase {
 public:
  using Callback = std::function<void(ContentOperation&)>;

  // The callback list of the usual engine: `op->Completed += fn;`.
  class CompletedList {
   public:
    explicit CompletedList(ContentOperation& owner) : owner_(owner) {}
    CompletedList& operator+=(Callback callback) {
      if (!callback) return *this;
      if (owner_.isDone()) {
        detail::RunContentCallback([&] { callback(owner_); });
      } else {
        callbacks_.push_back(std::move(callback));
      }
      return *this;
    }
    std::size_t size() const { return callbacks_.size(); }

   private:
    friend class ContentOperation;
    ContentOperation& owner_;
    std::vector<Callback> callbacks_;
  };

  ContentOperation() = default;

  // The outcome once Succeeded. Instantiate: the new instance's root (nullptr on failure, and once that object
  // is destroyed); LoadAsset: the asset (empty on failure or after Release); DownloadSize: bytes (0 on failure);
  // Initialize and DownloadDependencies: true on success.
  T Result() const {
    if constexpr (std::is_same_v<T, GameObject*>) {
      return result_.Get();
    } else {
      return result_;
    }
  }

  CompletedList Completed{*this};

 private:
  friend class ContentSystem;
  using Stored = std::conditional_t<std::is_same_v<T, GameObject*>, Ref<GameObject>, T>;

  void RunCompletedCallbacks() override {
    std::vector<Callback> callbacks = std::move(Completed.callbacks_);
    Completed.callbacks_.clear();
    for (const Callback& callback : callbacks) detail::RunContentCallback([&] { callback(*this); });
  }
  void DropCallbacks() override { Completed.callbacks_.clear(); }
  void ClearResult() override { result_ = Stored{}; }

  Stored result_{};
};

template <class T>
using ContentHandle = std::shared_ptr<ContentOperation<T>>;

}  // namespace engine
