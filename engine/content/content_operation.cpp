/*
 * Turns operation states and kinds into text, and runs one Completed callback so that whatever it
 * throws becomes a log entry and never reaches the caller.
 */
#include "engine/content/content_operation.h"

#include <exception>

#include "engine/log.h"

namespace engine {

const char* AsyncOperationStatusName(AsyncOperationStatus status) {
  switch (status) {
    case AsyncOperationStatus::None: return "None";
    case AsyncOperationStatus::Succeeded: return "Succeeded";
    case AsyncOperationStatus::Failed: return "Failed";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast. With no default
  // in the switch, a compiler can still warn about an enumerator left out.
  return "None";
}

const char* ContentOperationKindName(ContentOperationKind kind) {
  switch (kind) {
    case ContentOperationKind::Initialize: return "Initialize";
    case ContentOperationKind::Instantiate: return "Instantiate";
    case ContentOperationKind::LoadAsset: return "LoadAsset";
    case ContentOperationKind::DownloadSize: return "DownloadSize";
    case ContentOperationKind::DownloadDependencies: return "DownloadDependencies";
  }
  return "Initialize";
}

namespace detail {

void RunContentCallback(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Debug::LogException("content operation Completed callback", e.what());
  } catch (...) {
    Debug::LogException("content operation Completed callback", "unknown exception");
  }
}

}  // namespace detail
}  // namespace engine
