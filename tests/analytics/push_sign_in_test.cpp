// The push sign-in id: Iran's code gives the national form with its leading 0, any other prefix is put in front
// of the number, an empty prefix signs nobody in. Checked as a rule and through the dispatcher's ChabokLogin.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "analytics/push_sign_in_id.h"
#include "support/analytics_world.h"

namespace {

// The same rows feed two suites: one calls the rule directly, the other carries prefix and phone
// through a user record and ChabokLogin, so both must agree.
struct SignInCase {
  const char* name;
  const char* prefix;
  const char* phone;
  std::optional<std::string> id;  // nothing: no sign-in
};

// The prefix is compared as a whole: "98" is dropped and replaced by 0, giving "09121234567",
// while "998" and "+98" are kept as written in front of the number. An empty number does not stop
// the sign-in, so "98" alone gives "0"; an empty prefix gives nothing, whatever the number.
const SignInCase kSignInCases[] = {
    {"IranGetsTheNationalForm", "98", "9121234567", "09121234567"},
    {"OtherPrefixGoesInFront", "44", "7700900123", "447700900123"},
    {"PrefixEndingIn98IsNotIran", "998", "901234567", "998901234567"},
    {"PlusPrefixIsTakenAsItIs", "+98", "9121234567", "+989121234567"},
    {"EmptyPrefixSignsNobodyIn", "", "9121234567", std::nullopt},
    {"IranWithoutANumberIsTheLoneZero", "98", "", "0"},
};

class PushSignInRule : public ::testing::TestWithParam<SignInCase> {};

TEST_P(PushSignInRule, GivesTheId) {
  EXPECT_EQ(analytics::PushSignInId(GetParam().prefix, GetParam().phone), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Ids, PushSignInRule, ::testing::ValuesIn(kSignInCases),
                         [](const ::testing::TestParamInfo<SignInCase>& param) { return param.param.name; });

class ChabokLoginTable : public analytics_test::AnalyticsWorldTest,
                         public ::testing::WithParamInterface<SignInCase> {};

TEST_P(ChabokLoginTable, SignsTheParentInToThePushService) {
  StartScene();
  SetUser(analytics_test::UserWithChildren(GetParam().prefix, GetParam().phone, {R"({"id": 1})"}));
  events->ChabokLogin();
  if (GetParam().id) {
    // The whole push log must be this one line, so a second login or a stray event fails too.
    EXPECT_EQ(Lines("push"), nlohmann::json::array({{{"sdk", "push"},
                                                     {"op", "Login"},
                                                     {"userId", *GetParam().id},
                                                     {"accepted", true}}}));
    EXPECT_EQ(sdks().localPush()->UserId(), *GetParam().id);
  } else {
    EXPECT_EQ(Lines("push"), nlohmann::json::array());
  }
}

INSTANTIATE_TEST_SUITE_P(Ids, ChabokLoginTable, ::testing::ValuesIn(kSignInCases),
                         [](const ::testing::TestParamInfo<SignInCase>& param) { return param.param.name; });

class ChabokLoginTest : public analytics_test::AnalyticsWorldTest {};

TEST_F(ChabokLoginTest, AnInactivePushWrapperSignsNobodyInUntilItIsStarted) {
  StartScene();
  SetUser(analytics_test::UserWithChildren("98", "9121234567", {}));
  events->chabokManager->isActiveChabok = false;
  // The call is dropped, not kept for later: after StartChabok the list holds one "Login", from
  // the second call, and the start itself leaves no push line.
  events->ChabokLogin();
  EXPECT_EQ(Ops("push"), std::vector<std::string>{});
  events->StartChabok();
  events->ChabokLogin();
  EXPECT_EQ(Ops("push"), std::vector<std::string>{"Login"});
}

}  // namespace
