/*
 * Drives LocalAnalyticsSdk through its public calls and checks what it records and when it calls
 * back. A call leaves a record in memory and one JSON line in the log file, and the tests compare
 * the two. Checks, permission requests, tokens and messages are only queued when asked for or
 * raised; their callbacks run from Pump, on the thread that calls it. The fixture's SDK pointer
 * can be reset inside a test, even from a callback, so the last tests use it to show that
 * destruction drops the queued work.
 */
#include "platform/sdk/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::sdk::DependencyStatus;
using platform::sdk::LocalAnalyticsSdk;
using platform::sdk::PushMessage;

// Gives a test its own SDK and its own log file. Process id plus test name keeps apart parallel
// runs of the binary and the tests within one run.
class LocalAnalyticsTest : public ::testing::Test {
 protected:
  LocalAnalyticsTest()
      : file_(fs::temp_directory_path() / ("sdk_analytics_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                           ".jsonl")) {
    // The log appends to a file that exists, so one left behind by an aborted run with the same
    // process id would shift the line indexes the tests rely on.
    fs::remove(file_);
    sdk_ = std::make_unique<LocalAnalyticsSdk>(file_);
  }
  ~LocalAnalyticsTest() override {
    // The SDK goes first, so that nothing it owns can write to the file after it is deleted. A
    // test may have reset the pointer already; a second reset does nothing.
    sdk_.reset();
    fs::remove(file_);
  }

  // The raw text is needed where key order or a substring matters, because nlohmann::json sorts
  // object keys and so loses the order in the file.
  std::string FileText() const {
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every line of the file, each parsed (a line that is not JSON fails the test).
  std::vector<nlohmann::json> FileLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
      // With exceptions switched off, a bad line comes back as a discarded value, so the failure
      // can print the line and the reading goes on.
      nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(parsed.is_discarded()) << line;
      lines.push_back(parsed);
    }
    return lines;
  }
  std::vector<std::string> RecordedOps() const {
    std::vector<std::string> ops;
    for (const auto& record : sdk_->Log().Records()) ops.push_back(record.sdk + "." + record.op);
    return ops;
  }

  fs::path file_;
  std::unique_ptr<LocalAnalyticsSdk> sdk_;
};

TEST_F(LocalAnalyticsTest, RecordsEachCallInMemoryAndAsOneJsonLineInOrder) {
  sdk_->SetAnalyticsCollectionEnabled(true);
  sdk_->SetUserProperty("UserType", "Guest");
  sdk_->SetUserId("98912");
  sdk_->SetSessionTimeout(std::chrono::minutes(30));
  // The keys "b" and "a" are out of alphabetical order on purpose: a sorting JSON object anywhere
  // on the way to the file would swap them.
  sdk_->LogEvent("PasswordReq", {{"passwordReq_result", "True"}, {"b", "x"}, {"a", "y"}});
  sdk_->LogEvent("Config", {});

  const std::vector<std::string> expectedOps = {
      "analytics.SetAnalyticsCollectionEnabled", "analytics.SetUserProperty", "analytics.SetUserId",
      "analytics.SetSessionTimeout", "analytics.LogEvent", "analytics.LogEvent"};
  EXPECT_EQ(RecordedOps(), expectedOps);

  std::vector<nlohmann::json> lines = FileLines();
  ASSERT_EQ(lines.size(), expectedOps.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]["sdk"].get<std::string>() + "." + lines[i]["op"].get<std::string>(), expectedOps[i]);
    // Line() keeps insertion order while the parsed line is sorted, so it is converted first and
    // the comparison covers content alone.
    EXPECT_EQ(lines[i], nlohmann::json(sdk_->Log().Records()[i].Line()));
  }
  EXPECT_EQ(lines[1]["name"], "UserType");
  EXPECT_EQ(lines[1]["value"], "Guest");
  // The timeout is logged in whole seconds: 30 minutes * 60 = 1800.
  EXPECT_EQ(lines[3]["seconds"], 1800);
  EXPECT_EQ(lines[5]["params"], nlohmann::json::object());
  // The parameters keep the order they were given in, in the file as well.
  EXPECT_NE(FileText().find(R"("params":{"passwordReq_result":"True","b":"x","a":"y"})"), std::string::npos);
}

TEST_F(LocalAnalyticsTest, CompletionsArriveOnlyFromAPumpAndInTheOrderAsked) {
  std::vector<std::string> trace;
  // The outcome is taken when a check is asked for, not when it completes. The first check still
  // reports UnavailableUpdating although the outcome changes to kAvailable before the pump; the
  // nested check starts during the pump and reports Available.
  sdk_->SetDependencyOutcome(DependencyStatus::kUnavailableUpdating);
  sdk_->CheckDependencies([&](DependencyStatus status) {
    trace.push_back(std::string(platform::sdk::DependencyStatusName(status)));
    // Work started by a completion completes at a later pump.
    sdk_->CheckDependencies([&](DependencyStatus again) {
      trace.push_back("again " + std::string(platform::sdk::DependencyStatusName(again)));
    });
  });
  sdk_->SetDependencyOutcome(DependencyStatus::kAvailable);
  sdk_->SetPermissionOutcome(false);
  sdk_->RequestNotificationPermission([&](bool granted) { trace.push_back(granted ? "granted" : "refused"); });
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(sdk_->Pending(), 2u);

  sdk_->Pump();
  EXPECT_EQ(trace, (std::vector<std::string>{"UnavailableUpdating", "refused"}));
  sdk_->Pump();
  EXPECT_EQ(trace, (std::vector<std::string>{"UnavailableUpdating", "refused", "again Available"}));
  sdk_->Pump();
  EXPECT_EQ(trace.size(), 3u);

  // A completion is recorded before its callback runs: OnDependencyCheck stands ahead of the
  // CheckDependencies that its callback makes. The nested check's own completion comes last, from
  // the second pump.
  EXPECT_EQ(RecordedOps(), (std::vector<std::string>{
                               "analytics.CheckDependencies", "messaging.RequestNotificationPermission",
                               "analytics.OnDependencyCheck", "analytics.CheckDependencies",
                               "messaging.OnNotificationPermission", "analytics.OnDependencyCheck"}));
  EXPECT_EQ(FileLines()[2]["status"], "UnavailableUpdating");
  EXPECT_EQ(FileLines()[4]["granted"], false);
}

TEST_F(LocalAnalyticsTest, ATokenReachesTheListenersEachTimeButNeverTheLog) {
  const std::string token = "device-token-5f3a9c0e7b2";
  std::vector<std::string> first;
  std::vector<std::string> second;
  sdk_->AddTokenListener([&](const std::string& received) { first.push_back(received); });
  sdk_->AddTokenListener([&](const std::string& received) { second.push_back(received); });

  // Raising only queues the token, so both lists stay empty until the pump. Raising the same token
  // again is delivered again, with no filtering of duplicates.
  sdk_->RaiseToken(token);
  EXPECT_TRUE(first.empty());
  sdk_->Pump();
  sdk_->RaiseToken(token);
  sdk_->Pump();

  EXPECT_EQ(first, (std::vector<std::string>{token, token}));
  EXPECT_EQ(second, first);
  EXPECT_EQ(FileText().find(token), std::string::npos);
  for (const auto& record : sdk_->Log().Records()) {
    EXPECT_EQ(record.Line().dump().find(token), std::string::npos) << record.op;
  }
  std::vector<nlohmann::json> lines = FileLines();
  // Two listener registrations and two deliveries make four lines: a delivery is logged once,
  // however many listeners receive it. Index 2 is therefore the first delivery, and it carries the
  // token's length, 24 characters, in place of its text.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"sdk":"messaging","op":"OnTokenReceived",
                                                "token":"<redacted>","length":24})"));
}

TEST_F(LocalAnalyticsTest, MessagesReachTheListenersRegisteredAtThePumpThatDeliversThem) {
  std::vector<std::string> received;
  // The message is raised before there is a listener. It still arrives, because the listeners are
  // looked up when the pump delivers it.
  sdk_->RaiseMessage(PushMessage{"sender", "app://level/3", "Hello", "New level", {{"k", "v"}}});
  platform::sdk::ListenerId id =
      sdk_->AddMessageListener([&](const PushMessage& message) { received.push_back(message.link); });
  EXPECT_NE(id, 0u);
  sdk_->Pump();
  EXPECT_EQ(received, (std::vector<std::string>{"app://level/3"}));

  EXPECT_TRUE(sdk_->RemoveListener(id));
  EXPECT_FALSE(sdk_->RemoveListener(id));
  // With the listener removed, the pump delivers this message to nobody and the count stays at 1.
  sdk_->RaiseMessage(PushMessage{});
  sdk_->Pump();
  EXPECT_EQ(received.size(), 1u);

  nlohmann::json delivered = FileLines()[1];
  EXPECT_EQ(delivered["op"], "OnMessageReceived");
  EXPECT_EQ(delivered["title"], "Hello");
  EXPECT_EQ(delivered["data"]["k"], "v");
}

TEST_F(LocalAnalyticsTest, TokenAndMessageListenersShareOneIdSpace) {
  platform::sdk::ListenerId tokenId = sdk_->AddTokenListener([](const std::string&) {});
  platform::sdk::ListenerId messageId = sdk_->AddMessageListener([](const PushMessage&) {});
  EXPECT_NE(tokenId, messageId);
  // Id 0 means that nothing was registered, which is what a null callback gets. One RemoveListener
  // serves both kinds, so a token id equal to a message id would make the removal ambiguous.
  EXPECT_EQ(sdk_->AddTokenListener(nullptr), 0u);
  EXPECT_TRUE(sdk_->RemoveListener(messageId));
  EXPECT_TRUE(sdk_->RemoveListener(tokenId));
}

TEST_F(LocalAnalyticsTest, DestroyedWithWorkQueuedItCallsNothingBack) {
  int calls = 0;
  sdk_->AddTokenListener([&](const std::string&) { ++calls; });
  sdk_->CheckDependencies([&](DependencyStatus) { ++calls; });
  sdk_->RequestNotificationPermission([&](bool) { ++calls; });
  sdk_->RaiseToken("t");
  // Four callbacks' worth of setup is dropped here unrun: the destructor discards the queue
  // instead of flushing it, so captured references to dead locals are not used later.
  sdk_.reset();
  EXPECT_EQ(calls, 0);
}

TEST_F(LocalAnalyticsTest, AListenerThatDestroysTheSdkEndsThatPumpSafely) {
  int calls = 0;
  sdk_->AddTokenListener([&](const std::string&) {
    ++calls;
    sdk_.reset();
  });
  sdk_->AddTokenListener([&](const std::string&) { ++calls; });
  sdk_->RaiseToken("t");
  sdk_->CheckDependencies([&](DependencyStatus) { ++calls; });
  // The first listener empties sdk_ in the middle of the pump, so the call goes through a plain
  // pointer that must not be used again afterwards. The count of 1 shows that neither the second
  // token listener nor the queued dependency check ran.
  LocalAnalyticsSdk* raw = sdk_.get();
  raw->Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sdk_, nullptr);
}

}  // namespace
