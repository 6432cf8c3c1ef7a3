// The one request routine: how answers become records or error callbacks, the restart on the next address, and
// that a routine of a destroyed host never calls back.
#include "net/rest_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "net/auth_data.h"
#include "net/url.h"
#include "support/loopback_server.h"
#include "net/support/net_fixture.h"

namespace {

using NetworkConnection::AuthData;
using NetworkConnection::OnError;

// What one call delivered.
struct Outcome {
  // Both counters are kept so that one call ending in two callbacks, or in one of each kind, can
  // be told from a single result.
  int successes = 0;
  int errors = 0;
  // Plain values, not optionals: the side that was not called keeps its defaults, so check the
  // counters before trusting either.
  AuthData record;
  OnError error;
  bool Done() const { return successes + errors > 0; }
};

class RestCallTest : public nettest::NetFixture {
 protected:
  // Starts `request` on the host and steps until it ends.
  Outcome Run(net::RestRequest request) {
    // The callbacks write into this local by reference, so the stepping has to happen here, before
    // the function returns it.
    Outcome outcome;
    // StartRestCall hands its success callback the parsed JSON. RecordHandler wraps a callback
    // that wants an AuthData, so these tests cover the conversion to a record too.
    net::StartRestCall(
        host, std::move(request),
        net::RecordHandler<AuthData>([&outcome](const AuthData& record) {
          ++outcome.successes;
          outcome.record = record;
        }),
        [&outcome](const OnError& error) {
          ++outcome.errors;
          outcome.error = error;
        });
    // Holds for requests that get as far as being started. With an empty address list the error
    // does come inside the call, so that case cannot go through Run.
    EXPECT_FALSE(outcome.Done()) << "the result never comes inside the call";
    EXPECT_TRUE(StepUntil([&] { return outcome.Done(); }));
    // A few extra frames let a second callback land in the counters before they are returned.
    StepFrames(3);
    return outcome;
  }
};

// One answer of the server and what the caller gets from it.
struct AnswerCase {
  const char* name;
  int status;
  std::string body;
  const char* contentType;
  // expected
  bool success;
  // This and the next two fields are compared only in rows where success is false; the four after
  // them only where it is true.
  int httpStatus;
  bool hasData;
  std::string data;  // body form text
  bool isSuccess;
  const char* token;
  const char* message;
  const char* errorCode;
};

// Built on the first call and shared from then on, so the returned reference stays valid for the
// whole run.
const std::vector<AnswerCase>& AnswerCases() {
  // The rows fall into three groups. A 401 or 500 gives an error without data. A 200 whose body is
  // not a JSON object gives an error with the body as data, or with empty data when the body is
  // not valid UTF-8. A JSON object gives a record, even "{}". Fields are read by kind: error_code
  // 106 and "106" both become "106", null becomes "", and the text "true" does not count as
  // success.
  static const std::vector<AnswerCase> cases = {
      {"Unauthorized401", 401, R"({"success":false,"error_code":401})", "application/json",
       false, 401, false, "", false, "", "", ""},
      {"ServerError500Html", 500, "<html>down</html>", "text/html", false, 500, false, "", false, "", "", ""},
      {"EmptyObject", 200, "{}", "application/json", true, 200, false, "", false, "", "", ""},
      {"HtmlPage", 200, "<html><body>maintenance</body></html>", "text/html",
       false, 200, true, "<html><body>maintenance</body></html>", false, "", "", ""},
      {"EmptyBody", 200, "", "application/json", false, 200, true, "", false, "", "", ""},
      {"InvalidUtf8", 200, "{\"message\":\"\xff\xfe\"}", "application/json", false, 200, true, "", false, "", "", ""},
      {"JsonArray", 200, "[1,2]", "application/json", false, 200, true, "[1,2]", false, "", "", ""},
      {"JsonNull", 200, "null", "application/json", false, 200, true, "null", false, "", "", ""},
      {"TruncatedJson", 200, R"({"success": tr)", "application/json",
       false, 200, true, R"({"success": tr)", false, "", "", ""},
      {"ErrorCodeNumber", 200, R"({"success":false,"message":"m","error_code":106})", "application/json",
       true, 200, false, "", false, "", "m", "106"},
      {"ErrorCodeText", 200, R"({"success":false,"message":"m","error_code":"106"})", "application/json",
       true, 200, false, "", false, "", "m", "106"},
      {"FullEnvelope", 200,
       R"({"success":true,"message":"ورود با موفقیت انجام شد","error_code":0,"data":{"token":"abc123"}})",
       "application/json", true, 200, false, "", true, "abc123", "ورود با موفقیت انجام شد", "0"},
      {"MissingData", 200, R"({"success":true,"message":"ok","error_code":0})", "application/json",
       true, 200, false, "", true, "", "ok", "0"},
      {"WrongKinds", 200, R"({"success":"true","message":{"a":1},"error_code":null,"data":{"token":[1]}})",
       "application/json", true, 200, false, "", false, "", "", ""},
      {"DataNotAnObject", 200, R"({"success":true,"data":"token"})", "application/json",
       true, 200, false, "", true, "", "", ""},
      {"RedirectNotFollowed", 302, "", "text/plain", false, 302, true, "", false, "", "", ""},
  };
  return cases;
}

class RestCallAnswerTest : public RestCallTest, public ::testing::WithParamInterface<AnswerCase> {
 protected:
  RestCallAnswerTest() {
    // The case is copied into the handler, which runs on the server's threads rather than in the
    // test body.
    server_.Routes().Get("/answer", [c = GetParam()](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      // Gives the 302 row a real target, so a client that followed redirects would be caught by
      // the counter below.
      if (c.status == 302) res.set_header("Location", "/elsewhere");
      if (!c.body.empty()) res.set_content(c.body, c.contentType);
    });
    server_.Routes().Get("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
      ++redirectHits_;
      // A valid object on purpose: if the redirect were followed, the row would end as a success
      // and fail on that count as well.
      res.set_content("{}", "application/json");
    });
    server_.Start();
    UseServers({server_.Url("")});
  }
  loopback::LoopbackServer server_;
  // Atomic because the handler increments it on a server thread while the test thread reads it.
  std::atomic<int> redirectHits_{0};
};

TEST_P(RestCallAnswerTest, AnswerBecomesARecordOrOneErrorCallback) {
  const AnswerCase& c = GetParam();
  Outcome outcome = Run(net::RestRequest::Get("/answer"));
  EXPECT_EQ(outcome.successes + outcome.errors, 1) << "exactly one callback";
  EXPECT_EQ(outcome.successes == 1, c.success);
  if (c.success) {
    EXPECT_EQ(outcome.record.isSuccess, c.isSuccess);
    EXPECT_EQ(outcome.record.token, c.token);
    EXPECT_EQ(outcome.record.message, c.message);
    EXPECT_EQ(outcome.record.errorCode, c.errorCode);
    // Holds for every success row, including those where "data" is absent or is a string, so
    // callers can look up keys without checking the kind first.
    EXPECT_TRUE(outcome.record.data.is_object());
  } else {
    EXPECT_EQ(outcome.error.httpStatus, c.httpStatus);
    EXPECT_EQ(outcome.error.hasData, c.hasData);
    EXPECT_EQ(outcome.error.data, c.data);
    EXPECT_EQ(outcome.error.url, server_.Url("/answer"));
    // The two error forms exclude each other: either the client's message is set and there is no
    // data, or there is data and the message is empty.
    if (!c.hasData) {
      EXPECT_FALSE(outcome.error.HttpErrorMessage.empty()) << "the failure form carries the client's text";
    } else {
      EXPECT_TRUE(outcome.error.HttpErrorMessage.empty());
    }
  }
  EXPECT_EQ(redirectHits_.load(), 0) << "redirects are not followed";
}

INSTANTIATE_TEST_SUITE_P(Answers, RestCallAnswerTest, ::testing::ValuesIn(AnswerCases()),
                         [](const ::testing::TestParamInfo<AnswerCase>& param) { return param.param.name; });

TEST_F(RestCallTest, NoAnswerGivesTheFailureFormWithStatusZero) {
  loopback::LoopbackServer silent;
  // The answer is held back for up to 20 seconds, far beyond the 1 second time-out set below, so
  // the client always gives up first.
  silent.Routes().Get("/slow", [&silent](const httplib::Request&, httplib::Response& res) {
    silent.WaitUntilStopping(std::chrono::seconds(20));
    res.set_content("{}", "application/json");
  });
  silent.Start();
  loopback::ClosedPort closed;
  struct Case {
    const char* name;
    std::string base;
    const char* route;
  };
  URL::SetTimeoutSeconds(1);
  for (const Case& c : {Case{"time-out", silent.Url(""), "/slow"}, Case{"refused", closed.Url(""), "/x"}}) {
    SCOPED_TRACE(c.name);
    // A list of one address leaves nowhere to move on to, so the first failure is the one
    // reported.
    UseServers({c.base});
    Outcome outcome = Run(net::RestRequest::Get(c.route));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error.httpStatus, 0);
    EXPECT_FALSE(outcome.error.hasData);
    EXPECT_FALSE(outcome.error.HttpErrorMessage.empty());
    EXPECT_EQ(outcome.error.url, c.base + c.route);
  }
}

TEST_F(RestCallTest, AFailureMovesToTheNextAddressAndOnlyTheLastOneCallsBack) {
  loopback::ClosedPort first;
  loopback::ClosedPort second;
  loopback::LoopbackServer third;
  std::atomic<int> hits{0};
  third.Routes().Get("/ok", [&hits](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(R"({"success":true})", "application/json");
  });
  third.Start();

  // The two closed ports fail in turn, moving the index from 0 to 1 to 2, where the live server
  // answers. The caller sees one success and neither failure.
  UseServers({first.Url(""), second.Url(""), third.Url("")});
  Outcome reached = Run(net::RestRequest::Get("/ok"));
  EXPECT_EQ(reached.successes, 1);
  EXPECT_EQ(reached.errors, 0);
  EXPECT_TRUE(reached.record.isSuccess);
  EXPECT_EQ(hits.load(), 1);
  EXPECT_EQ(URL::serverCounter(), 2) << "later requests stay on the address that answered";

  // No entry in this list answers. Three failed attempts give one error, and the index is back at
  // 0, so the next request starts from the first address again.
  UseServers({first.Url(""), second.Url(""), first.Url("")});
  Outcome failed = Run(net::RestRequest::Get("/ok"));
  EXPECT_EQ(failed.successes, 0);
  EXPECT_EQ(failed.errors, 1) << "one error callback after the whole list failed";
  EXPECT_EQ(failed.error.url, first.Url("/ok"));
  EXPECT_EQ(URL::serverCounter(), 0);

  // The live server is second in the list, so a retry would succeed and raise hits to 2. With
  // tryOtherAddresses off, the call ends on the closed port.
  UseServers({first.Url(""), third.Url("")});
  net::RestRequest once = net::RestRequest::Get("/ok");
  once.tryOtherAddresses = false;
  Outcome notRetried = Run(std::move(once));
  EXPECT_EQ(notRetried.errors, 1);
  EXPECT_EQ(hits.load(), 1) << "a request that does not retry stays on its address";
}

TEST_F(RestCallTest, ARoutineOfADestroyedHostNeverCallsBack) {
  loopback::LoopbackServer server;
  std::atomic<int> hits{0};
  server.Routes().Get("/ok", [&hits](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("{}", "application/json");
  });
  server.Start();
  UseServers({server.Url("")});

  int calls = 0;
  // A host of its own, so that destroying it leaves the fixture's host alive for the control call.
  auto* doomed = world.CreateGameObject("Doomed")->AddComponent<nettest::Host>();
  net::StartRestCall(
      doomed, net::RestRequest::Get("/ok"), [&calls](const platform::Json&) { ++calls; },
      [&calls](const OnError&) { ++calls; });
  // Destroyed before any frame is stepped, so the routine is cut off while its request is still
  // unanswered.
  engine::Object::DestroyImmediate(&doomed->gameObject());

  // A second call on a live host shows when the first would have been answered too.
  Outcome control = Run(net::RestRequest::Get("/ok"));
  EXPECT_EQ(control.successes, 1);
  StepFrames(10);
  EXPECT_EQ(calls, 0);
  // Not calling back is not enough: the routine of the destroyed host must also be gone from the
  // world.
  EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(RestCallTest, NoAddressOrNoHostEndsWithoutSending) {
  UseServers({});
  Outcome outcome;
  net::StartRestCall(
      host, net::RestRequest::Get("/ok"), [&](const platform::Json&) { ++outcome.successes; },
      [&](const OnError& error) {
        ++outcome.errors;
        outcome.error = error;
      });
  // No frame has been stepped yet, so the error callback ran inside StartRestCall. Callers must be
  // ready for it before the call returns.
  EXPECT_EQ(outcome.errors, 1) << "refused before anything is sent";
  EXPECT_EQ(outcome.error.httpStatus, 0);
  EXPECT_EQ(outcome.error.HttpErrorMessage, "no server address");

  int calls = 0;
  // Without a host there is nothing to run the routine on, so neither callback fires, not even the
  // error one. The returned handle, which is not running, is the only sign.
  const engine::Coroutine none = net::StartRestCall(
      nullptr, net::RestRequest::Get("/ok"), [&](const platform::Json&) { ++calls; },
      [&](const OnError&) { ++calls; });
  EXPECT_FALSE(none.IsRunning());
  EXPECT_EQ(calls, 0);
}

TEST_F(RestCallTest, AThrowingCallbackEndsTheRoutineAndIsNotTurnedIntoAnError) {
  loopback::LoopbackServer server;
  server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{}", "application/json");
  });
  server.Start();
  UseServers({server.Url("")});
  int successes = 0;
  int errors = 0;
  net::StartRestCall(
      host, net::RestRequest::Get("/ok"),
      [&successes](const platform::Json&) {
        // Counted before the throw, otherwise the wait below would never see that the handler ran.
        ++successes;
        throw std::runtime_error("handler fault");
      },
      [&errors](const OnError&) { ++errors; });
  EXPECT_TRUE(StepUntil([&] { return successes > 0; }));
  StepFrames(3);
  EXPECT_EQ(successes, 1);
  // An exception from the caller's own handler is not a failed request, so it goes to the log and
  // the error callback stays silent.
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(log.Contains("handler fault")) << log.Joined();
  EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(RestCallTest, PlainHttpIsRefusedUnlessItIsAnAllowedLoopbackAddress) {
  loopback::LoopbackServer server;
  std::atomic<int> hits{0};
  server.Routes().Get("/ok", [&hits](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("{}", "application/json");
  });
  server.Start();
  // The server is up and its route would answer, so only the settings can stop this request.
  // SetCurrent replaces the settings as a whole, which is why the address list is filled in here
  // too.
  net::ServerSettings settings;
  settings.developBaseUrls = {server.Url("")};  // set directly: FromJson would have dropped it
  settings.allowLoopbackHttp = false;
  net::ServerSettings::SetCurrent(settings);
  // Run also checks that this refusal arrives on a later frame, unlike the one for an empty
  // address list.
  Outcome outcome = Run(net::RestRequest::Get("/ok"));
  EXPECT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.error.httpStatus, 0);
  EXPECT_EQ(hits.load(), 0) << "nothing goes out over plain http";
}

}  // namespace
