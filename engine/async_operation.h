#pragma once
// An operation that completes on a later frame (a web request, a content load, a scene load). A routine waits
// for one with `co_await op;` (a reference that must outlive the wait, e.g. a local of the routine) or
// `co_await sharedPtrToOp;` (kept alive by the wait). The wait is checked in the routines phase of each frame, so
// a completion delivered by a platform pump resumes its routine in the same frame. A routine that awaits an
// operation already done goes on at once.

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  // 0..1; 1 once done unless the operation reports otherwise.
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// An operation finished by hand: services and tests hold one and call SetProgress / Complete.
class ManualAsyncOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return done_ ? 1.0f : progress_; }
  void SetProgress(float value) { progress_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
  void Complete() { done_ = true; }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
};

}  // namespace engine
