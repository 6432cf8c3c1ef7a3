#pragma once
// Facts about the device. Main thread only.

#include <string>

namespace engine {

class SystemInfo {
 public:
  // The operating-system text, from uname: "<sysname> <release> <machine>", e.g. "Linux 6.1.0-13-amd64 x86_64";
  // "Unknown" when uname fails. Settable for tests; an empty text restores the uname value.
  static std::string operatingSystem();
  static void SetOperatingSystem(std::string text);

  // The device model text. Default "PC"; settable for tests.
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);

  // Restores the defaults.
  static void Reset();
};

}  // namespace engine
