/*
 * Builds and tears down the surroundings of each net test. Settings, GUID source, time-out,
 * progress route and data path are process-wide, so the constructor sets them to known values and
 * the destructor puts them back, keeping one test from leaking into the next. Requests make
 * progress only while frames run, so a test starts a request and then steps the world until its
 * callback has fired.
 */
#include "net/support/net_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "net/api_route.h"
#include "net/device_id.h"
#include "net/url.h"

namespace nettest {

NetFixture::NetFixture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "net-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure dataDir_
  // stays empty and the destructor removes nothing.
  if (char* made = ::mkdtemp(pattern.data())) dataDir_ = made;
  engine::Application::SetPersistentDataPath(dataDir_);
  engine::PlayerPrefs::Reload();
  net::SetGuidSource({});
  URL::SetTimeoutSeconds(URL::kDefaultTimeoutSeconds);
  ApiRoute::SetPlayerProgress("");
  engine::GameObject* object = world.CreateGameObject("GameManager");
  manager = object->AddComponent<GameManager>();
  manager->storeId = StoreId::CafeBazar;
  manager->deviceConfig.SetStorename(StoreId::CafeBazar);
  host = world.CreateGameObject("Host")->AddComponent<Host>();
  // Comes after the manager is set up, because the arrival of settings picks the address list by
  // the manager's selector.
  UseServers({"https://dev.invalid"}, {"https://prod.invalid"});
}

NetFixture::~NetFixture() {
  net::ServerSettings::SetCurrent({});
  net::SetGuidSource({});
  URL::SetTimeoutSeconds(URL::kDefaultTimeoutSeconds);
  ApiRoute::SetPlayerProgress("");
  engine::Application::SetPersistentDataPath("");
  engine::PlayerPrefs::Reload();
  // With an error code remove_all reports failure without throwing, which matters in a destructor.
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void NetFixture::UseServers(std::vector<std::string> develop, std::vector<std::string> production) {
  net::ServerSettings settings;
  settings.developBaseUrls = std::move(develop);
  settings.productionBaseUrls = std::move(production);
  settings.secretKey = kSecretKey;
  settings.accessKey = kAccessKey;
  settings.allowLoopbackHttp = true;
  net::ServerSettings::SetCurrent(std::move(settings));
}

bool NetFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    world.Step(1.0 / 60.0);
  }
  // Catches a condition that came true in the very last frame.
  return done();
}

void NetFixture::StepFrames(int frames) { world.StepFrames(frames, 1.0 / 60.0); }

}  // namespace nettest
