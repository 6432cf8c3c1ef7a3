/*
 * Drives LocalPushSdk and checks its log, the user state it holds and the delivery of referrals.
 * Sign-in, attributes, tracking and sign-out take effect and are recorded at the call itself,
 * without a pump. Referrals go the other way: RaiseReferral queues one, and Pump hands it to the
 * listeners registered by then.
 */
#include "platform/sdk/push.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::sdk::LocalPushSdk;
using platform::sdk::Referral;
using platform::sdk::TextPairs;

// Gives a test its own SDK and log file, named after the process and the test.
class LocalPushTest : public ::testing::Test {
 protected:
  LocalPushTest()
      : file_(fs::temp_directory_path() / ("sdk_push_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                           ".jsonl")) {
    // A leftover file would be appended to and would shift the line indexes used below.
    fs::remove(file_);
    sdk_ = std::make_unique<LocalPushSdk>(file_);
  }
  ~LocalPushTest() override {
    sdk_.reset();
    fs::remove(file_);
  }

  std::vector<nlohmann::json> FileLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file_);
    // parse throws on a line that is not JSON, which ends the test as a failure.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path file_;
  std::unique_ptr<LocalPushSdk> sdk_;
};

TEST_F(LocalPushTest, RecordsSignInAttributesAndTrackedEventsAsOneLineEachInOrder) {
  sdk_->Track("Config", {});
  sdk_->Login("09121234567");
  sdk_->Track("checkConfirmCode_result", {{"CheckConfirmCode", "False"}});
  sdk_->SetUserAttributes({{"Sex", "Girl"}});
  sdk_->Logout();

  std::vector<nlohmann::json> lines = FileLines();
  ASSERT_EQ(lines.size(), 5u);
  ASSERT_EQ(sdk_->Log().Records().size(), 5u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    // The ordered record is converted to the sorting JSON type first, so key order plays no part
    // in the comparison.
    EXPECT_EQ(lines[i], nlohmann::json(sdk_->Log().Records()[i].Line()));
    EXPECT_EQ(lines[i]["sdk"], "push");
  }
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"sdk":"push","op":"Track","event":"Config","data":{}})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(
                          R"({"sdk":"push","op":"Login","userId":"09121234567","accepted":true})"));
  EXPECT_EQ(lines[2]["data"], nlohmann::json::parse(R"({"CheckConfirmCode":"False"})"));
  EXPECT_EQ(lines[3]["attributes"], nlohmann::json::parse(R"({"Sex":"Girl"})"));
  EXPECT_EQ(lines[4]["op"], "Logout");
}

TEST_F(LocalPushTest, UserStateFollowsSignInAttributesAndSignOut) {
  // An empty id is refused and leaves the user unchanged, but the attempt is still recorded, with
  // "accepted" false.
  sdk_->Login("");
  EXPECT_EQ(sdk_->UserId(), "");
  EXPECT_EQ(sdk_->Log().Records().back().fields["accepted"], false);

  sdk_->Login("4471234");
  sdk_->SetUserAttributes({{"Sex", "Boy"}, {"Grade", "1"}});
  // Attributes are merged by key: "Sex" takes the new value and "Grade", not mentioned here,
  // stays.
  sdk_->SetUserAttributes({{"Sex", "Girl"}});
  EXPECT_EQ(sdk_->UserAttributes(), (TextPairs{{"Sex", "Girl"}, {"Grade", "1"}}));

  sdk_->Login("4471234");  // the same user again keeps the attributes
  EXPECT_EQ(sdk_->UserAttributes().size(), 2u);
  sdk_->Login("");  // refused: still signed in
  EXPECT_EQ(sdk_->UserId(), "4471234");
  // A different user replaces the current one without a Logout in between, and the former user's
  // attributes are cleared so that they do not pass to the new one.
  sdk_->Login("09120000000");
  EXPECT_EQ(sdk_->UserId(), "09120000000");
  EXPECT_TRUE(sdk_->UserAttributes().empty());

  sdk_->SetUserAttributes({{"Sex", "Boy"}});
  sdk_->Logout();
  EXPECT_EQ(sdk_->UserId(), "");
  EXPECT_TRUE(sdk_->UserAttributes().empty());
}

TEST_F(LocalPushTest, AReferralReachesTheListenersAtTheNextPump) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  platform::sdk::ListenerId id =
      sdk_->AddReferralListener([&](const Referral& referral) { first.push_back(referral.referralId); });
  sdk_->AddReferralListener([&](const Referral& referral) { second.push_back(referral.referralId); });

  sdk_->RaiseReferral(Referral{"friend-42", {{"campaignName", "spring"}}});
  EXPECT_TRUE(first.empty());
  sdk_->Pump();
  EXPECT_EQ(first, (std::vector<std::string>{"friend-42"}));
  EXPECT_EQ(second, first);

  EXPECT_TRUE(sdk_->RemoveListener(id));
  // Only the second listener is left, so its count goes to 2 while the first stays at 1.
  sdk_->RaiseReferral(Referral{"friend-43", {}});
  sdk_->Pump();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 2u);

  nlohmann::json delivered = FileLines()[2];
  EXPECT_EQ(delivered, nlohmann::json::parse(R"({"sdk":"push","op":"OnReferral","referralId":"friend-42",
                                                "data":{"campaignName":"spring"}})"));
}

TEST_F(LocalPushTest, DestroyedWithAReferralQueuedItCallsNothingBack) {
  int calls = 0;
  sdk_->AddReferralListener([&](const Referral&) { ++calls; });
  sdk_->RaiseReferral(Referral{"r", {}});
  EXPECT_EQ(sdk_->Pending(), 1u);
  // The one pending referral is discarded with the SDK, not delivered on the way out.
  sdk_.reset();
  EXPECT_EQ(calls, 0);
}

}  // namespace
