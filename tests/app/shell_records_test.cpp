// The device record, the stored-preference key names and the silent log hook.

#include "app/device_config.h"
#include "app/log_facade.h"
#include "app/shared_preferences_keys.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/system_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks small app records against fixed values: store abbreviations, the device record built from
// engine facts, the stored key names, and a log hook that must stay silent. The abbreviation is
// tested both through the free function and through DeviceConfig, which must agree. The device
// tests set static engine values before building a record, and their fixture resets those values
// afterwards.
TEST(StoreAbbreviation, NamesEveryStoreAndNothingElse) {
  // Stores are plain integers here so that 10 and -1, which have no abbreviation, can be cast and
  // tried too.
  const struct {
    int store;
    const char* abbreviation;
  } cases[] = {{0, ""},   {1, "as"}, {2, "ps"}, {3, "sa"}, {4, "si"}, {5, "sc"},
               {6, "cb"}, {7, "ck"}, {8, "mk"}, {9, "ws"}, {10, ""}, {-1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    EXPECT_EQ(c.abbreviation, StoreAbbreviation(static_cast<StoreId>(c.store)));
    EXPECT_EQ(c.abbreviation, DeviceConfig(static_cast<StoreId>(c.store)).abbreviation);
  }
}

class DeviceConfigTest : public testing::Test {
 protected:
  // The version and system facts are static, so without the reset they would carry over into later
  // tests.
  void TearDown() override {
    engine::Application::Reset();
    engine::SystemInfo::Reset();
  }
};

TEST_F(DeviceConfigTest, TakesTheDeviceFactsWhenBuilt) {
  engine::Application::SetVersion("2.3.1");
  engine::SystemInfo::SetOperatingSystem("Android OS 13 / API-33");
  engine::SystemInfo::SetDeviceModel("Tablet X");
  // Built after the setters, because the record takes its facts at construction.
  const DeviceConfig device(StoreId::CafeBazar);
  EXPECT_EQ("", device.fcmToken);
  EXPECT_EQ("2.3.1", device.version);
  EXPECT_EQ("Android", device.osName);
  EXPECT_EQ("Android OS 13 / API-33", device.osVersion);
  EXPECT_EQ("Tablet X", device.deviceModel);
  EXPECT_EQ("cb", device.abbreviation);
}

TEST_F(DeviceConfigTest, BuildWithoutStoreSendsAnEmptyStoreName) {
  EXPECT_EQ("", DeviceConfig().abbreviation);
  DeviceConfig device(StoreId::MyKet);
  // Setting no store must replace the abbreviation from the constructor, not keep it.
  device.SetStorename(StoreId::NoneStore);
  EXPECT_EQ("", device.abbreviation);
}

// The key texts are the names of values already stored on devices: renaming one loses the user's sign-in.
TEST(SharedPreferencesKeys, KeepTheStoredNamesAndMarkTheTokenSecret) {
  EXPECT_EQ("phoneNumberKey", SharedPreferencesKeys::phoneNumberKey);
  EXPECT_EQ("prefixKey", SharedPreferencesKeys::prefixKey);
  EXPECT_EQ("tokenKey", SharedPreferencesKeys::tokenKey);
  EXPECT_EQ("JwtKey", SharedPreferencesKeys::JwtKey);
  EXPECT_EQ("UUID", SharedPreferencesKeys::uuid);
  // Both sign-in keys must count as secret, while the phone number and UUID keys must not.
  EXPECT_TRUE(SharedPreferencesKeys::IsSecret(SharedPreferencesKeys::JwtKey));
  EXPECT_TRUE(SharedPreferencesKeys::IsSecret(SharedPreferencesKeys::tokenKey));
  EXPECT_FALSE(SharedPreferencesKeys::IsSecret(SharedPreferencesKeys::phoneNumberKey));
  EXPECT_FALSE(SharedPreferencesKeys::IsSecret(SharedPreferencesKeys::uuid));
}

TEST(LogHook, WritesNothingWhateverItIsGiven) {
  // The capture has to exist before the calls to see anything they write. The calls mix argument
  // types and include one with no arguments.
  engine::LogCapture capture;
  LOG::Log("JwtKey", std::string("eyJhbGciOiJIUzI1NiJ9.secret"), 1234, 2.5, nullptr);
  LOG::Log();
  EXPECT_TRUE(capture.Entries().empty()) << capture.Joined();
}

}  // namespace
