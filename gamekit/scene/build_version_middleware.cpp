#include "gamekit/scene/build_version_middleware.h"

#include <utility>

#include "engine/log.h"
#include "engine/routine.h"

namespace {
// Takes the callback by value: a routine keeps its parameters alive, never what a caller captured.
engine::Routine WaitForStore(std::function<void(int)> callback) {
  while (!BuildVersionMiddleware::isRecive) co_await engine::NextFrame{};
  if (callback) callback(BuildVersionMiddleware::storeId);
}
}  // namespace

void BuildVersionMiddleware::GetVersion(std::function<void(int)> callback) {
  engine::Behaviour* host = mono.Get();
  if (host == nullptr) {
    engine::Debug::LogWarning("BuildVersionMiddleware.GetVersion: no host behaviour; the store is not reported");
    return;
  }
  host->StartCoroutine(WaitForStore(std::move(callback)));
}

void BuildVersionMiddleware::Reset() {
  isRecive = false;
  storeId = 1;
  mono = nullptr;
}
