/*
 * Runs web requests against a small HTTP server on the same machine and checks how they end: with
 * an answer, with an error status, with a refused scheme, or cut off before completion. Requests
 * advance while the world is stepped, so the tests alternate frames with short real waits until a
 * condition holds. The default options of WebService are shared state: the fixture permits plain
 * HTTP before each test and restores the defaults afterwards.
 */
#include "engine/web/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/web/web_service.h"
#include "engine/world.h"
#include "support/loopback_server.h"

namespace {

class WebRequestTest : public testing::Test {
 protected:
  // The routes are registered before the server starts, so no request can arrive ahead of them.
  // Plain HTTP has to be permitted here, because the default options refuse the server's address.
  void SetUp() override {
    server_.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi", "text/plain");
    });
    server_.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Start();
    platform::HttpClient::Options options;
    options.allowPlainHttp = true;
    engine::WebService::SetDefaultOptions(options);
  }
  void TearDown() override { engine::WebService::SetDefaultOptions({}); }

  // Steps frames (with a little real time for the server) until `done` or about five seconds.
  template <class Pred>
  void StepUntil(Pred done) {
    // The server answers in real time while the world's clock moves only by steps, hence the
    // sleep. 500 rounds of 10 milliseconds make about five seconds; callers must check the
    // condition again, as the loop also ends on timeout.
    for (int i = 0; i < 500 && !done(); ++i) {
      world_.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  engine::LogCapture log_;
  loopback::LoopbackServer server_;
  engine::World world_;
};

// A routine that fetches one address and keeps what it saw.
class Fetcher : public engine::Behaviour {
  ENGINE_COMPONENT(Fetcher, engine::Behaviour)
 public:
  static void Describe(engine::TypeBuilder<Fetcher>&) {}
  // The address is taken by value so that the coroutine owns it; a reference to the caller's
  // temporary would dangle after the first suspension.
  engine::Routine Fetch(std::string url) {
    auto request = engine::WebRequest::Get(std::move(url));
    request->SetTimeout(5);
    co_await request->SendWebRequest();
    result = request->result();
    status = request->responseCode();
    body = request->text().value_or("");
    // Set last, so whoever polls this flag finds the other fields already filled in.
    finished = true;
  }
  engine::WebRequest::Result result = engine::WebRequest::Result::InProgress;
  long status = 0;
  std::string body;
  bool finished = false;
};

TEST_F(WebRequestTest, RoutineWaitsForTheAnswerAndReadsItsOutcome) {
  struct Case {
    const char* path;
    engine::WebRequest::Result result;
    long status;
    const char* body;
  };
  // An error status is still a full answer: the 404 gives ProtocolError, but its code and body can
  // be read just as with a success.
  for (const Case& c : {Case{"/hello", engine::WebRequest::Result::Success, 200, "hi"},
                        Case{"/missing", engine::WebRequest::Result::ProtocolError, 404, "nope"}}) {
    SCOPED_TRACE(c.path);
    // Each case gets a new component, so finished starts out false and no value is left over from
    // the case before.
    auto* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(server_.Url(c.path)));
    EXPECT_FALSE(fetcher->finished) << "a request never completes inside the call that sends it";
    StepUntil([&] { return fetcher->finished; });
    ASSERT_TRUE(fetcher->finished);
    EXPECT_EQ(fetcher->result, c.result);
    EXPECT_EQ(fetcher->status, c.status);
    EXPECT_EQ(fetcher->body, c.body);
  }
}

TEST_F(WebRequestTest, ARefusedSchemeIsAConnectionError) {
  engine::WebService::SetDefaultOptions({});  // https only
  engine::World world;
  // The server is running and has this route, so the failure comes from the scheme and not from an
  // absent server.
  auto request = engine::WebRequest::Get(server_.Url("/hello"));
  request->SendWebRequest();
  for (int i = 0; i < 50 && !request->isDone(); ++i) world.Step(1.0f / 60.0f);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), engine::WebRequest::Result::ConnectionError);
}

TEST_F(WebRequestTest, AnAbortedOrDroppedRequestNeverCallsBack) {
  int calls = 0;
  auto aborted = engine::WebRequest::Get(server_.Url("/hello"));
  aborted->OnCompleted([&](engine::WebRequest&) { ++calls; });
  aborted->SendWebRequest();
  aborted->Abort();
  // Aborting completes the request at once, without a further frame, yet its callback must stay
  // silent.
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(aborted->error(), "aborted");

  auto dropped = engine::WebRequest::Get(server_.Url("/hello"));
  dropped->OnCompleted([&](engine::WebRequest&) { ++calls; });
  dropped->SendWebRequest();
  dropped.reset();

  // Sent last, so its completion shows that the server and the world had time to deal with the
  // earlier two. The ten extra frames give a late callback its chance to show up in the count.
  auto kept = engine::WebRequest::Get(server_.Url("/hello"));
  kept->SendWebRequest();
  StepUntil([&] { return kept->isDone(); });
  ASSERT_TRUE(kept->isDone());
  for (int i = 0; i < 10; ++i) world_.Step(1.0f / 60.0f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
