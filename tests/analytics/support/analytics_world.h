#pragma once
// A small world with the start scene's persistent objects (game manager, event dispatcher, ads wrapper) over the
// SDK stand-ins, stored preferences in a temporary folder, and the push-token sends caught instead of going to
// the server. Tests read what reached each SDK as the stand-ins' log lines.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/event_manager.h"
#include "analytics/google_ads.h"
#include "analytics/sdk_services.h"
#include "engine/log.h"
#include "engine/world.h"
#include "levels/game_manager.h"

namespace analytics_test {

class AnalyticsWorldTest : public ::testing::Test {
 protected:
  AnalyticsWorldTest();
  ~AnalyticsWorldTest() override;

  // Adds the game manager, the dispatcher and the ads wrapper (each on its own object) and runs two frames, so
  // that the wrappers exist and the analytics dependency check has completed; then forgets the records so far.
  void StartScene();
  // Runs `frames` frames of 1/60 s (each pumps the SDKs once).
  void Frames(int frames = 1);

  analytics::SdkServices& sdks() { return world.GetService<analytics::SdkServices>(); }
  // The log lines of one SDK ("analytics", "messaging", "push", "ads"), oldest first, as one JSON array.
  nlohmann::json Lines(std::string_view sdk);
  // The "op" of every line of one SDK.
  std::vector<std::string> Ops(std::string_view sdk);
  void ClearRecords();

  // Replaces the manager's user record with the one parsed from `userJson` ("null" for no user).
  void SetUser(std::string_view userJson);

  engine::LogCapture log;
  std::string folder;
  engine::World world;
  GameManager* manager = nullptr;
  EventSender::EventManager* events = nullptr;
  GoogleAds* ads = nullptr;
  std::vector<std::string> tokenSends;  // tokens handed to the server, in order
};

// A user whose children are given as JSON objects, e.g. {"id": 5, "gender": "2"}; no children: one guest.
std::string UserWithChildren(std::string_view prefix, std::string_view phone, std::vector<std::string> children);

}  // namespace analytics_test
