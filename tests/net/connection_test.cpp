// The connection base against the REST stand-in on 127.0.0.1 (and, for answers the stand-in never gives, a
// loopback server with one scripted answer): the sign-in state it stores for each kind of answer, the trimmed
// sign-in, answers for a destroyed connection, and overrides of its handlers.
#include "net/connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_preferences_keys.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "support/loopback_server.h"
#include "support/net_fixture.h"
#include "tools/rest_standin/rest_standin.h"

namespace {

using NetworkConnection::OnError;
using Prefs = engine::PlayerPrefs;

// Runs every virtual handler's base body first (as the start screen does), then notes which handler got what.
class RecordingConnection : public Main::Data::Connection {
  ENGINE_COMPONENT(RecordingConnection, Main::Data::Connection)

 public:
  // A case may look only at the last entry: a registration that passes through all three steps
  // leaves three names here, and the table compares the final one.
  std::vector<std::string> handlers;  // in the order called
  // Sign-in, code request, code check and registration answers all land here as their common
  // AuthData part, each overwriting the one before. A later error does not clear it, so look at
  // `handlers` to learn which came last.
  std::optional<NetworkConnection::AuthData> answer;
  std::optional<OnError> error;
  std::shared_ptr<std::vector<std::string>> journal;  // when set, also gets every handler name
  std::function<void()> afterHandler;                  // when set, runs after every handler

  // The base body runs before the note in each override, so whatever it stores is already in place
  // when `handlers` grows and `afterHandler` runs.
  void ErrorConfig(const OnError& e) override {
    Connection::ErrorConfig(e);
    Failed("ErrorConfig", e);
  }
  void OnUserCheckError(const OnError& e) override {
    Connection::OnUserCheckError(e);
    Failed("OnUserCheckError", e);
  }
  // The user data is not kept here; the user-check cases read its effect from the game manager's
  // record and the preferences instead.
  void OnReciveUserCheck(const Data::User::UserData& user) override {
    Connection::OnReciveUserCheck(user);
    Note("OnReciveUserCheck");
  }
  void OnReciveLogin(const NetworkConnection::LoginData& d) override {
    Connection::OnReciveLogin(d);
    Answered("OnReciveLogin", d);
  }
  void OnErrorLogin(const OnError& e) override {
    Connection::OnErrorLogin(e);
    Failed("OnErrorLogin", e);
  }
  void OnReciveRequestOtp(const NetworkConnection::RequestOtpData& d) override {
    Connection::OnReciveRequestOtp(d);
    Answered("OnReciveRequestOtp", d);
  }
  void OnErrorRequestOtp(const OnError& e) override {
    Connection::OnErrorRequestOtp(e);
    Failed("OnErrorRequestOtp", e);
  }
  void OnReciveCheckConfirmCode(const NetworkConnection::CheckConfirmData& d) override {
    Connection::OnReciveCheckConfirmCode(d);
    Answered("OnReciveCheckConfirmCode", d);
  }
  void OnErrorCheckConfirmCode(const OnError& e) override {
    Connection::OnErrorCheckConfirmCode(e);
    Failed("OnErrorCheckConfirmCode", e);
  }
  void OnReciveRegister(const NetworkConnection::RegisterData& d) override {
    Connection::OnReciveRegister(d);
    Answered("OnReciveRegister", d);
  }
  void OnErrorRegister(const OnError& e) override {
    Connection::OnErrorRegister(e);
    Failed("OnErrorRegister", e);
  }

 private:
  void Answered(const char* name, const NetworkConnection::AuthData& d) {
    answer = d;
    Note(name);
  }
  void Failed(const char* name, const OnError& e) {
    error = e;
    Note(name);
  }
  // The name is recorded first and the callback runs last, so code in `afterHandler` that inspects
  // or destroys components finds the call already noted. Answered and Failed likewise fill their
  // field before calling this.
  void Note(const char* name) {
    handlers.push_back(name);
    if (journal) journal->push_back(name);
    if (afterHandler) afterHandler();
  }
};

// Replaces the sign-in handlers without running the base bodies.
class OverridingConnection : public Main::Data::Connection {
  ENGINE_COMPONENT(OverridingConnection, Main::Data::Connection)

 public:
  // Holds the whole LoginData with its token, so a case can show that the answer arrived although
  // nothing was stored.
  std::optional<NetworkConnection::LoginData> received;
  void OnReciveLogin(const NetworkConnection::LoginData& d) override { received = d; }
};

constexpr const char* kOldToken = "old-token-of-an-earlier-sign-in";
constexpr const char* kOldPhone = "9990000000";
constexpr const char* kOldPrefix = "1";
// Differs from kOldPhone on purpose of the checks: a change of the game manager's record can then
// be told from a change of the stored number.
constexpr const char* kOldManagerPhone = "kept-record";

class ConnectionTest : public nettest::NetFixture {
 public:
  using NetFixture::manager;  // the cases read the game manager's records

  // The server has to be running before its address is handed to UseServers, and the old sign-in
  // is stored before the component exists, so Start already meets the preferences of an earlier
  // session.
  void SetUp() override {
    server = std::make_unique<standin::RestStandIn>(nettest::StandInOptions(/*seedSampleUser=*/true));
    ASSERT_NE(server->Start(), 0) << server->LastError();
    UseServers({server->BaseUrl()});

    Prefs::SetString(SharedPreferencesKeys::JwtKey, kOldToken);
    Prefs::SetString(SharedPreferencesKeys::phoneNumberKey, kOldPhone);
    Prefs::SetString(SharedPreferencesKeys::prefixKey, kOldPrefix);
    // Written to the file as well, because StoredStateTest reads the file again and expects the
    // old values there even when the tested operation stores nothing.
    Prefs::Save();
    manager->userdata.phoneNumber = kOldManagerPhone;

    connection = world.CreateGameObject("StartScreen")->AddComponent<RecordingConnection>();
    StepFrames(1);  // Start: the clients and the device id
  }

  // Runs one request operation to its end: every routine has finished (its handler, if any, has run).
  void Run(const std::function<void()>& operation) {
    // The count covers the whole world, not just this connection, so a routine left running by any
    // other component would keep the wait from ending. A failed ASSERT here leaves only Run; the
    // calling case goes on with its next statement.
    operation();
    ASSERT_TRUE(StepUntil([&] { return world.RoutineCount() == 0; })) << "the request did not end";
  }

  // The sample parent's number and password in the connection's fields.
  void EnterSampleUser(const std::string& password = standin::kSamplePassword) {
    connection->phoneNumberStr = standin::kSamplePhoneNumber;
    connection->prefiStr = standin::kSamplePrefix;
    connection->passwordStr = password;
  }

  // The next request to `path` is answered by a loopback server with `body` (status 200) instead of the stand-in.
  void AnswerWith(const std::string& method, const std::string& path, std::string body) {
    scripted = std::make_unique<loopback::LoopbackServer>();
    // The body is moved into the lambda, and so lives as long as the route, since the answer is
    // given after the parameter is gone.
    auto handler = [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "application/json");
    };
    // Only "GET" is told apart; every other method text registers a POST route.
    if (method == "GET") {
      scripted->Routes().Get(path, handler);
    } else {
      scripted->Routes().Post(path, handler);
    }
    // The route is registered before the server starts, and the address is asked for afterwards.
    scripted->Start();
    UseServers({scripted->Url("")});
  }

  std::string SignedInSample() {
    const std::optional<int> sample = server->UserIdOf(standin::kSamplePrefix, standin::kSamplePhoneNumber);
    EXPECT_TRUE(sample.has_value());
    return sample ? server->IssueToken(*sample) : std::string();
  }

  std::unique_ptr<standin::RestStandIn> server;
  std::unique_ptr<loopback::LoopbackServer> scripted;
  // Points to a component that belongs to the world's game object. Once that object is destroyed
  // the pointer must not be followed; the destruction case checks a Ref and a shared journal
  // instead.
  RecordingConnection* connection = nullptr;
  std::string actToken;  // a token the case stored itself
};

// ---- the stored sign-in state, by answer --------------------------------------------------------------------------

// Expected preference values: kOld* (untouched), kIssued (a token the stand-in accepts now), kActToken (the token
// the case stored itself), or the literal text.
constexpr const char* kIssued = "<a token the server accepts>";
// Both markers are recognised by their address, so a row has to name the constant itself and not
// repeat its text.
constexpr const char* kActToken = "<the token the case stored>";

// One row of the table: what to do on a freshly set up fixture, and the state expected afterwards.
// SetUp runs anew for every row, so rows do not depend on their order.
struct StoredStateCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits and
  // underscores only, as googletest demands.
  const char* name;
  // These are lambdas outside the fixture class, which is why the members of ConnectionTest, and
  // `manager` through its using-declaration, are public.
  std::function<void(ConnectionTest&)> act;
  const char* handler;  // the last handler called; "" for the non-virtual ones
  const char* jwt;
  const char* phone;
  const char* prefix;
  const char* managerPhone;  // the game manager's user record afterwards
};

class StoredStateTest : public ConnectionTest, public ::testing::WithParamInterface<StoredStateCase> {};

// Checks the last handler, then the preferences twice, then the game manager's record, and finally
// that the log holds no secret. The second pass works on what the file held, so a value set
// without being saved would fail there.
TEST_P(StoredStateTest, StoresOnlyWhatAnAcceptedAnswerCarries) {
  const StoredStateCase& c = GetParam();
  c.act(*this);

  if (c.handler[0] != '\0') {
    ASSERT_FALSE(connection->handlers.empty());
    EXPECT_EQ(connection->handlers.back(), c.handler);
  }
  // What the handlers store is also written out: the file read again holds the same.
  for (bool reread : {false, true}) {
    SCOPED_TRACE(reread ? "after reading the preference file again" : "in memory");
    if (reread) Prefs::Reload();
    const std::string jwt = Prefs::GetString(SharedPreferencesKeys::JwtKey);
    if (c.jwt == kIssued) {
      EXPECT_TRUE(server->IsTokenValid(jwt)) << "the stored token is not the one the server issued";
    } else if (c.jwt == kActToken) {
      EXPECT_TRUE(jwt == actToken) << "the stored token changed";  // tokens stay out of the test output
    } else {
      // Here the comparison is by content, because `jwt` is a std::string. EXPECT_TRUE is used
      // rather than EXPECT_EQ, which would print both tokens on failure.
      EXPECT_TRUE(jwt == c.jwt) << "the stored token changed";
    }
    EXPECT_TRUE(Prefs::HasKey(SharedPreferencesKeys::JwtKey)) << "nothing removes the token";
    EXPECT_EQ(Prefs::GetString(SharedPreferencesKeys::phoneNumberKey), c.phone);
    EXPECT_EQ(Prefs::GetString(SharedPreferencesKeys::prefixKey), c.prefix);
  }
  EXPECT_EQ(manager->userdata.phoneNumber, c.managerPhone);

  const std::string jwt = Prefs::GetString(SharedPreferencesKeys::JwtKey);
  // The token is read after the reload, so it is the one that was stored last. Fields the case
  // never filled, such as the code in a password sign-in, are skipped because there is no secret
  // to search for.
  for (const std::string& secret : {connection->passwordStr, connection->otpStr, jwt}) {
    if (!secret.empty()) {
      EXPECT_EQ(log.Count(secret), 0) << "a secret reached the log";
    }
  }
}

// After the action each row lists the handler, token, number, prefix and the phone number in the
// manager's record. Only two user-check rows expect that last value to change; sign-in and
// registration touch the preferences alone.
const StoredStateCase kStoredStateCases[] = {
    {"SignInAccepted",
     [](ConnectionTest& t) {
       t.EnterSampleUser();
       t.Run([&] { t.connection->Login(); });
     },
     "OnReciveLogin", kIssued, standin::kSamplePhoneNumber, standin::kSamplePrefix, kOldManagerPhone},
    {"SignInRefusedWithStatus200",
     [](ConnectionTest& t) {
       // A refusal sent with status 200 goes to OnReciveLogin, not to OnErrorLogin. The handler's
       // name therefore does not tell success; isSuccess decides whether anything is stored.
       t.EnterSampleUser("wrong");
       t.Run([&] { t.connection->Login(); });
       EXPECT_FALSE(t.connection->answer->isSuccess);
     },
     "OnReciveLogin", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"SignInOfAnUnknownNumber",
     [](ConnectionTest& t) {
       t.connection->phoneNumberStr = "9351234567";
       t.connection->prefiStr = "98";
       t.connection->passwordStr = "1234";
       t.Run([&] { t.connection->Login(); });
     },
     "OnReciveLogin", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"SignInWithBlanksStoresTheTrimmedNumber",
     [](ConnectionTest& t) {
       // The blanks are a space, a tab, a line feed and a UTF-8 no-break space. The last takes two
       // bytes, so trimming by ASCII blanks alone would leave it in the stored prefix.
       t.connection->phoneNumberStr = std::string(" ") + standin::kSamplePhoneNumber + "\t";
       t.connection->prefiStr = std::string("\xC2\xA0") + standin::kSamplePrefix;
       t.connection->passwordStr = std::string(standin::kSamplePassword) + " \n";
       t.Run([&] { t.connection->Login(); });
     },
     "OnReciveLogin", kIssued, standin::kSamplePhoneNumber, standin::kSamplePrefix, kOldManagerPhone},
    {"SignInAcceptedWithoutAToken",
     [](ConnectionTest& t) {
       // The answer claims success but carries no token. The number and prefix must then stay old
       // too, or the preferences would pair a new number with the token of an earlier sign-in.
       t.AnswerWith("POST", "/api/v1/users/login", R"({"success": true, "message": "ok", "data": {}})");
       t.EnterSampleUser();
       t.Run([&] { t.connection->Login(); });
       EXPECT_TRUE(t.connection->answer->isSuccess);
     },
     "OnReciveLogin", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"SignInServerError",
     [](ConnectionTest& t) {
       // One failure is injected for this path only. Status 503 leads to the error handler, which
       // must leave all stored values alone.
       t.server->Inject(standin::Failure::Status(503), 1, "/api/v1/users/login");
       t.EnterSampleUser();
       t.Run([&] { t.connection->Login(); });
       EXPECT_EQ(t.connection->error->httpStatus, 503);
     },
     "OnErrorLogin", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"SignInAnsweredWithAPage",
     [](ConnectionTest& t) {
       // A page in place of JSON also ends in the error handler, and the error then reports
       // hasData.
       t.server->Inject(standin::Failure::HtmlBody(), 1, "/api/v1/users/login");
       t.EnterSampleUser();
       t.Run([&] { t.connection->Login(); });
       EXPECT_TRUE(t.connection->error->hasData);
     },
     "OnErrorLogin", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"RegistrationAccepted",
     [](ConnectionTest& t) {
       t.connection->phoneNumberStr = "9127654321";
       t.connection->prefiStr = "98";
       t.connection->passwordStr = "4321";
       t.connection->gender = 2;
       t.Run([&] { t.connection->RequestOtp(); });
       t.connection->otpStr = t.server->SentCode("98", "9127654321").value_or("");
       t.Run([&] { t.connection->CheckConfirmCode(); });
       t.Run([&] { t.connection->Register(); });
       EXPECT_TRUE(t.connection->answer->isSuccess);
     },
     "OnReciveRegister", kIssued, "9127654321", "98", kOldManagerPhone},
    {"RegistrationRefusedForAnUnconfirmedCode",
     [](ConnectionTest& t) {
       t.connection->phoneNumberStr = "9127654321";
       t.connection->prefiStr = "98";
       t.connection->passwordStr = "4321";
       t.connection->gender = 1;
       t.Run([&] { t.connection->RequestOtp(); });
       t.connection->otpStr = t.server->SentCode("98", "9127654321").value_or("");
       t.Run([&] { t.connection->Register(); });
       EXPECT_EQ(t.connection->answer->errorCode, "102");
     },
     "OnReciveRegister", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"RegistrationAnsweredWithAnEmptyObject",
     [](ConnectionTest& t) {
       // The injected body makes the earlier code steps needless. An object without any fields
       // still reaches OnReciveRegister, but does not count as an accepted registration.
       t.server->Inject(standin::Failure::EmptyObject(), 1, "/api/v1/users/register/complete");
       t.connection->phoneNumberStr = "9127654321";
       t.connection->prefiStr = "98";
       t.Run([&] { t.connection->Register(); });
     },
     "OnReciveRegister", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"SignInByCodeStoresTheTokenAlone",
     [](ConnectionTest& t) {
       // The number and prefix this row expects are put in place here, before the sign-in.
       // LoginWithOtp calls no virtual handler, so the handler column stays empty and only the
       // stored state is compared.
       Prefs::SetString(SharedPreferencesKeys::phoneNumberKey, standin::kSamplePhoneNumber);
       Prefs::SetString(SharedPreferencesKeys::prefixKey, standin::kSamplePrefix);
       Prefs::Save();
       t.connection->phoneNumberStr = standin::kSamplePhoneNumber;
       t.connection->prefiStr = standin::kSamplePrefix;
       t.Run([&] { t.connection->LoginRequestOtp(); });
       t.connection->otpStr = t.server->SentCode(standin::kSamplePrefix, standin::kSamplePhoneNumber).value_or("");
       t.Run([&] { t.connection->LoginWithOtp(); });
     },
     "", kIssued, standin::kSamplePhoneNumber, standin::kSamplePrefix, kOldManagerPhone},
    {"SignInByCodeRefused",
     [](ConnectionTest& t) {
       t.connection->phoneNumberStr = standin::kSamplePhoneNumber;
       t.connection->prefiStr = standin::kSamplePrefix;
       t.connection->otpStr = "00000";
       t.Run([&] { t.connection->LoginWithOtp(); });
     },
     "", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"LogoutLeavesTheToken",
     [](ConnectionTest& t) {
       // The row expects kActToken, not kIssued: after the sign-out the server rejects this token,
       // yet the preference must still hold the very same text.
       t.actToken = t.SignedInSample();
       Prefs::SetString(SharedPreferencesKeys::JwtKey, t.actToken);
       Prefs::Save();
       t.Run([&] { t.connection->Logout(); });
       EXPECT_FALSE(t.server->IsTokenValid(t.actToken)) << "the sign-out reached the server";
     },
     "", kActToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"UserCheckWithAUserStoresItsRecordAndNumber",
     [](ConnectionTest& t) {
       // This parent's number differs from both the old and the sample one, so finding it in the
       // preferences and in the manager's record shows that it came from the answer. The token is
       // expected to stay as stored.
       const int userId = t.server->AddParent("97", "5551234567", "pw", 2);
       t.actToken = t.server->IssueToken(userId);
       Prefs::SetString(SharedPreferencesKeys::JwtKey, t.actToken);
       Prefs::Save();
       t.Run([&] { t.connection->GetUsercheckData(); });
       EXPECT_TRUE(t.manager->userdata.isCreateUser);
     },
     "OnReciveUserCheck", kActToken, "5551234567", "97", "5551234567"},
    {"UserCheckWithoutAUserChangesNothing",
     [](ConnectionTest& t) {
       // With `data` present but no user in it, neither the preferences nor the manager's record
       // may change. The next row expects the same for a user object without fields.
       t.AnswerWith("GET", "/api/v1/users/check", R"({"success": true, "message": "", "data": {}})");
       t.Run([&] { t.connection->GetUsercheckData(); });
     },
     "OnReciveUserCheck", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"UserCheckWithAnEmptyUserChangesNothing",
     [](ConnectionTest& t) {
       t.AnswerWith("GET", "/api/v1/users/check", R"({"success": true, "message": "", "data": {"user": {}}})");
       t.Run([&] { t.connection->GetUsercheckData(); });
     },
     "OnReciveUserCheck", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
    {"UserCheckAnsweredWithoutDataStoresAnEmptyUser",
     [](ConnectionTest& t) {
       t.actToken = t.SignedInSample();
       Prefs::SetString(SharedPreferencesKeys::JwtKey, t.actToken);
       Prefs::Save();
       // Here `data` itself is missing, which is handled differently from a `data` without a user:
       // the user record is replaced, the stored number and prefix with it, and isCreateUser is
       // set. Keep the two cases apart when changing the parsing.
       t.server->Inject(standin::Failure::EmptyObject(), 1, "/api/v1/users/check");
       t.Run([&] { t.connection->GetUsercheckData(); });
       EXPECT_TRUE(t.manager->userdata.isCreateUser);
     },
     "OnReciveUserCheck", kActToken, "", "", ""},
    {"UserCheckWithARefusedToken",
     [](ConnectionTest& t) {
       t.Run([&] { t.connection->GetUsercheckData(); });
       EXPECT_EQ(t.connection->error->httpStatus, 401);
     },
     "OnUserCheckError", kOldToken, kOldPhone, kOldPrefix, kOldManagerPhone},
};

// The rows are copied into the suite, and the lambda names each test after its row, giving for
// example Answers/StoredStateTest.StoresOnlyWhatAnAcceptedAnswerCarries/SignInAccepted.
INSTANTIATE_TEST_SUITE_P(Answers, StoredStateTest, ::testing::ValuesIn(kStoredStateCases),
                         [](const ::testing::TestParamInfo<StoredStateCase>& param) { return param.param.name; });

// ---- the other behaviour of the base ------------------------------------------------------------------------------

TEST_F(ConnectionTest, StartMakesTheClientsAndTheDeviceId) {
  EXPECT_NE(connection->network, nullptr);
  EXPECT_NE(connection->LoginRegister, nullptr);
  // A UUID in its usual text form has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(Prefs::GetString(SharedPreferencesKeys::uuid).size(), 36u);
}

TEST_F(ConnectionTest, SignInTrimsTheFieldsAndSendsThemTrimmed) {
  connection->phoneNumberStr = "  9120000000 ";
  // The literal is split because a hexadecimal escape takes every hexadecimal digit that follows:
  // unsplit, the digits 98 would be read as part of the escape \x83.
  connection->prefiStr = "\xE2\x80\x83" "98\r\n";  // an em space before
  connection->passwordStr = "\t1234\xE3\x80\x80";   // an ideographic space after
  Run([&] { connection->Login(); });

  EXPECT_EQ(connection->phoneNumberStr, "9120000000");
  EXPECT_EQ(connection->prefiStr, "98");
  EXPECT_EQ(connection->passwordStr, "1234");
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  // FindField gives a null pointer for a field that was not sent, so both pointers are asserted
  // before they are read.
  const std::string* phone = standin::FindField(requests[0].form, "mobile_number");
  const std::string* prefix = standin::FindField(requests[0].form, "mobile_number_prefix");
  ASSERT_NE(phone, nullptr);
  ASSERT_NE(prefix, nullptr);
  EXPECT_EQ(*phone, "9120000000");
  EXPECT_EQ(*prefix, "98");
  ASSERT_TRUE(connection->answer.has_value());
  EXPECT_TRUE(connection->answer->isSuccess) << "the trimmed password was accepted";
}

TEST_F(ConnectionTest, OnlyTheSignInTrims) {
  // The blanks survive in the connection's field and also reach the server in the form, which
  // shows that trimming belongs to Login and not to the shared sending code.
  connection->phoneNumberStr = " 9127654321 ";
  connection->prefiStr = "98";
  Run([&] { connection->RequestOtp(); });

  EXPECT_EQ(connection->phoneNumberStr, " 9127654321 ");
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string* phone = standin::FindField(requests[0].form, "mobile_number");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(*phone, " 9127654321 ");
}

TEST_F(ConnectionTest, AConnectionDestroyedWhileItsRequestRunsGetsNoHandlerCall) {
  // The doomed sign-in is held back by the server. A second screen's code request, sent in the same frame and
  // answered at once, destroys the doomed screen from its handler: by then the held request is at the server.
  server->Inject(standin::Failure::Delay(std::chrono::milliseconds(300)), 1, "/api/v1/users/login");
  // Shared with the test, so it can still be read after the component that writes to it is gone.
  auto journal = std::make_shared<std::vector<std::string>>();
  connection->journal = journal;
  // The Ref turns false once its object is destroyed, which the raw pointer could not show.
  engine::Ref<RecordingConnection> doomed(connection);
  auto* other = world.CreateGameObject("OtherScreen")->AddComponent<RecordingConnection>();
  other->afterHandler = [doomed] { engine::Object::Destroy(doomed); };
  // Lets Start run on the second screen, so both screens have their clients before the two
  // requests go out.
  StepFrames(1);
  EnterSampleUser();
  other->phoneNumberStr = "9127654321";
  other->prefiStr = "98";

  connection->Login();
  other->RequestOtp();
  ASSERT_TRUE(StepUntil([&] { return !other->handlers.empty(); }));
  // Destroy was called from within a handler; one more frame passes before the Ref is expected to
  // be false.
  StepFrames(1);
  ASSERT_FALSE(doomed);

  // The held answer is made (and logged) by the server after its delay.
  ASSERT_TRUE(StepUntil([&] {
    for (const auto& request : server->Requests()) {
      if (request.path == "/api/v1/users/login") return true;
    }
    return false;
  }));
  // The server has logged the request by now, but the client still needs frames to take in the
  // answer. Without these steps the empty journal would prove nothing.
  StepFrames(30);
  EXPECT_TRUE(journal->empty()) << "a handler of the destroyed screen ran";
  EXPECT_TRUE(Prefs::GetString(SharedPreferencesKeys::JwtKey) == kOldToken) << "its accepted sign-in stored a token";
  // The sign-in's routine must have ended with its component, and the late answer must not have
  // caused a logged exception either.
  EXPECT_EQ(world.RoutineCount(), 0);
  for (const engine::LogEntry& entry : log.Entries()) {
    EXPECT_NE(entry.level, engine::LogLevel::Exception) << entry.message;
  }
}

TEST_F(ConnectionTest, AnOverrideReceivesTheAnswerInsteadOfTheDefaultBody) {
  auto* screen = world.CreateGameObject("Screen")->AddComponent<OverridingConnection>();
  StepFrames(1);
  screen->phoneNumberStr = standin::kSamplePhoneNumber;
  screen->prefiStr = standin::kSamplePrefix;
  screen->passwordStr = standin::kSamplePassword;
  Run([&] { screen->Login(); });

  ASSERT_TRUE(screen->received.has_value());
  EXPECT_TRUE(screen->received->isSuccess);
  // The token in the answer is valid while the preference still holds the old one, so storing is
  // the work of the base body and an override that skips it has to store the token itself.
  EXPECT_TRUE(server->IsTokenValid(screen->received->token));
  EXPECT_TRUE(Prefs::GetString(SharedPreferencesKeys::JwtKey) == kOldToken) << "the base body ran";
}

TEST_F(ConnectionTest, TheConfigurationAnswerReplacesTheDefaults) {
  // Asserting the default of -1 first gives the later 0 its meaning: it can only have come in with
  // the answer.
  ASSERT_EQ(manager->appConfig.errorCode, -1);
  Run([&] { connection->GetConfig(); });
  EXPECT_EQ(manager->appConfig.errorCode, 0);
  // RecordingConnection has no override for a received configuration, only ErrorConfig, so success
  // leaves the list empty.
  EXPECT_TRUE(connection->handlers.empty()) << "no error handler";
}

TEST_F(ConnectionTest, AnOperationBeforeStartMakesTheClientsFirst) {
  // No frame is stepped between adding the component and Login, so Start has not run and the
  // operation has to make the clients itself.
  auto* early = world.CreateGameObject("Early")->AddComponent<RecordingConnection>();
  early->phoneNumberStr = standin::kSamplePhoneNumber;
  early->prefiStr = standin::kSamplePrefix;
  early->passwordStr = standin::kSamplePassword;
  Run([&] { early->Login(); });
  // Compares the whole list, so a second handler call would fail as well as a wrong one.
  ASSERT_EQ(early->handlers, std::vector<std::string>{"OnReciveLogin"});
  EXPECT_TRUE(server->IsTokenValid(Prefs::GetString(SharedPreferencesKeys::JwtKey)));
}

}  // namespace
