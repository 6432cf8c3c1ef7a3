// The app-level requests against the loopback stand-in: configuration, user check, push token, geolocation, and
// the device id that every client makes sure of.
#include "net/rest_fulll_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "engine/system_info.h"
#include "net/api_route.h"
#include "net/device_id.h"
#include "net/server_settings.h"
#include "net/url.h"
#include "support/loopback_server.h"
#include "net/support/net_fixture.h"
#include "tools/rest_standin/rest_standin.h"

namespace {

using NetworkConnection::OnError;
using NetworkConnection::RestFulllClass;

// The names keep the order and any repeats of the sent form, so one equality check on the result
// covers which fields were sent, how many, and in what order.
std::vector<std::string> FieldNames(const std::vector<standin::Field>& fields) {
  std::vector<std::string> names;
  for (const auto& field : fields) names.push_back(field.name);
  return names;
}

const std::string* Header(const standin::LoggedRequest& request, const std::string& name) {
  return standin::FindField(request.headers, name);
}

class RestFulllClassTest : public nettest::NetFixture {
 protected:
  RestFulllClassTest() : server_(nettest::StandInOptions(/*seedSampleUser=*/true)) {
    EXPECT_NE(server_.Start(), 0) << server_.LastError();
    UseServers({server_.BaseUrl()});
  }

  void SignInSampleUser() {
    const std::optional<int> user = server_.UserIdOf(standin::kSamplePrefix, standin::kSamplePhoneNumber);
    ASSERT_TRUE(user.has_value());
    engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, server_.IssueToken(*user));
  }

  // As a member of the derived class it is destroyed before NetFixture's world and host, while
  // clients and callbacks, being locals of a test, are gone before it.
  standin::RestStandIn server_;
};

TEST_F(RestFulllClassTest, ConfigurationPostsTheDeviceFormAndGivesTheServersConfiguration) {
  RestFulllClass client(host);
  std::optional<AppConfig> config;
  int errors = 0;
  client.AppConfig([&](const AppConfig& received) { config = received; }, [&](const OnError&) { ++errors; });
  // Waiting for either outcome ends the loop at once on a failure. Waiting for the configuration
  // alone would run to the frame cap first.
  ASSERT_TRUE(StepUntil([&] { return config.has_value() || errors > 0; }));
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->errorCode, 0);
  EXPECT_TRUE(config->isValidData);

  const std::vector<standin::LoggedRequest> requests = server_.Requests();
  // Exactly one entry also shows that building the client sends nothing by itself and that the
  // request went out once.
  ASSERT_EQ(requests.size(), 1u);
  const standin::LoggedRequest& sent = requests[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/api/v1/apps/config");
  EXPECT_EQ(sent.status, 200);
  // The order matters to the checks below, which read the values by position: form[0] is the
  // version and form[3] the system name.
  EXPECT_EQ(FieldNames(sent.form),
            (std::vector<std::string>{"current_version", "store_id", "os_version", "os_name", "fcm_token"}));
  EXPECT_EQ(sent.form[0].value, manager->deviceConfig.version);
  EXPECT_EQ(sent.form[1].value, "6") << "CafeBazar in decimal";
  EXPECT_EQ(sent.form[2].value, manager->deviceConfig.osVersion);
  EXPECT_EQ(sent.form[3].value, "Android");
  ASSERT_NE(Header(sent, "Content-Type"), nullptr);
  EXPECT_EQ(*Header(sent, "Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(*Header(sent, "store-name"), "cb");
  EXPECT_EQ(*Header(sent, "device-uuid"), engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid));
  const std::string uuid = engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid);
  EXPECT_FALSE(server_.PushTokenOf(uuid).has_value()) << "before the push token arrives the field is empty";

  // The plus sign is the telling character: in a form body a bare "+" decodes to a blank, so
  // without escaping the server would store "tok en/1".
  manager->deviceConfig.fcmToken = "tok+en/1";
  config.reset();
  client.AppConfig([&](const AppConfig& received) { config = received; }, [&](const OnError&) { ++errors; });
  ASSERT_TRUE(StepUntil([&] { return config.has_value(); }));
  EXPECT_EQ(server_.PushTokenOf(uuid).value_or(""), "tok+en/1");
  EXPECT_EQ(errors, 0);
}

// Each case gives an answer that cannot become a configuration. The error callback has to run, the
// success callback must not, and the error carries the address but none of the body. The list case
// is well-formed JSON, so parsing alone is not enough: the top level must be an object.
TEST_F(RestFulllClassTest, AnUnreadableConfigurationIsAFailureWithoutTheBody) {
  struct Case {
    const char* name;
    std::optional<standin::Failure> failure;
    std::optional<platform::Json> answer;
  };
  const std::vector<Case> cases = {
      {"html page", standin::Failure::HtmlBody(), std::nullopt},
      {"empty body", standin::Failure::EmptyBody(), std::nullopt},
      {"a list", std::nullopt, platform::Json::array({1, 2})},
      {"server error", standin::Failure::Status(503), std::nullopt},
  };
  // One client runs all the cases, so a failed request must leave it able to send the next one.
  RestFulllClass client(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.failure) server_.Inject(*c.failure);
    if (c.answer) server_.SetConfigAnswer(*c.answer);
    std::optional<OnError> error;
    int successes = 0;
    client.AppConfig([&](const AppConfig&) { ++successes; }, [&](const OnError& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return error.has_value() || successes > 0; }));
    EXPECT_EQ(successes, 0);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->hasData);
    EXPECT_EQ(error->data, "");
    EXPECT_EQ(error->url, server_.BaseUrl() + "/api/v1/apps/config");
    // Puts the normal answer back, so that the list from one case is not still being served in the
    // case after it.
    server_.ResetConfigAnswer();
  }
}

// Checks the request head as raw text, because the order of the header lines is the point here.
// The recorder's reply is irrelevant, so both callbacks count as the end of the call.
TEST_F(RestFulllClassTest, HeadersGoOutInTheirOrder) {
  loopback::RawRequestRecorder recorder;
  UseServers({recorder.Url("")});
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, "tkn");
  RestFulllClass client(host);
  int calls = 0;
  client.AppConfig([&](const AppConfig&) { ++calls; }, [&](const OnError&) { ++calls; });
  ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
  const std::vector<std::string> heads = recorder.Heads();
  ASSERT_EQ(heads.size(), 1u);
  const std::string& head = heads[0];
  // rfind with start position 0 can match only at the beginning, so this is a "starts with" test
  // that also fixes the method, path and protocol version.
  EXPECT_EQ(head.rfind("POST /api/v1/apps/config HTTP/1.1\r\n", 0), 0u) << head;
  const std::vector<std::string> lines = {
      "device-uuid: " + engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid),
      std::string("secret-key: ") + nettest::kSecretKey,
      std::string("access-key: ") + nettest::kAccessKey,
      "Authorization: Bearer tkn",
      "store-name: cb",
      "Accept: application/json",
      "Content-Type: application/x-www-form-urlencoded",
  };
  // Holds the position of the last header found. Each search starts from the top of the head and
  // its hit must lie beyond this position, so other headers may stand between the listed ones but
  // the listed ones may not swap. Framing a line with line breaks on both sides stops a match on
  // part of a longer header.
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = head.find("\r\n" + line + "\r\n");
    ASSERT_NE(found, std::string::npos) << line << " in\n" << head;
    EXPECT_GT(found, at) << line << " comes after the header before it";
    at = found;
  }
}

// The signed-out request has to come first, since the test stores a token afterwards and the
// fixture starts with empty preferences.
TEST_F(RestFulllClassTest, UserCheckGivesTheSignedInUserAndSetsTheProgressRoute) {
  RestFulllClass client(host);
  std::optional<OnError> refused;
  client.GetUsercheckData([](const Data::User::UserData&) {}, [&](const OnError& e) { refused = e; });
  ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(refused->httpStatus, 401) << "no token: signed out";
  EXPECT_FALSE(refused->hasData);

  SignInSampleUser();
  std::optional<Data::User::UserData> user;
  // The same client is used again after sign-in. It succeeds because the token is read from the
  // preferences for each request, not kept from construction.
  client.GetUsercheckData([&](const Data::User::UserData& u) { user = u; }, [](const OnError&) {});
  ASSERT_TRUE(StepUntil([&] { return user.has_value(); }));
  EXPECT_TRUE(user->isCreateUser);
  EXPECT_EQ(user->phoneNumber, standin::kSamplePhoneNumber);
  ASSERT_FALSE(user->players.empty());
  // The route is shared static state that the fixture clears to empty text, so a filled value here
  // must come from this answer. It is built from the first player in the list.
  EXPECT_EQ(ApiRoute::PlayerProgress(),
            "/api/v1/users/players/" + std::to_string(user->players[0].playerId) + "/progress");
  const std::vector<standin::LoggedRequest> requests = server_.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().method, "GET");
  EXPECT_EQ(requests.back().path, "/api/v1/users/check");
  EXPECT_EQ(*Header(requests.back(), "Authorization"), "Bearer ***");
}

// Covers the parsing alone, without a server. A data object that lacks the user key means "no
// user": isCreateUser is false and there are no players. If data is missing or not an object, or
// user is present but not an object, the result is an empty record with isCreateUser true. So
// {"data": {}} and {"data": null} end differently, and isCreateUser alone does not tell a real
// user from an empty one.
TEST(UserCheckAnswerTest, TheThreeShapesOfAnAnswer) {
  enum class Shape { kUser, kNoUser, kEmptyUser };
  struct Case {
    const char* name;
    const char* answer;
    Shape shape;
  };
  const Case cases[] = {
      {"user object", R"({"data": {"user": {"id": 3, "mobile_number": "912", "players": [{"id": 7}]}}})",
       Shape::kUser},
      {"data without user", R"({"success": true, "data": {}})", Shape::kNoUser},
      {"data without user but other keys", R"({"data": {"token": "x"}})", Shape::kNoUser},
      {"no data (error envelope)", R"({"success": false, "message": "m", "error_code": 101})", Shape::kEmptyUser},
      {"data a text", R"({"data": "user"})", Shape::kEmptyUser},
      {"data null", R"({"data": null})", Shape::kEmptyUser},
      {"user null", R"({"data": {"user": null}})", Shape::kEmptyUser},
      {"user a list", R"({"data": {"user": [1]}})", Shape::kEmptyUser},
      {"user a text", R"({"data": {"user": "3"}})", Shape::kEmptyUser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parse result is dereferenced without a check, so each case text has to be valid JSON
    // with an object at the top.
    const platform::Json answer = *platform::ParseJsonObject(c.answer);
    const Data::User::UserData user = RestFulllClass::UserFromCheckAnswer(answer);
    switch (c.shape) {
      case Shape::kUser:
        EXPECT_TRUE(user.isCreateUser);
        EXPECT_EQ(user.userId, 3);
        EXPECT_EQ(user.phoneNumber, "912");
        EXPECT_EQ(user.playerProgressRoute, "/api/v1/users/players/7/progress");
        break;
      case Shape::kNoUser:
        EXPECT_FALSE(user.isCreateUser);
        EXPECT_TRUE(user.players.empty());
        break;
      // In this shape the count and the list differ: playerCount is 0 while players holds one
      // blank entry. Code that reads players[0] finds an entry here, unlike in the no-user shape.
      case Shape::kEmptyUser:
        EXPECT_TRUE(user.isCreateUser);
        EXPECT_EQ(user.playerCount, 0);
        EXPECT_EQ(user.players.size(), 1u) << "one empty child";
        EXPECT_EQ(user.phoneNumber, "");
        EXPECT_EQ(user.playerProgressRoute, "");
        break;
    }
  }
}

// The tokens are made of characters that form encoding treats specially. Sent unescaped, "a
// b&c=d%20e" would break at "&" into a second field named c, and "%20" would turn into a blank.
TEST_F(RestFulllClassTest, PushTokenReachesTheServerExactlyAsGiven) {
  SignInSampleUser();
  RestFulllClass client(host);
  // Read after the client is built, because its constructor is what writes the id.
  const std::string uuid = engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid);
  for (const std::string token : {"abc+def/ghi=", "a b&c=d%20e", "fcm:APA91b-x_y.z~"}) {
    SCOPED_TRACE(token);
    std::optional<NetworkConnection::FCMData> answer;
    client.SendFcmToken(token, [&](const NetworkConnection::FCMData& data) { answer = data; },
                        [](const OnError&) {});
    // The error callback above is empty, so a failed request shows up as this wait reaching the
    // frame cap.
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->isSuccess);
    EXPECT_EQ(server_.PushTokenOf(uuid).value_or("<none>"), token);
  }
  const standin::LoggedRequest sent = server_.Requests().back();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.path, "/api/v1/users/devices");
  EXPECT_EQ(*Header(sent, "Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(FieldNames(sent.form), (std::vector<std::string>{"fcm_token"}));
}

TEST_F(RestFulllClassTest, TheDeviceIdIsWrittenOncePerInstallationAndKept) {
  // Holds because the fixture gives each test its own new data folder and reloads the preferences
  // from it.
  ASSERT_FALSE(engine::PlayerPrefs::HasKey(SharedPreferencesKeys::uuid));
  RestFulllClass first(host);
  const std::string id = engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid);
  ASSERT_EQ(id.size(), 36u);
  for (std::size_t i = 0; i < id.size(); ++i) {
    // The hyphen positions split the 36 characters into groups of 8, 4, 4, 4 and 12, which is the
    // usual text form of a GUID.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(id[i], '-');
    } else {
      // isxdigit also accepts A to F, so capitals are excluded separately. The casts are needed
      // because these functions are undefined for negative char values.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(static_cast<unsigned char>(id[i])))
          << id;
    }
  }
  engine::PlayerPrefs::Reload();
  EXPECT_EQ(engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid), id) << "written out at once";

  RestFulllClass second(host);
  // From here the source yields no GUID, so a client that made a new id would have to use the
  // device-based form. The second client, built just before, covers the case where a source is
  // still available.
  net::SetGuidSource([] { return std::optional<platform::Guid>(); });
  RestFulllClass third(host);
  EXPECT_EQ(engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid), id) << "the stored id always wins";
  EXPECT_FALSE(log.Contains(id)) << "the id is never logged";
}

TEST_F(RestFulllClassTest, WithoutARandomSourceTheIdIsBuiltFromTheDevice) {
  // Model and source must be set before the client exists, since the id is made in its
  // constructor. Resetting the model afterwards cannot change the id, which is already stored.
  engine::SystemInfo::SetDeviceModel("Pixel 7 Pro");
  net::SetGuidSource([] { return std::optional<platform::Guid>(); });
  RestFulllClass client(host);
  engine::SystemInfo::Reset();
  const std::string id = engine::PlayerPrefs::GetString(SharedPreferencesKeys::uuid);
  EXPECT_NE(id.find("-Pixel-7-Pro-"), std::string::npos) << id;
  EXPECT_EQ(id.find(' '), std::string::npos) << id;
}

// The five parts are joined by hyphens, with blanks inside a text part turned into hyphens too.
// Numbers are written as capital hex without padding, so 0x1F gives 1F and 0 gives 0.
// 3'600'000'000 is above the signed 32-bit limit of 2'147'483'647 and must still come out whole,
// as D693A400. A negative number keeps its sign before the digits: -16 becomes -10, hence the
// double hyphen in that case.
TEST(FallbackDeviceIdTest, NumbersAreWholeSixtyFourBitHex) {
  struct Case {
    const char* name;
    net::DeviceIdParts parts;
    const char* expected;
  };
  const Case cases[] = {
      {"small values", {"English", "PC", 0x1F, 0, 999'999'999}, "English-PC-1F-0-3B9AC9FF"},
      {"after 2038", {"Persian", "PC", 0x80000005LL, 1, 0}, "Persian-PC-80000005-1-0"},
      {"long run", {"English", "PC", 1, 3'600'000'000LL, 7}, "English-PC-1-D693A400-7"},
      {"blanks", {"Unknown", "Galaxy Tab S9", 16, 255, 4096}, "Unknown-Galaxy-Tab-S9-10-FF-1000"},
      {"clock before base", {"English", "PC", -16, 0, 0}, "English-PC--10-0-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(net::FallbackDeviceId(c.parts), c.expected);
  }
  // The live values change from run to run, so only their ranges are checked. A random number
  // below one billion takes at most eight hex digits, 3B9AC9FF being the largest.
  const net::DeviceIdParts now = net::CurrentDeviceIdParts();
  EXPECT_GT(now.secondsSinceBase, 1'600'000'000LL);
  EXPECT_GE(now.randomNumber, 0);
  EXPECT_LT(now.randomNumber, 1'000'000'000LL);
}

class ConnectionDataTest : public nettest::NetFixture {
 protected:
  void UseGeolocationHost(std::string hostAndPort) {
    // Works on a copy of the current settings, so the base URLs and keys from the fixture stay as
    // they were.
    net::ServerSettings settings = net::ServerSettings::Current();
    settings.geolocationHost = std::move(hostAndPort);
    settings.allowLoopbackHttp = false;  // the geolocation query is plain http on its own
    net::ServerSettings::SetCurrent(settings);
  }
  // The call takes a single callback, which runs on failure as well, so callers recognise a
  // failure by the empty fields. The callback writes to a local by reference, which is why the
  // wait has to finish before returning.
  std::optional<Data::User::UserConnectionData> Query() {
    RestFulllClass client(host);
    std::optional<Data::User::UserConnectionData> result;
    client.GetUserConnectionData([&](const Data::User::UserConnectionData& data) { result = data; });
    EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
    return result;
  }
  static std::string HostOf(const std::string& url) { return url.substr(std::string("http://").size()); }
};

TEST_F(ConnectionDataTest, TheAnswerIsParsedAndAFailureGivesAnEmptyRecord) {
  loopback::LoopbackServer server;
  server.Routes().Get("/json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"city": "Tehran", "query": "5.6.7.8", "lat": 35.7})", "application/json");
  });
  server.Routes().Get("/down/json", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  server.Start();

  UseGeolocationHost(HostOf(server.Url("")));
  std::optional<Data::User::UserConnectionData> answered = Query();
  ASSERT_TRUE(answered.has_value());
  EXPECT_EQ(answered->city, "Tehran");
  EXPECT_EQ(answered->ip, "5.6.7.8");
  // lat arrives as a JSON number and is kept as text.
  EXPECT_EQ(answered->lat, "35.7");

  loopback::ClosedPort closed;
  // Two ways to get no answer: a connection that is refused, and an empty host that leaves nothing
  // to ask. Both must still run the callback.
  for (const std::string& hostAndPort : {HostOf(closed.Url("")), std::string()}) {
    SCOPED_TRACE(hostAndPort.empty() ? "no host configured" : "refused");
    UseGeolocationHost(hostAndPort);
    std::optional<Data::User::UserConnectionData> failed = Query();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->city, "");
    // The flag stays true on a failure, so it cannot be used to detect one.
    EXPECT_TRUE(failed->isvalidData);
  }
}

// The query goes over plain http to a host other than the game server, so keys, token and device
// id must stay out of it. A token is stored first so that the missing Authorization header proves
// something.
TEST_F(ConnectionDataTest, TheQueryCarriesNoCommonHeaders) {
  loopback::RawRequestRecorder recorder;
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, "tkn");
  UseGeolocationHost(HostOf(recorder.Url("")));
  Query();
  const std::vector<std::string> heads = recorder.Heads();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].rfind("GET /json HTTP/1.1\r\n", 0), 0u) << heads[0];
  for (const char* name : {"device-uuid", "secret-key", "access-key", "Authorization", "store-name"}) {
    EXPECT_EQ(heads[0].find(name), std::string::npos) << name << " in\n" << heads[0];
  }
}

}  // namespace
