// The level-progress upload: its headers and body, the answer, and the refusal without a progress route.
#include "net/event_data_class.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/prefs.h"
#include "net/api_route.h"
#include "net/url.h"
#include "support/loopback_server.h"
#include "net/support/net_fixture.h"
#include "tools/rest_standin/rest_standin.h"

namespace {

using NetworkConnection::OnError;

// The adjacent raw literals join into one JSON text. Its single level has "s" set to 2, the value
// the first case reads back from the server.
constexpr const char* kProgress =
    R"({"courses": [{"n": "Literature", "terms": [{"n": "Letters", "items": [{"n": "Alef",)"
    R"( "levels": [{"n": "PaintFind", "p": true, "s": 2, "h": 1}]}]}]}]})";

class EventDataClassTest : public nettest::NetFixture {
 protected:
  // The set-up sits in the constructor, where ASSERT cannot be used because it returns from the
  // function, so a failed start is reported by EXPECT.
  EventDataClassTest() : server_(nettest::StandInOptions(/*seedSampleUser=*/false)) {
    EXPECT_NE(server_.Start(), 0) << server_.LastError();
    UseServers({server_.BaseUrl()});
    // The device id a client assures at start; the stand-in wants the header filled.
    engine::PlayerPrefs::SetString(SharedPreferencesKeys::uuid, "6b1d0a62-1c6e-4d8f-9a55-0123456789ab");
  }
  // Both callbacks raise `calls`, so a count of 1 means that exactly one of them ran, once.
  struct Outcome {
    std::optional<EventDataClass::LevelPlayedData> answer;
    std::optional<OnError> error;
    int calls = 0;
  };
  // The client and the outcome are locals used by the running routine and its callbacks, so frames
  // are stepped here until one callback has run.
  Outcome Upload(const std::string& text) {
    EventDataClass client(host);
    Outcome outcome;
    host->StartCoroutine(client.SendLevelPlayedAsync(
        text,
        [&outcome](const EventDataClass::LevelPlayedData& data) {
          ++outcome.calls;
          outcome.answer = data;
        },
        [&outcome](const OnError& error) {
          ++outcome.calls;
          outcome.error = error;
        }));
    EXPECT_TRUE(StepUntil([&] { return outcome.calls > 0; }));
    // Extra frames give a wrongly repeated callback the chance to show up before the count is
    // checked.
    StepFrames(3);
    EXPECT_EQ(outcome.calls, 1);
    return outcome;
  }

  standin::RestStandIn server_;
};

TEST_F(EventDataClassTest, TheUploadCarriesTheSignInAndReplacesTheChildsProgress) {
  const int user = server_.AddParent("98", "9123334455", "pw", 2);
  const std::optional<platform::Json> record = server_.UserRecord(user);
  ASSERT_TRUE(record.has_value());
  // The new parent's record already contains a player; its id goes into the route, which has to be
  // set before the upload.
  const int child = platform::JsonView(*record)["players"][0]["id"].AsInt();
  ApiRoute::SetPlayerProgress("/api/v1/users/players/" + std::to_string(child) + "/progress");
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, server_.IssueToken(user));

  Outcome outcome = Upload(kProgress);
  ASSERT_TRUE(outcome.answer.has_value()) << (outcome.error ? outcome.error->httpStatus : -1);
  EXPECT_TRUE(outcome.answer->isSuccess);
  const std::optional<platform::Json> courses = server_.ChildCourses(child);
  ASSERT_TRUE(courses.has_value());
  // Follows the nesting of kProgress down to its only level, where "s" was sent as 2.
  EXPECT_EQ(platform::JsonView(*courses)[0]["terms"][0]["items"][0]["levels"][0]["s"].AsInt(), 2);

  const standin::LoggedRequest sent = server_.Requests().back();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/api/v1/users/players/" + std::to_string(child) + "/progress");
  EXPECT_EQ(*standin::FindField(sent.headers, "Authorization"), "Bearer ***");
  EXPECT_EQ(*standin::FindField(sent.headers, "Content-Type"), "application/json");
  EXPECT_EQ(*standin::FindField(sent.headers, "Cache-Control"), "no-cache");
  EXPECT_EQ(*standin::FindField(sent.headers, "store-name"), "cb");

  // Another parent's child: refused with status 200, which is still an answer.
  const int other = server_.AddParent("98", "9127778899", "pw", 1);
  // The route still names the first parent's child while the token is now the other parent's. The
  // refusal comes through the answer callback with error code 105, not through the error callback.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, server_.IssueToken(other));
  Outcome refused = Upload(kProgress);
  ASSERT_TRUE(refused.answer.has_value());
  EXPECT_FALSE(refused.answer->isSuccess);
  EXPECT_EQ(refused.answer->errorCode, "105");
}

TEST_F(EventDataClassTest, WithoutAProgressRouteNothingIsSent) {
  // The case depends on no route being set. The upload then fails before any request, with status
  // 0 and no data, but still reports through the error callback.
  ASSERT_EQ(ApiRoute::PlayerProgress(), "");
  Outcome outcome = Upload(kProgress);
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->httpStatus, 0);
  EXPECT_FALSE(outcome.error->hasData);
  EXPECT_EQ(outcome.error->HttpErrorMessage, "no player progress route");
  EXPECT_TRUE(server_.Requests().empty()) << "the bare base URL is never posted to";
}

TEST_F(EventDataClassTest, AFailedUploadIsNotTriedOnAnotherAddress) {
  loopback::ClosedPort closed;
  UseServers({closed.Url(""), server_.BaseUrl()});
  ApiRoute::SetPlayerProgress("/api/v1/users/players/101/progress");
  Outcome outcome = Upload(kProgress);
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->httpStatus, 0);
  EXPECT_EQ(outcome.error->url, closed.Url("/api/v1/users/players/101/progress"));
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(URL::serverCounter(), 0);
}

TEST_F(EventDataClassTest, SendLevelPlayedDoesNothing) {
  // A route is set so that its absence cannot be the reason for the silence: SendLevelPlayed,
  // unlike SendLevelPlayedAsync, starts no routine, sends nothing and calls neither callback.
  ApiRoute::SetPlayerProgress("/api/v1/users/players/101/progress");
  EventDataClass client(host);
  int calls = 0;
  client.SendLevelPlayed(
      kProgress, [&calls](const EventDataClass::LevelPlayedData&) { ++calls; },
      [&calls](const OnError&) { ++calls; });
  EXPECT_EQ(world.RoutineCount(), 0);
  StepFrames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
