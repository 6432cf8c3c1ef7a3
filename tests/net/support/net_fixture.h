#pragma once
// The world the net tests run requests in: a temporary data folder (stored preferences), loopback server
// settings, a game manager, and a host behaviour whose routines carry the requests. StepUntil runs frames (no
// sleeps) until a condition holds or a frame cap is reached.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/world.h"
#include "levels/game_manager.h"
#include "net/server_settings.h"
#include "tools/rest_standin/rest_standin.h"

namespace nettest {

inline constexpr const char* kSecretKey = "net-test-secret-key-0123456789-0123456789-0123456789-01234567";
inline constexpr const char* kAccessKey = "6f1c2a7e-3b9d-4e55-8a21-c0ffee123456";

// Options of a quiet loopback stand-in that expects the test keys, with or without the sample user.
inline standin::RestStandInOptions StandInOptions(bool seedSampleUser) {
  standin::RestStandInOptions options;
  options.secretKey = kSecretKey;
  options.accessKey = kAccessKey;
  options.seedSampleUser = seedSampleUser;
  options.printLine = [](const std::string&) {};
  return options;
}

// A behaviour that only hosts routines.
class Host : public engine::Behaviour {
  ENGINE_COMPONENT_NAMED(Host, engine::Behaviour, "NetTestHost")
 public:
  static void Describe(engine::TypeBuilder<Host>&) {}
};

class NetFixture : public ::testing::Test {
 protected:
  NetFixture();
  ~NetFixture() override;

  // Current settings with these base URLs in both lists (loopback http allowed) and the test keys.
  void UseServers(std::vector<std::string> develop, std::vector<std::string> production = {});
  // Runs frames until `done` or `maxFrames`; true when `done` held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2'000'000);
  // Runs `frames` more frames (to see that nothing else arrives).
  void StepFrames(int frames);

  engine::LogCapture log;
  engine::World world;
  GameManager* manager = nullptr;
  Host* host = nullptr;

 private:
  std::string dataDir_;
};

}  // namespace nettest
