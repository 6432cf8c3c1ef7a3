/*
 * Tracks which server base URL is in use and puts the common set-up on requests. Access to the
 * lists and the counter goes through State(), which first rebuilds them if the settings generation
 * has moved on. Requests take GetUrl and, after a failure, may step on with ChangeLink; the
 * position is shared, so a step made for one request also moves those built later. SetHeader works
 * apart from this state and reads the settings, preferences and game manager directly.
 */
#include "net/url.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "levels/game_manager.h"
#include "net/server_settings.h"

namespace {

struct LinkState {
  std::vector<std::string> developLink;
  std::vector<std::string> productionLink;
  bool productionInUse = false;
  int serverCounter = 0;
  std::uint64_t builtFor = 0;
  // Needed beside builtFor: the generation also starts at 0, so comparing numbers alone would skip
  // the very first build and leave both lists empty.
  bool built = false;
};

LinkState& RawState() {
  static LinkState state;
  return state;
}

bool ProductionSelected() {
  const GameManager* manager = GameManager::Instance();
  return manager != nullptr && manager->serverSelector == ServerSelector::Production;
}

// The state, built again from the current settings whenever they were replaced since the last build.
LinkState& State() {
  LinkState& state = RawState();
  const std::uint64_t generation = net::ServerSettings::Generation();
  if (!state.built || state.builtFor != generation) {
    const net::ServerSettings& settings = net::ServerSettings::Current();
    state.developLink = settings.developBaseUrls;
    state.productionLink = settings.productionBaseUrls;
    state.serverCounter = 0;
    // The selector is looked at only here and in SetServer, so a changed serverSelector has no
    // effect until one of them runs.
    state.productionInUse = ProductionSelected();
    state.builtFor = generation;
    state.built = true;
  }
  return state;
}

const std::vector<std::string>& InUse(const LinkState& state) {
  return state.productionInUse ? state.productionLink : state.developLink;
}

int& TimeoutStore() {
  static int seconds = URL::kDefaultTimeoutSeconds;
  return seconds;
}

}  // namespace

std::string URL::GetUrl() {
  LinkState& state = State();
  const std::vector<std::string>& links = InUse(state);
  // Covers the empty list too, where index 0 is already out of range.
  if (state.serverCounter < 0 || static_cast<std::size_t>(state.serverCounter) >= links.size()) return {};
  return links[static_cast<std::size_t>(state.serverCounter)];
}

bool URL::ChangeLink() {
  LinkState& state = State();
  const std::size_t count = InUse(state).size();
  // One is added to the counter rather than taken from count, which would wrap round for an empty
  // list. With three addresses, calls from 0 give true, true, false and leave 1, 2, 0, so the next
  // request starts at the first address again.
  if (static_cast<std::size_t>(state.serverCounter) + 1 >= count) {
    state.serverCounter = 0;
    return false;
  }
  ++state.serverCounter;
  return true;
}

void URL::ResetLinks() { State().serverCounter = 0; }

void URL::SetServer() {
  LinkState& state = State();
  state.serverCounter = 0;
  // State() may have just rebuilt with the same choice, but when the settings are unchanged it
  // does not, and this line is what applies the new selector.
  state.productionInUse = ProductionSelected();
}

void URL::SetHeader(platform::HttpRequest& request) {
  const net::ServerSettings& settings = net::ServerSettings::Current();
  const GameManager* manager = GameManager::Instance();
  // Copied into the request, so a later SetTimeoutSeconds affects only requests built after it.
  request.timeoutSeconds = TimeoutSeconds();
  request.AddHeader("device-uuid", engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid));
  request.AddHeader("secret-key", settings.secretKey);
  request.AddHeader("access-key", settings.accessKey);
  request.AddHeader("Authorization", "Bearer " + engine::PlayerPrefs::GetString(SharedPreferencesKeys::JwtKey));
  request.AddHeader("store-name", manager != nullptr ? manager->deviceConfig.abbreviation : std::string());
  request.AddHeader("Accept", "application/json");
}

int URL::TimeoutSeconds() { return TimeoutStore(); }

void URL::SetTimeoutSeconds(int seconds) { TimeoutStore() = seconds < 1 ? 1 : seconds; }

// These accessors return references into the shared state. A rebuild assigns over the lists, so
// copy what must be kept across a settings change.
const std::vector<std::string>& URL::developLink() { return State().developLink; }
const std::vector<std::string>& URL::productionLink() { return State().productionLink; }
const std::vector<std::string>& URL::LinkMain() { return InUse(State()); }
// Going through State() makes the counter read 0 directly after a settings change, before any
// request is built.
int URL::serverCounter() { return State().serverCounter; }
