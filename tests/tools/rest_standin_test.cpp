/*
 * Drives a RestStandIn server over real loopback HTTP and checks what it answers, stores, logs and
 * prints. The fixture starts a server with known app keys before each of its tests, sends requests
 * through short-lived clients, and turns the results into Reply values that Verdict condenses to
 * one comparable line. Tests arrange state directly on the server object (users, tokens, the next
 * code, injected failures), act over HTTP, then read the state back from that object. Most flows
 * depend on request order, because a code must be sent and usually confirmed before it is worth
 * anything. The last tests need no server: they check the field parser and the reading of the app
 * keys from a settings file.
 */
#include "tools/rest_standin/rest_standin.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/form_encoding.h"
#include "platform/json.h"
#include "tools/rest_standin/settings_keys.h"

namespace {

using platform::Json;
using platform::JsonView;
using standin::Failure;
using standin::Field;

// Given to the server by StartServer and sent by AppHeaders, so the two sides agree unless a test
// changes a header on purpose.
constexpr const char* kSecretKey = "test-secret-key-0123456789-0123456789-0123456789-0123456789ab";
constexpr const char* kAccessKey = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
// Prefix and number together name one account: users, sent codes and passwords are looked up on
// the server by this pair.
constexpr const char* kPrefix = "98";
constexpr const char* kPhone = "9121112233";

// What the assertions need from an answer, copied out of the httplib result so that it outlives
// the client, which is often a temporary.
struct Reply {
  int status = 0;  // 0: no answer
  std::string body;
  std::string contentType;
  std::optional<Json> json;  // the body when it is a JSON object
  // Falls back to an empty view when the body is not a JSON object, so the optional is not
  // dereferenced while it holds nothing.
  JsonView View() const { return json ? JsonView(*json) : JsonView(); }
};

// A request that got no HTTP answer (refused, timed out) keeps status 0, which no real answer has;
// the result must not be dereferenced in that case. A body that does not parse as an object leaves
// json empty but keeps its text in body.
Reply ToReply(const httplib::Result& result) {
  Reply reply;
  if (!result) return reply;
  reply.status = result->status;
  reply.body = result->body;
  reply.contentType = result->get_header_value("Content-Type");
  reply.json = platform::ParseJsonObject(result->body);
  return reply;
}

// Googletest builds a new fixture object for each test, so users, tokens, logs and injections do
// not carry over from one test to the next.
class RestStandInTest : public ::testing::Test {
 protected:
  void SetUp() override { StartServer({}); }

  // Also called inside a test to replace the running server by one with other options. The keys
  // and the print callback are set here and overwrite whatever the caller put in those fields. The
  // state of the former server is lost with it.
  void StartServer(standin::RestStandInOptions options) {
    options.secretKey = kSecretKey;
    options.accessKey = kAccessKey;
    // The callback runs while the server handles a request, at a time when the test thread is
    // blocked in its client, so it comes from another thread and the list needs the lock.
    options.printLine = [this](const std::string& line) {
      std::lock_guard lock(linesMutex_);
      printed_.push_back(line);
    };
    // The old server is destroyed before the new one is built, so two never run side by side.
    server_.reset();
    server_ = std::make_unique<standin::RestStandIn>(std::move(options));
    // Start() reports failure as 0. A fatal failure here, reached through SetUp, makes googletest
    // skip the test body instead of running it against no server.
    ASSERT_NE(server_->Start(), 0) << server_->LastError();
  }

  // A new client for each call reads the port at that moment, so requests reach the present server
  // even after StartServer has replaced it. The read timeout, in seconds, bounds how long a test
  // hangs on an answer that does not come.
  std::unique_ptr<httplib::Client> Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client->set_read_timeout(10);
    return client;
  }

  // The headers the app sends with every request, in the app's order.
  static httplib::Headers AppHeaders(const std::string& token = {}) {
    // Without a token the Authorization header is still sent, with nothing after "Bearer". That
    // matters: a missing header is refused with 401 even on public routes, while an empty token is
    // refused only where sign-in is needed.
    return {{"device-uuid", "3f2b8c1e-9d4a-4c7e-b1f0-6a5d2e8c9b70"},
            {"secret-key", kSecretKey},
            {"access-key", kAccessKey},
            {"Authorization", "Bearer " + token},
            {"store-name", "test"},
            {"Accept", "application/json"}};
  }

  // With a token given, it replaces the Authorization entry of the headers passed in; with none,
  // the headers go out exactly as given, which the header tests rely on.
  Reply PostForm(const std::string& path, const std::vector<Field>& fields, const std::string& token = {},
                 const httplib::Headers& headers = AppHeaders()) const {
    httplib::Headers sent = headers;
    if (!token.empty()) {
      // httplib::Headers is a multimap, so emplace alone would add a second Authorization header
      // beside the first.
      sent.erase("Authorization");
      sent.emplace("Authorization", "Bearer " + token);
    }
    return ToReply(
        Client()->Post(path.c_str(), sent, platform::FormEncode(fields), "application/x-www-form-urlencoded"));
  }

  // The query is part of the path argument and is sent as the caller wrote it; values that need
  // escaping must be escaped before the call.
  Reply Get(const std::string& pathAndQuery, const std::string& token = {}) const {
    return ToReply(Client()->Get(pathAndQuery.c_str(), AppHeaders(token)));
  }

  // The form fields that name the test account, followed by the extra ones. The log test checks
  // the names in this order, so the number has to stay in front.
  static std::vector<Field> Number(std::vector<Field> more = {}) {
    std::vector<Field> fields = {{"mobile_number", kPhone}, {"mobile_number_prefix", kPrefix}};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
  }

  // Returns a copy made under the lock, so the caller can walk through it while the server goes on
  // printing.
  std::vector<std::string> Printed() const {
    std::lock_guard lock(linesMutex_);
    return printed_;
  }

  std::unique_ptr<standin::RestStandIn> server_;
  // Mutable because Printed() is const and still has to lock it.
  mutable std::mutex linesMutex_;
  std::vector<std::string> printed_;
};

// success, error_code and the token of an envelope, in one line for the assertions.
std::string Verdict(const Reply& reply) {
  // Refused requests often come with status 200 and only the envelope tells, so all three values
  // are compared together, as in "status 200, success false, error_code 102". A body that is no
  // JSON object, or no answer at all (status 0), gets a text that can match none of the expected
  // envelopes.
  if (!reply.json) return "status " + std::to_string(reply.status) + ", not JSON";
  return "status " + std::to_string(reply.status) + ", success " + reply.View()["success"].AsText() + ", error_code " +
         reply.View()["error_code"].AsText();
}

// ---- account flows ------------------------------------------------------------------------------------------------

TEST_F(RestStandInTest, RegistrationFlowGivesATokenAndTheUserCheckShowsTheChild) {
  // Fixes the code the next request will send, so the test knows both the right one and a wrong
  // one.
  server_->SetNextCode("57913");
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register", Number())), "status 200, success true, error_code 0");
  EXPECT_EQ(server_->SentCode(kPrefix, kPhone), "57913");

  // A wrong guess is refused but does not use up the code: the right one is still accepted below.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register/confirm", Number({{"otp", "11111"}}))),
            "status 200, success false, error_code 102");
  // Completing before the code is confirmed is refused.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register/complete",
                             Number({{"player_gender", "2"}, {"otp", "57913"}, {"password", "8642"}}))),
            "status 200, success false, error_code 102");
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register/confirm", Number({{"otp", "57913"}}))),
            "status 200, success true, error_code 0");
  // A gender of 3 is refused as bad input (101), not as a code problem (102), since the code is
  // confirmed by now. The refusal leaves that confirmation in place: the same request with gender
  // 2 goes through next.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register/complete",
                             Number({{"player_gender", "3"}, {"otp", "57913"}, {"password", "8642"}}))),
            "status 200, success false, error_code 101");
  const Reply completed = PostForm("/api/v1/users/register/complete",
                                   Number({{"player_gender", "2"}, {"otp", "57913"}, {"password", "8642"}}));
  EXPECT_EQ(Verdict(completed), "status 200, success true, error_code 0");
  const std::string token = completed.View()["data"]["token"].AsText();
  ASSERT_FALSE(token.empty());
  EXPECT_TRUE(server_->IsTokenValid(token));
  EXPECT_TRUE(server_->PasswordIs(kPrefix, kPhone, "8642"));

  const Reply check = Get("/api/v1/users/check", token);
  EXPECT_EQ(Verdict(check), "status 200, success true, error_code 0");
  const JsonView user = check.View()["data"]["user"];
  EXPECT_EQ(user["mobile_number"].AsText(), kPhone);
  EXPECT_EQ(user["mobile_number_prefix"].AsText(), kPrefix);
  // The fallback of -1 turns an unknown user into a failed comparison instead of an access to an
  // empty optional.
  EXPECT_EQ(user["id"].AsInt(), server_->UserIdOf(kPrefix, kPhone).value_or(-1));
  ASSERT_EQ(user["players"].Size(), 1u);
  EXPECT_EQ(user["players"][0]["gender"].AsText(), "2");
  EXPECT_TRUE(user["players"][0]["courses"].IsArray());

  // The number is now registered: a new registration code is refused with 106, the used code is gone.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register", Number())), "status 200, success false, error_code 106");
  // The same request that succeeded before now gets 106 and not 102, so an existing registration
  // is reported ahead of the spent code.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register/complete",
                             Number({{"player_gender", "2"}, {"otp", "57913"}, {"password", "8642"}}))),
            "status 200, success false, error_code 106");
}

TEST_F(RestStandInTest, PasswordSignInAndPasswordReset) {
  // Adds the account directly on the server, without the registration flow; an id of 0 would mean
  // it was not added.
  ASSERT_NE(server_->AddParent(kPrefix, kPhone, "2468"), 0);
  // A wrong password for a known number gives 103, an unknown number 104, whatever the password.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/login", Number({{"password", "1111"}}))),
            "status 200, success false, error_code 103");
  EXPECT_EQ(
      Verdict(PostForm("/api/v1/users/login",
                       {{"mobile_number", "9000000000"}, {"mobile_number_prefix", kPrefix}, {"password", "2468"}})),
      "status 200, success false, error_code 104");
  const Reply signedIn = PostForm("/api/v1/users/login", Number({{"password", "2468"}}));
  EXPECT_EQ(Verdict(signedIn), "status 200, success true, error_code 0");
  EXPECT_TRUE(server_->IsTokenValid(signedIn.View()["data"]["token"].AsText()));

  EXPECT_EQ(Verdict(PostForm("/api/v1/users/password/reset",
                             {{"mobile_number", "9000000000"}, {"mobile_number_prefix", kPrefix}})),
            "status 200, success false, error_code 104");
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/password/reset", Number())), "status 200, success true, error_code 0");
  // No code was fixed in this test, so the server made its own and it is read back here. If none
  // was sent, the empty fallback fails the size check that follows.
  const std::string code = server_->SentCode(kPrefix, kPhone).value_or("");
  ASSERT_EQ(code.size(), 5u);
  // The code is the right one but has not been through the confirm route yet, hence 102. This
  // early attempt does not spend it, as the confirm call after it succeeds.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/password", Number({{"otp", code}, {"password", "1357"}}))),
            "status 200, success false, error_code 102")
      << "a new password needs a confirmed code";
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/password/reset/confirm", Number({{"otp", code}}))),
            "status 200, success true, error_code 0");
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/password", Number({{"otp", code}, {"password", "1357"}}))),
            "status 200, success true, error_code 0");
  EXPECT_TRUE(server_->PasswordIs(kPrefix, kPhone, "1357"));
  // The old password has to stop working, not merely the new one start to.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/login", Number({{"password", "2468"}}))),
            "status 200, success false, error_code 103");
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/login", Number({{"password", "1357"}}))),
            "status 200, success true, error_code 0");
}

// GET asks for the code and POST hands it in, on the same path. Unlike registration and reset
// there is no separate confirm step: the POST itself returns the token.
TEST_F(RestStandInTest, SignInByCodeUsesOnePathWithGetAndPost) {
  ASSERT_NE(server_->AddParent(kPrefix, kPhone, "2468"), 0);
  server_->SetNextCode("24680");
  EXPECT_EQ(
      Verdict(Get(std::string("/api/v1/users/login/otp?mobile_number=") + kPhone + "&mobile_number_prefix=" + kPrefix)),
      "status 200, success true, error_code 0");
  // The app sends both values empty when no number is stored.
  EXPECT_EQ(Verdict(Get("/api/v1/users/login/otp?mobile_number=&mobile_number_prefix=")),
            "status 200, success false, error_code 101");
  // As with registration, a wrong code leaves the sent one usable.
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/login/otp", Number({{"otp", "13579"}}))),
            "status 200, success false, error_code 102");
  const Reply signedIn = PostForm("/api/v1/users/login/otp", Number({{"otp", "24680"}}));
  EXPECT_EQ(Verdict(signedIn), "status 200, success true, error_code 0");
  EXPECT_TRUE(server_->IsTokenValid(signedIn.View()["data"]["token"].AsText()));
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/login/otp", Number({{"otp", "24680"}}))),
            "status 200, success false, error_code 102")
      << "a sign-in code serves once";
}

TEST_F(RestStandInTest, SignOutEndsTheTokenAndDevicesKeepThePushTokenAsSent) {
  const int userId = server_->AddParent(kPrefix, kPhone, "2468");
  const std::string token = server_->IssueToken(userId);

  // The app sends the push token raw: "+" and "/" arrive unchanged.
  const Reply device = ToReply(Client()->Put("/api/v1/users/devices", AppHeaders(token), "fcm_token=ab+cd/ef:12",
                                             "application/x-www-form-urlencoded"));
  EXPECT_EQ(Verdict(device), "status 200, success true, error_code 0");
  // The push token is filed under the device-uuid header, so this literal must equal the one in
  // AppHeaders. The body above is written by hand because a form encoder would escape "+" and "/"
  // and the raw case would go untested.
  EXPECT_EQ(server_->PushTokenOf("3f2b8c1e-9d4a-4c7e-b1f0-6a5d2e8c9b70"), "ab+cd/ef:12");

  EXPECT_EQ(Verdict(PostForm("/api/v1/users/logout", {}, token)), "status 200, success true, error_code 0");
  EXPECT_FALSE(server_->IsTokenValid(token));
  // An ended token is refused by HTTP status, not by a 200 envelope, and signing out a second time
  // with it is refused the same way.
  EXPECT_EQ(Get("/api/v1/users/check", token).status, 401);
  EXPECT_EQ(PostForm("/api/v1/users/logout", {}, token).status, 401);
}

TEST_F(RestStandInTest, ConfigurationAnswerHasTheSettingsTheAppReads) {
  const Reply config = PostForm("/api/v1/apps/config", {{"current_version", "1.0.0"},
                                                        {"store_id", "1"},
                                                        {"os_version", "13"},
                                                        {"os_name", "Android"},
                                                        {"fcm_token", ""}});
  EXPECT_EQ(Verdict(config), "status 200, success true, error_code 0");
  const JsonView data = config.View()["data"];
  EXPECT_GT(data["now"].AsInt64(), 0);
  EXPECT_EQ(data["app_force_update"].TryBool(), false);
  std::vector<std::string> mainKeys;
  // Main is a list of entries that carry their name in "key", not an object with named members, so
  // the names are collected first and then searched.
  for (JsonView entry : data["Main"].Elements()) mainKeys.push_back(entry["key"].AsText());
  for (const char* key : {"max_age_value", "is_active_guest_ad", "hardship_level_c_max"}) {
    EXPECT_NE(std::find(mainKeys.begin(), mainKeys.end(), key), mainKeys.end()) << key;
  }
  EXPECT_GT(data["Parameters"].Size(), 0u);

  // Replaces the configuration answer until ResetConfigAnswer() restores the usual one; it is not
  // counted down as an injected failure is.
  server_->SetConfigAnswer(Json{{"error_code", 7}, {"message", "maintenance"}});
  EXPECT_EQ(PostForm("/api/v1/apps/config", {}).View()["error_code"].AsInt(), 7);
  server_->ResetConfigAnswer();
  EXPECT_EQ(PostForm("/api/v1/apps/config", {}).View()["error_code"].AsInt(), 0);
}

TEST_F(RestStandInTest, ProgressUploadWritesTheChildOfTheSignedInParentOnly) {
  const int userId = server_->AddSampleUser();
  // The upload path contains the child's id, which the server assigned, so it is read from the
  // stored record.
  const int playerId = server_->UserRecord(userId).value()["players"][0]["id"].get<int>();
  const int otherUser = server_->AddParent(kPrefix, kPhone, "2468");
  const std::string path = "/api/v1/users/players/" + std::to_string(playerId) + "/progress";
  const std::string upload = R"({"courses":[{"n":"Science","terms":[]}]})";
  // The lambda goes through Client(), so it reaches whichever server runs at the time of the call,
  // including the one started later in this test. The path is captured once and keeps the first
  // server's child id.
  auto post = [&](const httplib::Headers& headers) {
    httplib::Headers sent = headers;
    sent.emplace("Cache-Control", "no-cache");
    return ToReply(Client()->Post(path.c_str(), sent, upload, "application/json"));
  };

  EXPECT_EQ(post({}).status, 401) << "no headers, no token";
  // This parent is signed in, so the answer is not 401; the child belongs to another user, which
  // gives 105.
  EXPECT_EQ(Verdict(post(AppHeaders(server_->IssueToken(otherUser)))), "status 200, success false, error_code 105");
  EXPECT_EQ(Verdict(post(AppHeaders(server_->IssueToken(userId)))), "status 200, success true, error_code 0");
  // Only the value of "courses" is stored for the child, not the object around it.
  EXPECT_EQ(server_->ChildCourses(playerId).value(), Json::parse(upload)["courses"]);

  // A client that sends no headers at all, as the app's upload does.
  standin::RestStandInOptions open;
  // With this off, an upload without headers or token is accepted; the first server refused the
  // same request with 401.
  open.progressNeedsSignIn = false;
  open.seedSampleUser = true;
  // The new server knows neither the tokens nor the users of the first. The old path still works
  // because its seeded sample child has the same id.
  StartServer(std::move(open));
  EXPECT_EQ(Verdict(post({})), "status 200, success true, error_code 0");
  // Dropping the sign-in does not drop the body check: text that is not JSON is refused with 101.
  EXPECT_EQ(Verdict(ToReply(Client()->Post(path.c_str(), "not json", "application/json"))),
            "status 200, success false, error_code 101");
}

// ---- request checks -----------------------------------------------------------------------------------------------

struct HeaderCase {
  std::string name;
  std::string header;                // the header changed
  std::optional<std::string> value;  // its new value; nothing: left out
};

// Googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const HeaderCase& headerCase, std::ostream* out) { *out << headerCase.name; }

// The status line of the answer to `request`, sent byte for byte over a new connection (cpp-httplib's client adds
// an "Accept" header of its own when none is given, so a request without one is written by hand).
std::string RawStatusLine(int port, const std::string& request) {
  // Returns "no socket" or an empty string when something fails, so a comparison with a real
  // status line fails too and needs no separate error path.
  const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socketFd < 0) return "no socket";
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // A send that takes only part of the request counts as a failure, and nothing is read then.
  if (::connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::send(socketFd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
    char buffer[512];
    // The search for the line end comes before each recv. Once the status line is complete the
    // loop stops without another recv, which could block on a connection the server keeps open. A
    // result of 0 (closed) or below 0 (error) ends it as well, and a line split over several reads
    // is joined in answer.
    for (ssize_t got;
         answer.find("\r\n") == std::string::npos && (got = ::recv(socketFd, buffer, sizeof buffer, 0)) > 0;) {
      answer.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(socketFd);
  // For "HTTP/1.1 200 OK" followed by a line end and headers this gives just "HTTP/1.1 200 OK";
  // with no line end found, substr returns everything received.
  return answer.substr(0, answer.find("\r\n"));
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time beside the fixture's own base.
class HeaderCheckTest : public RestStandInTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderCheckTest, RefusesTheRequestWith401) {
  // Starts from a full set of headers and changes a single one, so the 401 can only come from that
  // header. The erase must come first, or a wrong value would travel next to the right one.
  httplib::Headers headers = AppHeaders();
  headers.erase(GetParam().header);
  if (GetParam().value) headers.emplace(GetParam().header, *GetParam().value);
  const Reply reply = PostForm("/api/v1/apps/config", {}, {}, headers);
  EXPECT_EQ(Verdict(reply), "status 401, success false, error_code 401");
}

TEST_F(RestStandInTest, RefusesARequestWithoutAccept) {
  // Both requests share this head and differ only in the Accept line. The 200 for the second shows
  // that the first was refused for that line and not for being written by hand.
  std::string head = "POST /api/v1/apps/config HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const auto& [name, value] : AppHeaders()) {
    if (name != "Accept") head += name + ": " + value + "\r\n";
  }
  const std::string withoutAccept = head + "Content-Length: 0\r\n\r\n";
  const std::string withAccept = head + "Accept: application/json\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(RawStatusLine(server_->Port(), withoutAccept), "HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(RawStatusLine(server_->Port(), withAccept), "HTTP/1.1 200 OK");
}

// The lambda's results become parts of the test names, so they must be unique and made of letters
// and digits. The wrong secret key is the right one with a character in front, so a check that
// compared only the end of the value would let it through.
INSTANTIATE_TEST_SUITE_P(MissingOrWrong, HeaderCheckTest,
                         ::testing::Values(HeaderCase{"NoDeviceUuid", "device-uuid", std::nullopt},
                                           HeaderCase{"NoSecretKey", "secret-key", std::nullopt},
                                           HeaderCase{"NoAccessKey", "access-key", std::nullopt},
                                           HeaderCase{"NoAuthorization", "Authorization", std::nullopt},
                                           HeaderCase{"NoStoreName", "store-name", std::nullopt},
                                           HeaderCase{"WrongSecretKey", "secret-key", std::string("x") + kSecretKey},
                                           HeaderCase{"WrongAccessKey", "access-key",
                                                      "00000000-0000-0000-0000-000000000000"}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(RestStandInTest, SignedInRoutesWantAValidBearerToken) {
  // The three bad tokens are none at all, one never issued, and a valid one with a character
  // added. The last shows that a token must match over its whole length.
  const std::string token = server_->IssueToken(server_->AddParent(kPrefix, kPhone, "2468"));
  for (const std::string& bad : {std::string(), std::string("0123abcd"), token + "0"}) {
    SCOPED_TRACE("token '" + bad + "'");
    EXPECT_EQ(Verdict(Get("/api/v1/users/check", bad)), "status 401, success false, error_code 401");
  }
  EXPECT_EQ(Get("/api/v1/users/check", token).status, 200);
  // A public route does not look at the token.
  EXPECT_EQ(PostForm("/api/v1/users/register", Number(), "not-a-token").status, 200);
}

// The messages a parent reads in the app's toast, spelled as Persian is written: the hamza of «تأیید», the tanvin
// of «قبلاً», the half-spaces (U+200C) of «نمی‌باشد», «ارسال‌شده» and «شبیه‌سازی‌شده», «غیرمجاز» as one word.
TEST_F(RestStandInTest, MessagesAreSpelledAsAParentReadsThem) {
  server_->SetNextCode("57913");
  // A second number is registered here so that the first stays free for the registration cases.
  ASSERT_NE(server_->AddParent(kPrefix, "9000000000", "2468"), 0);
  // Bound to the login path, so the earlier cases pass it by and it is still waiting when the last
  // case signs in.
  server_->Inject(Failure::Status(503), 1, "/api/v1/users/login");
  // The requests are sent while this array is being initialised. A braced list is evaluated from
  // left to right, so the order of the rows is the order of the requests: the code has to be sent
  // before the wrong and the right one are tried. Moving rows can change the answers.
  const struct {
    const char* what;
    Reply reply;
    const char* message;
  } cases[] = {
      {"a code sent", PostForm("/api/v1/users/register", Number()), "کد تأیید برای شما ارسال شد"},
      {"a wrong code", PostForm("/api/v1/users/register/confirm", Number({{"otp", "11111"}})),
       "کد واردشده صحیح نمی\u200Cباشد"},
      {"the code taken", PostForm("/api/v1/users/register/confirm", Number({{"otp", "57913"}})), "کد تأیید شد"},
      {"a number registered before",
       PostForm("/api/v1/users/register", {{"mobile_number", "9000000000"}, {"mobile_number_prefix", kPrefix}}),
       "این شماره قبلاً ثبت\u200Cنام شده است"},
      {"no number", PostForm("/api/v1/users/register", {}), "اطلاعات ارسال\u200Cشده کامل نیست"},
      {"a bad token", Get("/api/v1/users/check", "0123abcd"), "دسترسی غیرمجاز"},
      {"a missing key", PostForm("/api/v1/apps/config", {}, {}, {{"Accept", "application/json"}}), "دسترسی غیرمجاز"},
      {"an injected failure", PostForm("/api/v1/users/login", Number({{"password", "1111"}})),
       "خطای شبیه\u200Cسازی\u200Cشده"},
  };
  for (const auto& [what, reply, message] : cases) {
    EXPECT_EQ(reply.View()["message"].AsText(), message) << what << ": " << reply.body;
  }
}

TEST_F(RestStandInTest, UnknownPathAndWrongMethodGetTheEnvelope) {
  EXPECT_EQ(Verdict(Get("/api/v1/users/nothing")), "status 404, success false, error_code 404");
  // This path exists for POST only, so it gives 405 where an unknown path gives 404.
  EXPECT_EQ(Verdict(Get("/api/v1/users/login")), "status 405, success false, error_code 405");
  // The request carries no valid token, yet gets 405 and not 401: the method is judged before the
  // sign-in. The id in the path need not belong to a child either.
  EXPECT_EQ(Verdict(Get("/api/v1/users/players/12/progress")), "status 405, success false, error_code 405");
}

TEST_F(RestStandInTest, AnswersTheProbeAndTheGeolocationQueryWithoutTheAppHeaders) {
  // As the download manager's probe and the geolocation query send them: no app headers at all.
  const Reply probe = ToReply(Client()->Get("/"));
  EXPECT_EQ(Verdict(probe), "status 200, success true, error_code 0");
  const Reply place = ToReply(Client()->Get("/json"));
  ASSERT_EQ(place.status, 200);
  EXPECT_EQ(place.View()["query"].AsText(), "127.0.0.1");
  EXPECT_EQ(place.View()["timezone"].AsText(), "Asia/Tehran");
  // The root answers a wrong method with 404, unlike the API routes above, which give 405.
  EXPECT_EQ(Verdict(ToReply(Client()->Post("/", "", "text/plain"))), "status 404, success false, error_code 404")
      << "only GET is answered";
}

// ---- failure injection --------------------------------------------------------------------------------------------

struct FailureCase {
  std::string name;
  Failure failure;
  int status;
  std::string body;         // expected body; "*" for "a JSON envelope"
  std::string contentType;  // expected start of the content type
};

void PrintTo(const FailureCase& failureCase, std::ostream* out) { *out << failureCase.name; }

// One test body for every kind of failure; the cases below supply the failure and what the client
// should receive.
class FailureTest : public RestStandInTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReplacesTheAnswerAndChangesNoState) {
  const FailureCase& failureCase = GetParam();
  // One use, for this path only, so the second request of the test meets the normal route.
  server_->Inject(failureCase.failure, 1, "/api/v1/users/register");
  const Reply reply = PostForm("/api/v1/users/register", Number());
  EXPECT_EQ(reply.status, failureCase.status);
  // Only the start is compared, since a content type may continue with a charset.
  EXPECT_EQ(reply.contentType.substr(0, failureCase.contentType.size()), failureCase.contentType);
  // A status failure puts its number in the envelope as well: 503 is expected as "status 503,
  // success false, error_code 503". The other kinds replace the body, which is compared exactly.
  if (failureCase.body == "*") {
    EXPECT_EQ(Verdict(reply), "status " + std::to_string(failureCase.status) + ", success false, error_code " +
                                  std::to_string(failureCase.status));
  } else {
    EXPECT_EQ(reply.body, failureCase.body);
  }
  // A route that ran first and had its answer swapped afterwards would have left a code behind, so
  // this tells replacing the request from replacing just the reply.
  EXPECT_FALSE(server_->SentCode(kPrefix, kPhone).has_value()) << "the failed request sent no code";
  EXPECT_EQ(Verdict(PostForm("/api/v1/users/register", Number())), "status 200, success true, error_code 0")
      << "one injection, one answer";
}

// The last three kinds keep status 200, so a client that looks only at the status would take them
// for success.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureTest,
    ::testing::Values(FailureCase{"Status503", Failure::Status(503), 503, "*", "application/json"},
                      FailureCase{"Status401", Failure::Status(401), 401, "*", "application/json"},
                      FailureCase{"HtmlPage", Failure::HtmlBody(), 200,
                                  "<!DOCTYPE html><html><body><h1>Bad Gateway</h1></body></html>", "text/html"},
                      FailureCase{"EmptyBody", Failure::EmptyBody(), 200, "", "application/json"},
                      FailureCase{"EmptyObject", Failure::EmptyObject(), 200, "{}", "application/json"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(RestStandInTest, InjectionsMatchTheirPathAndMethodAndCount) {
  // The two requests that differ in method or path must not use up the count of 2: the GETs then
  // give 500, 500 and, with the count spent, 200.
  server_->Inject(Failure::Status(500), 2, "/api/v1/users/login/otp", "GET");
  const std::string query =
      std::string("/api/v1/users/login/otp?mobile_number=") + kPhone + "&mobile_number_prefix=" + kPrefix;
  // Only the HTTP status matters here. The number has no account in this test, and such refusals
  // arrive with status 200 too.
  EXPECT_EQ(PostForm("/api/v1/users/login/otp", Number({{"otp", "1"}})).status, 200) << "other method";
  EXPECT_EQ(PostForm("/api/v1/apps/config", {}).status, 200) << "other path";
  EXPECT_EQ(Get(query).status, 500);
  EXPECT_EQ(Get(query).status, 500);
  EXPECT_EQ(Get(query).status, 200);

  // An injection hits before the header check.
  server_->Inject(Failure::EmptyObject());
  // Sent without any app headers, this would get 401 from the header check; the injected "{}"
  // shows which comes first. With no path or method given, the injection matches this request as
  // well.
  EXPECT_EQ(ToReply(Client()->Get("/api/v1/users/check")).body, "{}");
  // Five failures are queued and cleared before any is used, so the next request is answered
  // normally.
  server_->Inject(Failure::Status(502), 5);
  server_->ClearFailures();
  EXPECT_EQ(PostForm("/api/v1/apps/config", {}).status, 200);
}

TEST_F(RestStandInTest, ADelayOutlastsTheClientAndStopCutsItShort) {
  server_->Inject(Failure::Delay(std::chrono::milliseconds(20)));
  EXPECT_EQ(Verdict(PostForm("/api/v1/apps/config", {})), "status 200, success true, error_code 0")
      << "a short delay then answers as usual";

  server_->Inject(Failure::Delay());  // longer than the app's 60 s
  auto impatient = Client();
  // The arguments are seconds and microseconds: 0 s and 200 * 1000 µs make 200 ms, so the client
  // gives up while the server is still holding the answer.
  impatient->set_read_timeout(0, 200 * 1000);
  const httplib::Result result =
      impatient->Post("/api/v1/apps/config", AppHeaders(), "", "application/x-www-form-urlencoded");
  EXPECT_FALSE(result);
  // The held answer must not keep Stop() waiting for a minute (the test would time out).
  server_->Stop();
  EXPECT_FALSE(server_->IsRunning());
}

TEST_F(RestStandInTest, DownRefusesConnectionsAndUpServesTheSameStateOnTheSamePort) {
  // Kept for comparison, since the port after coming back up has to be the one clients already
  // use.
  const int port = server_->Port();
  const int userId = server_->AddParent(kPrefix, kPhone, "2468");
  const std::string token = server_->IssueToken(userId);
  ASSERT_TRUE(server_->SetDown(true));
  const httplib::Result refused = Client()->Get("/api/v1/users/check", AppHeaders(token));
  ASSERT_FALSE(refused);
  // The error must be a failed connection, not a read timeout: while down, the server does not
  // accept a connection and then stay silent.
  EXPECT_EQ(refused.error(), httplib::Error::Connection);

  ASSERT_TRUE(server_->SetDown(false));
  EXPECT_EQ(server_->Port(), port);
  // The token was issued before the server went down, so users and tokens survive the outage.
  EXPECT_EQ(Get("/api/v1/users/check", token).status, 200);
}

// Uses no fixture, because the fixture would fill in the keys whose absence is tested.
TEST(RestStandInStart, RefusesToStartWithoutTheAppKeys) {
  standin::RestStandIn server({});
  EXPECT_EQ(server.Start(), 0);
  EXPECT_FALSE(server.LastError().empty());
  EXPECT_FALSE(server.IsRunning());
}

// ---- log and printing ---------------------------------------------------------------------------------------------

TEST_F(RestStandInTest, NoPasswordCodeTokenOrKeyIsPrintedOrLogged) {
  server_->SetNextCode("57913");
  PostForm("/api/v1/users/register", Number());
  PostForm("/api/v1/users/register/confirm", Number({{"otp", "57913"}}));
  const Reply completed = PostForm("/api/v1/users/register/complete",
                                   Number({{"player_gender", "1"}, {"otp", "57913"}, {"password", "8642"}}));
  const std::string token = completed.View()["data"]["token"].AsText();
  // Needed for the search further down as well: an empty token would be found in any text and
  // reported as a leak.
  ASSERT_FALSE(token.empty());
  Get("/api/v1/users/check", token);
  // The code is added to a query that does not need it, so that the masking of query values is
  // tested besides that of form fields.
  Get(std::string("/api/v1/users/login/otp?mobile_number=") + kPhone + "&mobile_number_prefix=" + kPrefix +
      "&otp=57913");
  ToReply(Client()->Put("/api/v1/users/devices", AppHeaders(token), "fcm_token=push-secret-xyz",
                        "application/x-www-form-urlencoded"));

  const std::vector<standin::LoggedRequest> requests = server_->Requests();
  const std::vector<std::string> printed = Printed();
  // The requests are numbered by the order sent: 0 register, 1 confirm, 2 complete, 3 user check,
  // 4 code request by GET, 5 device. The indexes below depend on it, so a request added above
  // shifts them.
  ASSERT_EQ(requests.size(), 6u);
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[0], "rest stand-in: POST /api/v1/users/register -> 200");

  // Everything printed or logged is joined into one text, so one search per secret covers the
  // lines, paths, queries, bodies, form fields and headers.
  std::string everything;
  for (const std::string& line : printed) everything += line + "\n";
  for (const standin::LoggedRequest& request : requests) {
    everything += request.method + request.path + request.query + request.jsonBody;
    for (const auto* fields : {&request.form, &request.queryFields, &request.headers}) {
      for (const Field& field : *fields) everything += field.name + "=" + field.value + "\n";
    }
  }
  // The message gives only the length of a secret that was found, so a failing run does not print
  // the secret itself.
  for (const std::string& secret : {std::string("57913"), std::string("8642"), token, std::string(kSecretKey),
                                    std::string(kAccessKey), std::string("push-secret-xyz")}) {
    EXPECT_EQ(everything.find(secret), std::string::npos) << "a secret of " << secret.size() << " characters";
  }

  // What the log does keep: fields in the order sent with masked values, masked headers, the masked query.
  const standin::LoggedRequest& complete = requests[2];
  // Two fields from Number() and three of the request's own.
  ASSERT_EQ(complete.form.size(), 5u);
  const std::vector<std::string> names = {"mobile_number", "mobile_number_prefix", "player_gender", "otp", "password"};
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(complete.form[i].name, names[i]);
  EXPECT_EQ(complete.form[0].value, kPhone);
  EXPECT_EQ(complete.form[3].value, "***");
  EXPECT_EQ(complete.form[4].value, "***");
  EXPECT_EQ(*standin::FindField(complete.headers, "Authorization"), "Bearer") << "an empty token stays visible";
  // A token that was sent is masked but its scheme stays, so the log still tells a request with a
  // token from one without.
  EXPECT_EQ(*standin::FindField(requests[3].headers, "Authorization"), "Bearer ***");
  EXPECT_EQ(*standin::FindField(requests[3].headers, "secret-key"), "***");
  EXPECT_EQ(*standin::FindField(requests[3].headers, "store-name"), "test");
  EXPECT_EQ(requests[4].query,
            std::string("mobile_number=") + kPhone + "&mobile_number_prefix=" + kPrefix + "&otp=***");
  EXPECT_EQ(requests[3].status, 200);

  server_->ClearRequests();
  EXPECT_TRUE(server_->Requests().empty());
}

// ---- text rules ---------------------------------------------------------------------------------------------------

TEST(ParseFields, KeepsOrderDecodesPercentAndReadsPlusLiterally) {
  // Splitting at "&" gives six pieces and the empty one between "&&" is dropped, which leaves
  // five. "%D8%B3%20x" decodes to two bytes, a space and x; "c" has no "=" and gets an empty
  // value; in "%2B%zz" the first part becomes "+" while "%zz", not being hexadecimal, stays as
  // written. The repeated b is kept as a fifth field.
  const std::vector<Field> fields = standin::ParseFields("b=%D8%B3%20x&a=1+2&&c&d=%2B%zz&b=again");
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[0].name, "b");
  EXPECT_EQ(fields[0].value, "\xD8\xB3 x");
  EXPECT_EQ(fields[1].value, "1+2");
  EXPECT_EQ(fields[2].name, "c");
  EXPECT_EQ(fields[2].value, "");
  EXPECT_EQ(fields[3].value, "+%zz");
  EXPECT_EQ(*standin::FindField(fields, "b"), "\xD8\xB3 x") << "the first of two wins";
  // The app's own encoder round-trips.
  const std::vector<Field> sent = {{"password", "a b+&=c"}, {"name", "سارا"}};
  // The first value holds a space, "+", "&" and "=". Since "+" is read literally, the round trip
  // works only if the encoder writes a space as a percent escape: a space sent as "+" would come
  // back as "+".
  const std::vector<Field> back = standin::ParseFields(platform::FormEncode(sent));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].value, sent[0].value);
  EXPECT_EQ(back[1].value, sent[1].value);
}

TEST(ReadAppKeys, ReadsTheServerKeysAndExplainsWhatIsWrong) {
  // The process id in the name keeps test runs at the same time from sharing files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("standin-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    const char* text;
    bool ok;
  };
  // The good case carries a further setting, which must not disturb the reading. The bad ones
  // cover text that is not JSON, keys outside the "server" object, an empty key, and a number
  // where a string is needed, which is not converted.
  const Case cases[] = {
      {"good", R"({"server": {"secretKey": "s", "accessKey": "a", "allowLoopbackHttp": false}})", true},
      {"notJson", "{server", false},
      {"noServer", R"({"secretKey": "s", "accessKey": "a"})", false},
      {"emptyKey", R"({"server": {"secretKey": "", "accessKey": "a"}})", false},
      {"numberKey", R"({"server": {"secretKey": 12, "accessKey": "a"}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // ReadAppKeys opens the file.
    std::ofstream(path) << c.text;
    const standin::AppKeysResult result = standin::ReadAppKeys(path);
    // Keys and error exclude each other: a good file gives keys and no error text, a bad one an
    // error text and no keys.
    EXPECT_EQ(result.keys.has_value(), c.ok);
    EXPECT_EQ(result.error.empty(), c.ok);
    EXPECT_FALSE(result.fileMissing);
    if (c.ok) {
      EXPECT_EQ(result.keys->secretKey, "s");
      EXPECT_EQ(result.keys->accessKey, "a");
    }
  }
  // An absent file is flagged apart from a file with wrong content, for which fileMissing stays
  // false above.
  const standin::AppKeysResult missing = standin::ReadAppKeys((folder / "absent.json").string());
  EXPECT_TRUE(missing.fileMissing);
  EXPECT_FALSE(missing.keys);
  // The checks before this use EXPECT, which does not leave the test on failure, so the folder is
  // removed then too.
  std::filesystem::remove_all(folder);
}

}  // namespace
