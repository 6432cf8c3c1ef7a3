/*
 * Answers with the system and device texts held in one shared state, which the setters change and
 * Reset replaces whole. The system text is asked from uname on each call unless an override is
 * set.
 */
#include "engine/system_info.h"

#include <sys/utsname.h>

#include <utility>

namespace engine {
namespace {

constexpr const char* kDefaultDeviceModel = "PC";

struct SystemInfoState {
  std::string operatingSystemOverride;
  std::string deviceModel = kDefaultDeviceModel;
};

SystemInfoState& State() {
  // Built on first use, so it does not depend on the start-up order of other statics.
  static SystemInfoState state;
  return state;
}

std::string UnameText() {
  struct utsname names {};
  if (::uname(&names) != 0) return "Unknown";
  return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

}  // namespace

std::string SystemInfo::operatingSystem() {
  const std::string& text = State().operatingSystemOverride;
  return text.empty() ? UnameText() : text;
}

void SystemInfo::SetOperatingSystem(std::string text) { State().operatingSystemOverride = std::move(text); }

// The reference is to the shared string, so a later SetDeviceModel or Reset changes what its
// holder reads.
const std::string& SystemInfo::deviceModel() { return State().deviceModel; }
void SystemInfo::SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }

void SystemInfo::Reset() { State() = SystemInfoState{}; }

}  // namespace engine
