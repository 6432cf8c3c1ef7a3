// The server addresses, the route table and the common headers, without a network.
#include "net/url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/settings_reader.h"
#include "levels/user_data.h"
#include "net/api_route.h"
#include "net/server_settings.h"
#include "platform/json.h"
#include "net/support/net_fixture.h"

namespace {

using nettest::NetFixture;

class UrlTest : public NetFixture {};

// ChangeLink moves to the next address and returns true. From the last one it goes back to index 0
// and returns false, which tells a caller that the whole list has been tried. With three addresses
// four calls give index 1, 2, 0, 1 and only the third returns false. With one address each call
// returns false and the index stays 0.
TEST_F(UrlTest, ChangeLinkWalksTheListInUseAndComesBackToTheFirstAddress) {
  struct Case {
    const char* name;
    std::vector<std::string> links;
    // results[i] is what call i returns and counters[i] the index after it, so both lists need the
    // same length.
    std::vector<bool> results;
    std::vector<int> counters;
  };
  const std::vector<Case> cases = {
      {"one address", {"https://a.invalid"}, {false, false, false}, {0, 0, 0}},
      {"three addresses",
       {"https://a.invalid", "https://b.invalid", "https://c.invalid"},
       {true, true, false, true},
       {1, 2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseServers(c.links);
    ASSERT_EQ(URL::serverCounter(), 0);
    ASSERT_EQ(URL::GetUrl(), c.links[0]);
    for (std::size_t i = 0; i < c.results.size(); ++i) {
      EXPECT_EQ(URL::ChangeLink(), c.results[i]) << "call " << i;
      EXPECT_EQ(URL::serverCounter(), c.counters[i]) << "call " << i;
      EXPECT_EQ(URL::GetUrl(), c.links[static_cast<std::size_t>(c.counters[i])]);
    }
    // The three-address case ends on index 1, so there the reset has something to undo.
    URL::ResetLinks();
    EXPECT_EQ(URL::serverCounter(), 0);
  }
}

TEST_F(UrlTest, SetServerSwitchesToTheFirstAddressOfTheSelectedList) {
  UseServers({"https://dev1.invalid", "https://dev2.invalid"}, {"https://prod1.invalid", "https://prod2.invalid"});
  EXPECT_EQ(URL::GetUrl(), "https://dev1.invalid") << "the manager starts on Develop";
  // Moves off index 0 first. Otherwise the check that SetServer returns to the start of the list
  // would pass even if it left the index alone.
  ASSERT_TRUE(URL::ChangeLink());

  manager->serverSelector = ServerSelector::Production;
  URL::SetServer();
  EXPECT_EQ(URL::serverCounter(), 0);
  EXPECT_EQ(URL::GetUrl(), "https://prod1.invalid");

  manager->serverSelector = ServerSelector::Develop;
  URL::SetServer();
  EXPECT_EQ(URL::GetUrl(), "https://dev1.invalid");
}

// There is no SetServer call here: installing new settings has to read the selector by itself.
TEST_F(UrlTest, TheListIsChosenBySelectorWhenTheSettingsArrive) {
  manager->serverSelector = ServerSelector::Production;
  UseServers({"https://dev.invalid"}, {"https://prod.invalid"});
  EXPECT_EQ(URL::GetUrl(), "https://prod.invalid");
}

// Index 0 is already out of range for an empty list, so GetUrl must answer with empty text instead
// of reading an element.
TEST_F(UrlTest, AnEmptyListGivesNoAddressAndChangeLinkStaysAtZero) {
  UseServers({});
  EXPECT_EQ(URL::GetUrl(), "");
  EXPECT_FALSE(URL::ChangeLink());
  EXPECT_EQ(URL::serverCounter(), 0);
}

std::vector<std::string> Names(const platform::HttpRequest& request) {
  std::vector<std::string> names;
  for (const auto& header : request.headers) names.push_back(header.name);
  return names;
}

// SetHeader adds to the request and keeps what is there: X-First stays at position 0 and the
// common headers follow from position 1. The time-out of 60 is the default that the fixture
// restores before each test.
TEST_F(UrlTest, SetHeaderPutsTheTimeOutAndTheCommonHeadersInOrder) {
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::uuid, "device-1");
  platform::HttpRequest request = platform::HttpRequest::Get("https://dev.invalid/x");
  request.AddHeader("X-First", "kept first");
  URL::SetHeader(request);
  EXPECT_EQ(request.timeoutSeconds, 60);
  EXPECT_EQ(Names(request), (std::vector<std::string>{"X-First", "device-uuid", "secret-key", "access-key",
                                                      "Authorization", "store-name", "Accept"}));
  EXPECT_EQ(request.headers[1].value, "device-1");
  EXPECT_EQ(request.headers[2].value, nettest::kSecretKey);
  EXPECT_EQ(request.headers[3].value, nettest::kAccessKey);
  EXPECT_EQ(request.headers[4].value, "Bearer ") << "no stored token: the word and one blank";
  EXPECT_EQ(request.headers[5].value, "cb");
  EXPECT_EQ(request.headers[6].value, "application/json");

  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, "tok-1");
  // This request has no header of its own, so the common ones start at position 0 and
  // Authorization is at 3, not 4 as above.
  platform::HttpRequest next = platform::HttpRequest::Get("https://dev.invalid/x");
  URL::SetHeader(next);
  EXPECT_EQ(next.headers[3].value, "Bearer tok-1") << "the token is read afresh for every request";
}

// The paths are written out as literals so that an accidental change to a route fails here. The
// two login constants must stay one and the same path.
TEST_F(UrlTest, RoutesAreTheServerPaths) {
  EXPECT_EQ(ApiRoute::LoginRequestOtp, ApiRoute::LoginWithOtp);
  EXPECT_EQ(ApiRoute::AppConfig, "/api/v1/apps/config");
  EXPECT_EQ(ApiRoute::SendFCM, "/api/v1/users/devices");
}

// The steps build on each other, because the route is static and each call either replaces it or
// leaves it. The fixture has cleared it, which the first check relies on.
TEST_F(UrlTest, PlayerProgressFollowsTheLastUserWithAChild) {
  EXPECT_EQ(ApiRoute::PlayerProgress(), "");
  auto user = [](const char* text) {
    platform::Json json = *platform::ParseJsonObject(text);
    return Data::User::UserData(platform::JsonView(json));
  };
  ApiRoute::NotePlayerProgressOf(user(R"({"id": 1, "players": []})"));
  EXPECT_EQ(ApiRoute::PlayerProgress(), "") << "a user without children sets no route";
  ApiRoute::NotePlayerProgressOf(user(R"({"id": 1, "players": [{"id": 101}]})"));
  EXPECT_EQ(ApiRoute::PlayerProgress(), "/api/v1/users/players/101/progress");
  // The first child in the list decides, not the lowest id or the one used before: 205 stands
  // ahead of 101 and wins.
  ApiRoute::NotePlayerProgressOf(user(R"({"id": 1, "players": [{"id": 205}, {"id": 101}]})"));
  EXPECT_EQ(ApiRoute::PlayerProgress(), "/api/v1/users/players/205/progress");
  ApiRoute::NotePlayerProgressOf(Data::User::UserData());
  EXPECT_EQ(ApiRoute::PlayerProgress(), "/api/v1/users/players/205/progress") << "no user keeps the last route";
}

TEST(ServerSettingsTest, OnlyHttpsBaseUrlsAndLoopbackHttpWhenAllowedAreKept) {
  struct Case {
    const char* url;
    bool allowLoopback;
    bool accepted;
  };
  const Case cases[] = {
      {"https://api.example.org", false, true},
      {"https://api.example.org:8443", false, true},
      {"https://api.example.org/", false, false},
      {"https://api.example.org/api", false, false},
      {"https://api.example.org?x=1", false, false},
      {"https://", false, false},
      {"http://api.example.org", false, false},
      {"http://api.example.org", true, false},
      {"http://127.0.0.1:8080", false, false},
      {"http://127.0.0.1:8080", true, true},
      {"http://localhost", true, true},
      {"http://localhost.example.org", true, false},
      {"http://127.0.0.1@evil.example.org", true, false},
      {"ftp://api.example.org", true, false},
      {"HTTPS://api.example.org", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.allowLoopback ? " (loopback allowed)" : ""));
    EXPECT_EQ(net::ServerSettings::IsAcceptableBaseUrl(c.url, c.allowLoopback), c.accepted);
  }
}

TEST(ServerSettingsTest, ReadsTheSettingsFileAndDropsBadEntriesWithoutLoggingSecrets) {
  engine::LogCapture log;
  // One text mixes good and bad values to show that a bad one costs only itself. The two unusable
  // list entries are dropped and the first is kept, text in place of a list gives an empty list,
  // and both keys are still read.
  const net::ServerSettings settings = net::ServerSettings::FromText(R"({
    "server": {"developBaseUrls": ["https://dev.example.org", "http://dev.example.org", 7],
               "productionBaseUrls": "https://prod.example.org",
               "secretKey": "s3cret-value", "accessKey": "acc3ss-value", "allowLoopbackHttp": "yes"},
    "geolocationHost": "http://geo.example.org/json"})");
  EXPECT_EQ(settings.developBaseUrls, (std::vector<std::string>{"https://dev.example.org"}));
  EXPECT_TRUE(settings.productionBaseUrls.empty());
  EXPECT_EQ(settings.secretKey, "s3cret-value");
  EXPECT_EQ(settings.accessKey, "acc3ss-value");
  EXPECT_FALSE(settings.allowLoopbackHttp) << "only a JSON true allows loopback http";
  EXPECT_EQ(settings.geolocationHost, "") << "a host with a scheme or path is refused";
  // A loose lower bound, since the exact warning lines are checked case by case in
  // ServerSettingsWarningTest.
  EXPECT_GE(log.Entries().size(), 3u) << log.Joined();
  // Searching for the start of each secret also catches a log line that shows only part of it.
  EXPECT_FALSE(log.Contains("s3cret")) << log.Joined();
  EXPECT_FALSE(log.Contains("acc3ss")) << log.Joined();

  // Text that is not JSON at all gives empty settings, not an exception.
  const net::ServerSettings empty = net::ServerSettings::FromText("<html>");
  EXPECT_TRUE(empty.developBaseUrls.empty());
  EXPECT_EQ(empty.secretKey, "");
}

// Each setting that is missing or of the wrong kind is warned about once, by key and expected kind, never by value.
struct SettingsCase {
  // Becomes part of the gtest test name, so it may hold only letters and digits and must be unique
  // in the list.
  const char* name;
  const char* text;
  std::vector<std::string> warnings;  // each is the text of one warning line, after "server settings: "
};

class ServerSettingsWarningTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ServerSettingsWarningTest, WarnsOncePerSettingNamingTheKeyAndTheExpectedKind) {
  const SettingsCase& c = GetParam();
  engine::LogCapture log;
  // Gathers warnings while it is in scope. It is not passed to FromText, so it has to exist before
  // that call.
  engine::SettingsWarnings collected;
  (void)net::ServerSettings::FromText(c.text);
  std::vector<std::string> lines;
  for (const auto& entry : log.Entries()) lines.push_back(entry.message);
  std::vector<std::string> expected;
  for (const std::string& w : c.warnings) expected.push_back("server settings: " + w);
  // Compares the complete lists, so an extra, repeated or reordered warning fails as well as a
  // missing one.
  EXPECT_EQ(lines, expected);
  // Has to be an ASSERT, because the loop below indexes the collected warnings by the expected
  // count.
  ASSERT_EQ(collected.warnings().size(), c.warnings.size());
  for (std::size_t i = 0; i < c.warnings.size(); ++i) {
    const auto& w = collected.warnings()[i];
    // The collector keeps key and problem apart. Joined with a colon they give the logged line
    // without its prefix, such as "server.secretKey: a number where text was expected".
    EXPECT_EQ(w.key + ": " + w.problem, c.warnings[i]);
  }
  EXPECT_FALSE(log.Contains("s3cret")) << log.Joined();
}

// The expected order follows the reading order: the loopback flag, the develop list, the
// production list, the two keys, then the geolocation host. The flag comes first because list
// entries are judged by it. A missing server object gives one warning, not one for each setting
// inside it, and a missing loopback flag gives none. The number in brackets is the entry's
// position in the original list, counting dropped entries.
INSTANTIATE_TEST_SUITE_P(
    Settings, ServerSettingsWarningTest,
    ::testing::Values(
        SettingsCase{"Whole", R"({"server": {"secretKey": "s3cret-key", "allowLoopbackHttp": false,
                                  "developBaseUrls": [], "productionBaseUrls": [], "accessKey": "s3cret-access"},
                                  "geolocationHost": "geo.example.org"})",
                     {}},
        SettingsCase{"NoServerObject", R"({"geolocationHost": "geo.example.org"})",
                     {"server: missing (expected an object)"}},
        SettingsCase{"ServerNotAnObject", R"({"server": ["s3cret"], "geolocationHost": "geo.example.org"})",
                     {"server: a list where an object was expected"}},
        SettingsCase{"SecretKeyANumber",
                     R"({"server": {"secretKey": 12345, "accessKey": "s3cret-access", "developBaseUrls": [],
                                    "productionBaseUrls": []}, "geolocationHost": "geo.example.org"})",
                     {"server.secretKey: a number where text was expected"}},
        SettingsCase{"KeysAndListsMissing", R"({"server": {}, "geolocationHost": "geo.example.org"})",
                     {"server.developBaseUrls: missing (expected a list)",
                      "server.productionBaseUrls: missing (expected a list)",
                      "server.secretKey: missing (expected text)", "server.accessKey: missing (expected text)"}},
        SettingsCase{"LoopbackFlagAsText",
                     R"({"server": {"allowLoopbackHttp": "true", "developBaseUrls": ["http://127.0.0.1:8080"],
                                    "productionBaseUrls": [], "secretKey": "s3cret-key", "accessKey": "s3cret-a"},
                         "geolocationHost": "geo.example.org"})",
                     {"server.allowLoopbackHttp: text where true or false was expected",
                      "server.developBaseUrls[0]: a loopback http base URL, taken only with server.allowLoopbackHttp "
                      "true; it is left out"}},
        SettingsCase{"ListEntriesOfTheWrongKind",
                     R"({"server": {"developBaseUrls": [7, "https://x.org/path"], "productionBaseUrls": "s3cret",
                                    "secretKey": "s3cret-key", "accessKey": "s3cret-a"},
                         "geolocationHost": 80})",
                     {"server.developBaseUrls[0]: not text (expected an https base URL); it is left out",
                      "server.developBaseUrls[1]: not an https base URL (scheme and host only); it is left out",
                      "server.productionBaseUrls: text where a list was expected",
                      "geolocationHost: a number where text was expected"}}),
    [](const ::testing::TestParamInfo<SettingsCase>& p) { return std::string(p.param.name); });

}  // namespace
