#include "analytics_world.h"

#include <stdlib.h>

#include <filesystem>

#include "analytics/fcm_token_registration.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "platform/json.h"

namespace analytics_test {
namespace {

const platform::sdk::EventLog* LogOf(analytics::SdkServices& sdks, std::string_view sdk) {
  if (sdk == "analytics" || sdk == "messaging") {
    return sdks.localAnalytics() != nullptr ? &sdks.localAnalytics()->Log() : nullptr;
  }
  if (sdk == "push") return sdks.localPush() != nullptr ? &sdks.localPush()->Log() : nullptr;
  if (sdk == "ads") return sdks.localAds() != nullptr ? &sdks.localAds()->Log() : nullptr;
  return nullptr;
}

}  // namespace

AnalyticsWorldTest::AnalyticsWorldTest() {
  char pattern[] = "/tmp/analytics_test.XXXXXX";
  // mkdtemp rewrites the X's in place, hence the writable array.
  if (::mkdtemp(pattern) != nullptr) folder = pattern;
  engine::Application::SetPersistentDataPath(folder);
  // Reloaded after the path changes, so values read from the earlier folder are dropped.
  engine::PlayerPrefs::Reload();
  analytics::SetFcmTokenSender(
      [this](engine::Behaviour& /*host*/, const std::string& token) { tokenSends.push_back(token); });
  GoogleAds::SetInterstitialUnitId("test-interstitial-unit");
}

AnalyticsWorldTest::~AnalyticsWorldTest() {
  // The sender captures `this`, so it must not outlive the fixture.
  analytics::SetFcmTokenSender({});
  GoogleAds::SetInterstitialUnitId("");
  engine::Application::Reset();
  engine::PlayerPrefs::Reload();
  if (!folder.empty()) std::filesystem::remove_all(folder);
}

void AnalyticsWorldTest::StartScene() {
  manager = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  events = world.CreateGameObject("EventManager")->AddComponent<EventSender::EventManager>();
  ads = world.CreateGameObject("GoogleAds")->AddComponent<GoogleAds>();
  Frames(2);
  ClearRecords();
}

void AnalyticsWorldTest::Frames(int frames) { world.StepFrames(frames, 1.0 / 60.0); }

nlohmann::json AnalyticsWorldTest::Lines(std::string_view sdk) {
  nlohmann::json lines = nlohmann::json::array();
  if (const platform::sdk::EventLog* eventLog = LogOf(sdks(), sdk)) {
    for (const platform::sdk::CallRecord& record : eventLog->Records()) {
      if (record.sdk == sdk) lines.push_back(nlohmann::json(record.Line()));
    }
  }
  return lines;
}

std::vector<std::string> AnalyticsWorldTest::Ops(std::string_view sdk) {
  std::vector<std::string> ops;
  for (const nlohmann::json& line : Lines(sdk)) ops.push_back(line["op"].get<std::string>());
  return ops;
}

void AnalyticsWorldTest::ClearRecords() {
  if (auto* sdk = sdks().localAnalytics()) sdk->Log().ClearRecords();
  if (auto* sdk = sdks().localPush()) sdk->Log().ClearRecords();
  if (auto* sdk = sdks().localAds()) sdk->Log().ClearRecords();
}

void AnalyticsWorldTest::SetUser(std::string_view userJson) {
  std::optional<platform::Json> parsed = platform::ParseJson(userJson);
  // ASSERT_TRUE leaves only this function: on bad JSON the test is marked failed but goes on with
  // the old record.
  ASSERT_TRUE(parsed.has_value()) << userJson;
  manager->userdata = Data::User::UserData(platform::JsonView(*parsed));
}

std::string UserWithChildren(std::string_view prefix, std::string_view phone, std::vector<std::string> children) {
  std::string players = "[";
  // A comma goes before each child but the first, so no children give "[]". The texts are inserted
  // unescaped and must already be valid JSON.
  for (std::size_t i = 0; i < children.size(); ++i) players += (i == 0 ? "" : ",") + children[i];
  players += "]";
  return R"({"id": 7, "mobile_number_prefix": ")" + std::string(prefix) + R"(", "mobile_number": ")" +
         std::string(phone) + R"(", "players": )" + players + "}";
}

}  // namespace analytics_test
