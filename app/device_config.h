#pragma once
// The device and store record sent with the configuration request, as request headers and with the analytics.
// Built once by the game manager at start; main thread only. A plain value.

#include <string>
#include <string_view>

// The store this build is published in (a designer setting of the game manager).
enum class StoreId {
  NoneStore = 0,
  AppStore = 1,
  GooglePlay = 2,
  SibApp = 3,
  SibIrani = 4,
  SibChe = 5,
  CafeBazar = 6,
  CharKhune = 7,
  MyKet = 8,
  WebSite = 9,
};

// The store's short name sent as the "store-name" header: "" for NoneStore, "as", "ps", "sa", "si", "sc", "cb",
// "ck", "mk", "ws" for the others in order. A value outside the enumeration (bad designer data) gives "".
std::string_view StoreAbbreviation(StoreId store);

class DeviceConfig {
 public:
  // fcmToken empty, version from engine::Application::version(), osName "Android", osVersion and deviceModel from
  // engine::SystemInfo, then SetStorename(store). The game manager passes its own storeId.
  explicit DeviceConfig(StoreId store = StoreId::NoneStore);

  // Sets abbreviation to StoreAbbreviation(store).
  void SetStorename(StoreId store);

  std::string fcmToken;      // the push-messaging token; filled by the analytics subsystem when it arrives
  std::string version;       // the app's version text
  std::string osName;        // always "Android"
  std::string osVersion;     // the operating system's description text
  std::string deviceModel;   // the device model text
  std::string abbreviation;  // the store's short name ("store-name" header)
};
