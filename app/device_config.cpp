/*
 * Fills the device record from the engine's application and system information and turns a store
 * number into its short name by table position.
 */
#include "app/device_config.h"

#include "engine/application.h"
#include "engine/system_info.h"

#include <array>
#include <cstddef>

std::string_view StoreAbbreviation(StoreId store) {
  // Indexed by the enumeration's number, so the order must follow StoreId: MyKet is 8 and gives
  // "mk".
  static constexpr std::array<std::string_view, 10> kAbbreviations = {"",   "as", "ps", "sa", "si",
                                                                       "sc", "cb", "ck", "mk", "ws"};
  const int index = static_cast<int>(store);
  if (index < 0 || static_cast<std::size_t>(index) >= kAbbreviations.size()) return {};
  return kAbbreviations[static_cast<std::size_t>(index)];
}

DeviceConfig::DeviceConfig(StoreId store)
    : version(engine::Application::version()),
      osName("Android"),
      osVersion(engine::SystemInfo::operatingSystem()),
      deviceModel(engine::SystemInfo::deviceModel()) {
  SetStorename(store);
}

void DeviceConfig::SetStorename(StoreId store) { abbreviation = std::string(StoreAbbreviation(store)); }
