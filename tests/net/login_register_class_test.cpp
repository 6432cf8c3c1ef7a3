// The account client against the REST stand-in on 127.0.0.1: what each operation sends (method, path, form
// fields in order, the sign-in code query built from the stored number), and the account flows end to end.
#include "net/login_register_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "net/server_settings.h"
#include "net/support/net_fixture.h"
#include "tools/rest_standin/rest_standin.h"

namespace {

using NetworkConnection::LoginRegisterClass;
using NetworkConnection::OnError;

// What came back to one operation's callbacks.
struct Outcome {
  // Counters rather than flags, so a callback that fires twice shows as calls() == 2 and fails the
  // check in Finish.
  int successes = 0;
  int errors = 0;
  // Stays empty until a success callback runs. Tests first assert successes == 1, because reading
  // through an empty optional is undefined behaviour.
  std::optional<NetworkConnection::AuthData> record;
  std::optional<OnError> error;

  int calls() const { return successes + errors; }

  // The returned callback keeps a pointer to this Outcome, so the Outcome must stay in place and
  // outlive the operation. Each answer is stored as plain AuthData, whatever Record the operation
  // names, so a Record has to be assignable to it.
  template <class Record>
  LoginRegisterClass::Success<Record> Success() {
    return [this](const Record& answer) {
      ++successes;
      record = answer;
    };
  }
  // Holds a pointer to this Outcome just as Success() does, so the same lifetime rule applies.
  LoginRegisterClass::Failure Failure() {
    return [this](const OnError& failed) {
      ++errors;
      error = failed;
    };
  }
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// Reduces the logged fields to name and value pairs. Comparing the resulting vectors checks the
// order and number of fields as well as their contents, so a swapped or repeated field fails the
// test.
Fields AsPairs(const std::vector<standin::Field>& fields) {
  Fields pairs;
  for (const auto& field : fields) pairs.emplace_back(field.name, field.value);
  return pairs;
}

class AccountClientTest : public nettest::NetFixture {
 protected:
  void SetUp() override {
    // The seeded user is the account behind the kSample constants. The sign-in, reset and sign-out
    // tests rely on it being there without registering first.
    server = std::make_unique<standin::RestStandIn>(nettest::StandInOptions(/*seedSampleUser=*/true));
    // Start() gives 0 on failure. A fatal failure in SetUp makes GoogleTest skip the test body, so
    // no test runs against a server that is not up.
    ASSERT_NE(server->Start(), 0) << server->LastError();
    UseServers({server->BaseUrl()});
    // The device id is stored before any client exists (the connection base's REST client assures it).
    engine::PlayerPrefs::SetString(SharedPreferencesKeys::uuid, "3f2b8c1e-0d4a-4c6b-9e7f-1a2b3c4d5e6f");
    client = std::make_unique<LoginRegisterClass>(host);
  }

  // Waits for the operation's one callback, then steps a few more frames so that a second one would show.
  void Finish(const Outcome& outcome) {
    // A fatal assertion leaves only this helper, not the test that called it. That is why callers
    // assert on successes again before they read the record.
    ASSERT_TRUE(StepUntil([&] { return outcome.calls() > 0; })) << "no callback within the frame cap";
    StepFrames(10);
    EXPECT_EQ(outcome.calls(), 1) << "each operation ends in exactly one callback";
  }

  // The one request the stand-in got.
  standin::LoggedRequest OnlyRequest() const {
    // The size check is non-fatal because ASSERT macros cannot be used in a function that returns
    // a value. With no request logged, a default LoggedRequest is returned instead of calling
    // back() on an empty vector, and the caller's comparisons then fail with readable output.
    const auto requests = server->Requests();
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? standin::LoggedRequest{} : requests.back();
  }

  // Members are destroyed in reverse order of declaration, so the client goes before the server it
  // talks to. Keep this order when adding members.
  std::unique_ptr<standin::RestStandIn> server;
  std::unique_ptr<LoginRegisterClass> client;
};

// ---- what each operation sends ------------------------------------------------------------------------------------

struct RequestCase {
  const char* name;
  // Starts the operation under test and hooks its callbacks to the given Outcome. Only references
  // are passed, so the test body owns both objects for as long as the operation runs.
  std::function<void(LoginRegisterClass&, Outcome&)> send;
  const char* method;
  const char* path;
  Fields form;        // as the stand-in logs it: "otp" and "password" values read "***"
  // An empty string means that the request must carry no query at all.
  const char* query;  // the raw query after '?'
};

// WithParamInterface adds GetParam() to a fixture that already derives from GoogleTest's Test
// class, so the account fixture can be reused with a table of cases.
class AccountRequestTest : public AccountClientTest, public ::testing::WithParamInterface<RequestCase> {
 protected:
  // The base SetUp has to run first, since it creates the server that is asked for the user id and
  // the token here.
  void SetUp() override {
    AccountClientTest::SetUp();
    // Signed in, so that the sign-out is answered too: every case reaches its route and gets a success callback.
    const std::optional<int> sample = server->UserIdOf(standin::kSamplePrefix, standin::kSamplePhoneNumber);
    ASSERT_TRUE(sample.has_value());
    // The token goes into the preferences because Logout takes no token argument. Without a stored
    // one the sign-out is answered with 401 and lands in the error callback.
    engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, server->IssueToken(*sample));
  }
};

// Runs once for each row of kRequestCases. A new operation needs only a new row there.
TEST_P(AccountRequestTest, SendsItsMethodPathAndFieldsInOrder) {
  const RequestCase& c = GetParam();
  Outcome outcome;
  c.send(*client, outcome);
  Finish(outcome);

  // Only delivery is checked, not isSuccess. The rows use made-up codes and passwords such as
  // 12345, and an answer that refuses them still counts as a success callback.
  EXPECT_EQ(outcome.successes, 1) << "the route answered with an envelope";
  const standin::LoggedRequest request = OnlyRequest();
  EXPECT_LT(request.status, 400);
  EXPECT_EQ(request.method, c.method);
  EXPECT_EQ(request.path, c.path);
  // An ordered comparison: the same fields sent in another order fail here.
  EXPECT_EQ(AsPairs(request.form), c.form);
  EXPECT_EQ(request.query, c.query);
}

// Each row gives a name, the call, then the expected method, path, form and query. An empty form
// list means that no form field may be sent.
const RequestCase kRequestCases[] = {
    {"RequestOtp",
     [](LoginRegisterClass& client, Outcome& o) {
       client.RequestOtp("9121234567", "98", o.Success<NetworkConnection::RequestOtpData>(), o.Failure());
     },
     "POST", "/api/v1/users/register", {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}}, ""},
    {"RequestOtpSendsTheValuesExactlyAsGiven",
     [](LoginRegisterClass& client, Outcome& o) {
       // Spaces and plus signs are the characters that form encoding can lose, since a bare '+'
       // decodes to a space. The server has to read back " 912+34 " and "+98" unchanged, so the
       // client neither trims nor normalises them.
       client.RequestOtp(" 912+34 ", "+98", o.Success<NetworkConnection::RequestOtpData>(), o.Failure());
     },
     "POST", "/api/v1/users/register", {{"mobile_number", " 912+34 "}, {"mobile_number_prefix", "+98"}}, ""},
    {"CheckConfirmCode",
     [](LoginRegisterClass& client, Outcome& o) {
       client.CheckConfirmCode("9121234567", "98", "12345", o.Success<NetworkConnection::CheckConfirmData>(),
                               o.Failure());
     },
     "POST", "/api/v1/users/register/confirm",
     {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}, {"otp", "***"}}, ""},
    {"RegisterSendsTheGenderAndNoBirthday",
     [](LoginRegisterClass& client, Outcome& o) {
       // The first argument, 13990101, appears in none of the expected fields, while the second,
       // 2, arrives as player_gender. The form order also differs from the argument order: number
       // and prefix come first, then gender, code and password.
       client.Register(13990101, 2, "9121234567", "98", "12345", "secret", o.Success<NetworkConnection::RegisterData>(),
                       o.Failure());
     },
     "POST", "/api/v1/users/register/complete",
     {{"mobile_number", "9121234567"},
      {"mobile_number_prefix", "98"},
      {"player_gender", "2"},
      {"otp", "***"},
      {"password", "***"}},
     ""},
    {"PasswordResetRequest",
     [](LoginRegisterClass& client, Outcome& o) {
       client.PasswordResetRequest("9121234567", "98", o.Success<NetworkConnection::PasswordResetRequestData>(),
                                   o.Failure());
     },
     "POST", "/api/v1/users/password/reset", {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}}, ""},
    {"CheckConfirmCodeForget",
     [](LoginRegisterClass& client, Outcome& o) {
       client.CheckConfirmCodeForget("9121234567", "98", "12345",
                                     o.Success<NetworkConnection::CheckConfirmForgeData>(), o.Failure());
     },
     "POST", "/api/v1/users/password/reset/confirm",
     {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}, {"otp", "***"}}, ""},
    {"PasswordUpdate",
     [](LoginRegisterClass& client, Outcome& o) {
       client.PasswordUpdate("9121234567", "98", "12345", "new", o.Success<NetworkConnection::PasswordUpdateData>(),
                             o.Failure());
     },
     "POST", "/api/v1/users/password",
     {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}, {"otp", "***"}, {"password", "***"}}, ""},
    {"Login",
     [](LoginRegisterClass& client, Outcome& o) {
       client.Login("9121234567", "98", "secret", o.Success<NetworkConnection::LoginData>(), o.Failure());
     },
     "POST", "/api/v1/users/login",
     {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}, {"password", "***"}}, ""},
    {"LoginRequestOtpIsAGetWithTheQueryAndNoBody",
     [](LoginRegisterClass& client, Outcome& o) {
       // No number is stored for this case, so both query values are empty although 9121234567 and
       // 98 are passed in. SignInCodeQueryTest covers the stored values.
       client.LoginRequestOtp("9121234567", "98", o.Success<NetworkConnection::LoginRequestOtpData>(), o.Failure());
     },
     "GET", "/api/v1/users/login/otp", {}, "mobile_number=&mobile_number_prefix="},
    {"LoginWithOtpIsAPostToTheSamePath",
     [](LoginRegisterClass& client, Outcome& o) {
       // Shares its path with LoginRequestOtp, and only the HTTP method tells the two apart. Here
       // the number comes from the arguments, not from the preferences.
       client.LoginWithOtp("9121234567", "98", "12345", o.Success<NetworkConnection::LoginData>(), o.Failure());
     },
     "POST", "/api/v1/users/login/otp",
     {{"mobile_number", "9121234567"}, {"mobile_number_prefix", "98"}, {"otp", "***"}}, ""},
    {"LogoutPostsAnEmptyForm",
     [](LoginRegisterClass& client, Outcome& o) {
       client.Logout(o.Success<NetworkConnection::LogoutData>(), o.Failure());
     },
     "POST", "/api/v1/users/logout", {}, ""},
};

// The case name becomes part of the test name, so it must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, AccountRequestTest, ::testing::ValuesIn(kRequestCases),
                         [](const ::testing::TestParamInfo<RequestCase>& param) { return param.param.name; });

// ---- the sign-in code query ---------------------------------------------------------------------------------------

struct StoredNumberCase {
  const char* name;
  // A nullopt leaves the preference unset, which is a different state from storing an empty
  // string.
  std::optional<std::string> storedPhone;  // nothing: the preference is missing
  std::optional<std::string> storedPrefix;
  const char* rawQuery;  // as sent
  Fields fields;         // as the server decodes it
};

class SignInCodeQueryTest : public AccountClientTest, public ::testing::WithParamInterface<StoredNumberCase> {};

// The preferences are written after SetUp has built the client, so the expected values can only be
// sent if the client reads them when the request is made, not when it is constructed.
TEST_P(SignInCodeQueryTest, QueriesTheStoredNumberNotTheArguments) {
  const StoredNumberCase& c = GetParam();
  if (c.storedPhone) engine::PlayerPrefs::SetString(SharedPreferencesKeys::phoneNumberKey, *c.storedPhone);
  if (c.storedPrefix) engine::PlayerPrefs::SetString(SharedPreferencesKeys::prefixKey, *c.storedPrefix);

  Outcome outcome;
  // These arguments match no stored value in the table, so a client that used them would fail
  // every row.
  client->LoginRequestOtp("9351112233", "44", outcome.Success<NetworkConnection::LoginRequestOtpData>(),
                          outcome.Failure());
  Finish(outcome);

  const standin::LoggedRequest request = OnlyRequest();
  // The raw text pins the percent-encoding, and the decoded fields below show what the server
  // makes of it. An unescaped '&' in a stored value would show up there as an extra field.
  EXPECT_EQ(request.query, c.rawQuery);
  EXPECT_EQ(AsPairs(request.queryFields), c.fields) << "a stored value never adds or changes a query field";
}

// In the separator row, "912&otp=1#x" becomes 912%26otp%3D1%23x: '&' turns into %26, '=' into %3D
// and '#' into %23, so no otp field appears and nothing is cut off as a fragment. A space is sent
// as %20, so "9 8" becomes 9%208, and a plus becomes %2B. Text outside ASCII is escaped byte by
// byte, which gives four escapes for the two digits in the last row.
const StoredNumberCase kStoredNumberCases[] = {
    {"NothingStoredSendsBothValuesEmpty", std::nullopt, std::nullopt, "mobile_number=&mobile_number_prefix=",
     {{"mobile_number", ""}, {"mobile_number_prefix", ""}}},
    {"OnlyThePhoneStored", "9120000000", std::nullopt, "mobile_number=9120000000&mobile_number_prefix=",
     {{"mobile_number", "9120000000"}, {"mobile_number_prefix", ""}}},
    {"StoredNumberWinsOverTheArguments", "9120000000", "98", "mobile_number=9120000000&mobile_number_prefix=98",
     {{"mobile_number", "9120000000"}, {"mobile_number_prefix", "98"}}},
    {"QuerySeparatorsInAStoredValueAreEncoded", "912&otp=1#x", "9 8",
     "mobile_number=912%26otp%3D1%23x&mobile_number_prefix=9%208",
     {{"mobile_number", "912&otp=1#x"}, {"mobile_number_prefix", "9 8"}}},
    {"PersianDigitsAreSentAsUtf8", "\xDB\xB9\xDB\xB1", "+98", "mobile_number=%DB%B9%DB%B1&mobile_number_prefix=%2B98",
     {{"mobile_number", "\xDB\xB9\xDB\xB1"}, {"mobile_number_prefix", "+98"}}},
};

INSTANTIATE_TEST_SUITE_P(StoredNumbers, SignInCodeQueryTest, ::testing::ValuesIn(kStoredNumberCases),
                         [](const ::testing::TestParamInfo<StoredNumberCase>& param) { return param.param.name; });

// ---- answers and callbacks ----------------------------------------------------------------------------------------

TEST_F(AccountClientTest, ARefusalWithStatus200ReachesTheSuccessCallbackWithTheServersMessage) {
  // The success callback means that an envelope arrived, not that the server agreed. Callers have
  // to look at isSuccess and errorCode, and errorCode is text ("103") rather than a number.
  Outcome outcome;
  client->Login(standin::kSamplePhoneNumber, standin::kSamplePrefix, "wrong",
                outcome.Success<NetworkConnection::LoginData>(), outcome.Failure());
  Finish(outcome);

  ASSERT_EQ(outcome.successes, 1);
  EXPECT_FALSE(outcome.record->isSuccess);
  EXPECT_EQ(outcome.record->errorCode, "103");
  EXPECT_FALSE(outcome.record->message.empty()) << "the screen shows this text";
  EXPECT_TRUE(outcome.record->token.empty());
}

TEST_F(AccountClientTest, ARequestRefusedWithAnHttpStatusReachesTheErrorCallbackWithoutItsBody) {
  Outcome outcome;
  client->Logout(outcome.Success<NetworkConnection::LogoutData>(), outcome.Failure());  // no token stored: 401
  Finish(outcome);

  ASSERT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.error->httpStatus, 401);
  // hasData is false because the failure is reported by status alone; the body of the 401 answer
  // is not passed on.
  EXPECT_FALSE(outcome.error->hasData);
  EXPECT_EQ(outcome.error->url, server->BaseUrl() + "/api/v1/users/logout");
}

TEST_F(AccountClientTest, TheRoutineBuilderSendsNothingUntilTheRoutineIsStarted) {
  Outcome outcome;
  // LoginAsync only builds the routine, which already holds the callbacks into outcome. Nothing is
  // sent during the 20 frames below, until the host starts it.
  engine::Routine routine = client->LoginAsync(standin::kSamplePhoneNumber, standin::kSamplePrefix,
                                               standin::kSamplePassword,
                                               outcome.Success<NetworkConnection::LoginData>(), outcome.Failure());
  StepFrames(20);
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(outcome.calls(), 0);

  // The routine is moved into the host, so the local variable must not be used after this line.
  host->StartCoroutine(std::move(routine));
  Finish(outcome);
  ASSERT_EQ(outcome.successes, 1);
  EXPECT_TRUE(outcome.record->isSuccess);
}

TEST_F(AccountClientTest, AClientWhoseHostIsGoneSendsNothingAndCallsNothing) {
  // The client was built with this host, and its game object is destroyed before the call is made.
  engine::Object::DestroyImmediate(&host->gameObject());
  Outcome outcome;
  client->Login(standin::kSamplePhoneNumber, standin::kSamplePrefix, standin::kSamplePassword,
                outcome.Success<NetworkConnection::LoginData>(), outcome.Failure());
  // Finish cannot be used where no callback is expected, as it fails when none comes. A fixed run
  // of 200 frames gives a stray callback or request time to appear instead.
  StepFrames(200);
  EXPECT_EQ(outcome.calls(), 0);
  EXPECT_TRUE(server->Requests().empty());
}

// ---- the account flows end to end ---------------------------------------------------------------------------------

TEST_F(AccountClientTest, RegistrationFlowCreatesTheParentWithAChildOfTheGivenGender) {
  // This number differs from the seeded sample, because a registered number is answered with "106"
  // instead of "0".
  const std::string phone = "9127654321";
  Outcome requested;
  client->RequestOtp(phone, "98", requested.Success<NetworkConnection::RequestOtpData>(), requested.Failure());
  Finish(requested);
  ASSERT_EQ(requested.successes, 1);
  EXPECT_EQ(requested.record->errorCode, "0") << "a code was sent to a new number";
  // The code is read from the server's side, taking the place of the message that a user would
  // receive.
  const std::optional<std::string> code = server->SentCode("98", phone);
  ASSERT_TRUE(code.has_value());

  Outcome confirmed;
  client->CheckConfirmCode(phone, "98", *code, confirmed.Success<NetworkConnection::CheckConfirmData>(),
                           confirmed.Failure());
  Finish(confirmed);
  ASSERT_EQ(confirmed.successes, 1);
  EXPECT_TRUE(confirmed.record->isSuccess);

  Outcome registered;
  // The same code is sent again after CheckConfirmCode has accepted it, so confirming must not use
  // it up.
  client->Register(0, 2, phone, "98", *code, "4321", registered.Success<NetworkConnection::RegisterData>(),
                   registered.Failure());
  Finish(registered);
  ASSERT_EQ(registered.successes, 1);
  EXPECT_TRUE(registered.record->isSuccess);
  // The answer alone is not enough here: the token and the password are checked against what the
  // server has stored.
  EXPECT_TRUE(server->IsTokenValid(registered.record->token));
  EXPECT_TRUE(server->PasswordIs("98", phone, "4321"));

  const std::optional<int> userId = server->UserIdOf("98", phone);
  ASSERT_TRUE(userId.has_value());
  const std::optional<platform::Json> user = server->UserRecord(*userId);
  ASSERT_TRUE(user.has_value());
  // The gender 2 passed to Register ends up on the first entry of the user's players, not on the
  // user itself.
  EXPECT_EQ(platform::JsonView(*user)["players"][0]["gender"].AsInt(0), 2);

  Outcome again;
  // Repeats the first request unchanged. It still reaches the success callback, but the code moves
  // from "0" to "106" now that the account exists.
  client->RequestOtp(phone, "98", again.Success<NetworkConnection::RequestOtpData>(), again.Failure());
  Finish(again);
  ASSERT_EQ(again.successes, 1);
  EXPECT_EQ(again.record->errorCode, "106") << "the number is registered already";
}

TEST_F(AccountClientTest, PasswordResetFlowSetsTheNewPasswordForTheNextSignIn) {
  // A reset needs an existing account, so this flow works on the seeded user.
  const std::string phone = standin::kSamplePhoneNumber;
  const std::string prefix = standin::kSamplePrefix;
  Outcome requested;
  client->PasswordResetRequest(phone, prefix, requested.Success<NetworkConnection::PasswordResetRequestData>(),
                               requested.Failure());
  Finish(requested);
  ASSERT_EQ(requested.successes, 1);
  EXPECT_TRUE(requested.record->isSuccess);
  const std::optional<std::string> code = server->SentCode(prefix, phone);
  ASSERT_TRUE(code.has_value());

  Outcome confirmed;
  client->CheckConfirmCodeForget(phone, prefix, *code, confirmed.Success<NetworkConnection::CheckConfirmForgeData>(),
                                 confirmed.Failure());
  Finish(confirmed);
  ASSERT_EQ(confirmed.successes, 1);
  EXPECT_EQ(confirmed.record->errorCode, "0");

  Outcome updated;
  // The code goes with the new password as well as with the confirmation before it, so one code
  // has to last through both steps.
  client->PasswordUpdate(phone, prefix, *code, "8765", updated.Success<NetworkConnection::PasswordUpdateData>(),
                         updated.Failure());
  Finish(updated);
  ASSERT_EQ(updated.successes, 1);
  EXPECT_TRUE(updated.record->isSuccess);

  Outcome signedIn;
  // Signing in with "8765" shows that the update changed the stored password and did not merely
  // answer with success.
  client->Login(phone, prefix, "8765", signedIn.Success<NetworkConnection::LoginData>(), signedIn.Failure());
  Finish(signedIn);
  ASSERT_EQ(signedIn.successes, 1);
  EXPECT_TRUE(signedIn.record->isSuccess);
  EXPECT_TRUE(server->IsTokenValid(signedIn.record->token));
}

TEST_F(AccountClientTest, SignInByCodeUsesTheStoredNumberAndSignOutEndsTheToken) {
  // LoginRequestOtp takes the number from the preferences, so it must be stored before the call.
  // The empty arguments passed below show that they play no part.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::phoneNumberKey, standin::kSamplePhoneNumber);
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::prefixKey, standin::kSamplePrefix);

  Outcome requested;
  client->LoginRequestOtp("", "", requested.Success<NetworkConnection::LoginRequestOtpData>(), requested.Failure());
  Finish(requested);
  ASSERT_EQ(requested.successes, 1);
  EXPECT_TRUE(requested.record->isSuccess);
  const std::optional<std::string> code = server->SentCode(standin::kSamplePrefix, standin::kSamplePhoneNumber);
  ASSERT_TRUE(code.has_value());

  Outcome signedIn;
  // Unlike the request for the code, this call sends the number from its arguments, so both have
  // to be given.
  client->LoginWithOtp(standin::kSamplePhoneNumber, standin::kSamplePrefix, *code,
                       signedIn.Success<NetworkConnection::LoginData>(), signedIn.Failure());
  Finish(signedIn);
  ASSERT_EQ(signedIn.successes, 1);
  // Copied out because it is needed again after the sign-out, to show that the same token has
  // stopped working.
  const std::string token = signedIn.record->token;
  ASSERT_TRUE(server->IsTokenValid(token));

  // The test stores the token itself, since Logout identifies the session by the stored one.
  engine::PlayerPrefs::SetString(SharedPreferencesKeys::JwtKey, token);
  Outcome signedOut;
  client->Logout(signedOut.Success<NetworkConnection::LogoutData>(), signedOut.Failure());
  Finish(signedOut);
  ASSERT_EQ(signedOut.successes, 1);
  EXPECT_TRUE(signedOut.record->isSuccess);
  EXPECT_FALSE(server->IsTokenValid(token));
  // By now the token has passed through both a sign-in answer and a sign-out request, so this
  // covers receiving it as well as sending it.
  EXPECT_EQ(log.Count(token), 0) << "no token in the log";
}

}  // namespace
