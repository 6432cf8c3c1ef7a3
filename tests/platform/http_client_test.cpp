/*
 * Exercises the HTTP client end to end against servers on the loopback interface, together with
 * the form encoder and the UTF-8 decoding of response bodies. Send hands over a request and a
 * callback, and Pump delivers completions, so the tests drive the client through PumpUntil or
 * PumpFrames; Exchange packs the whole round trip into one call. HttpClientTest gives its tests a
 * running server, a hit counter and a client, and the transport-failure suite builds on it with a
 * table of cases. Handlers run on server threads, which is why the hit counter is atomic, while
 * callbacks run on the thread that pumps.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/form_encoding.h"
#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using platform::FormField;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::RequestId;

// The frame loop of these tests: pump about once a millisecond until `done`. The limit only keeps a broken
// client from hanging the suite; nothing here asserts on speed.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  // `done` is asked before each pump, so nothing more is pumped once the condition holds. Tests
  // that look at the state right after one particular pump rely on this, such as the one that
  // expects a single trace entry after the first callback.
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    client.Pump();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Pumps a fixed number of times with no early exit. Tests use it to let a request get under way,
// or to give an unwanted extra callback the chance to show up.
void PumpFrames(HttpClient& client, int frames) {
  for (int i = 0; i < frames; ++i) {
    client.Pump();
    std::this_thread::sleep_for(1ms);
  }
}

// Plain HTTP is switched on because the fixture's server has no TLS; tests about the default
// policy build their own Options instead.
HttpClient::Options LoopbackOptions() {
  HttpClient::Options options;
  options.allowPlainHttp = true;
  return options;
}

// Sends one request and pumps until its callback ran.
HttpResponse Exchange(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> result;
  client.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
  // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and do
  // not compile in a function that returns one. After a timeout the caller gets a
  // default-constructed response.
  EXPECT_TRUE(PumpUntil(client, [&] { return result.has_value(); })) << "request never completed";
  return result.value_or(HttpResponse{});
}

// Builds a repeatable byte pattern. For i = 1 the byte is 131, for i = 2 it is 262 & 0xFF = 6, and
// for i = 7 it is (917 + 1) & 0xFF = 150. Without the i / 7 term the pattern would repeat every
// 256 bytes; with it the period is 896, so a lost or doubled 256-byte piece shows up in a
// comparison.
std::string LargeBody(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return body;
}

// Routes the tests talk to. /echo answers with a JSON account of what the server received.
void AddRoutes(loopback::LoopbackServer& server, std::atomic<int>& echoHits) {
  httplib::Server& routes = server.Routes();
  auto echo = [&echoHits](const httplib::Request& request, httplib::Response& response) {
    ++echoHits;
    nlohmann::json account;
    account["method"] = request.method;
    account["path"] = request.path;
    account["contentType"] = request.get_header_value("Content-Type");
    account["body"] = request.body;
    account["i"] = request.get_param_value("i");
    account["params"] = nlohmann::json::array();
    for (const auto& [name, value] : request.params) account["params"].push_back({name, value});
    // A request body may hold bytes that are not UTF-8. With the library's default strict handler
    // dump would throw, while `replace` puts U+FFFD in their place; binary bodies are therefore
    // compared through /mirror, which sends the bytes back untouched.
    response.set_content(account.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
  };
  routes.Get("/echo", echo);
  routes.Post("/echo", echo);
  routes.Put("/echo", echo);
  auto mirror = [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.body, "application/octet-stream");
  };
  routes.Post("/mirror", mirror);
  routes.Put("/mirror", mirror);
  routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.status = std::stoi(request.matches[1]);
    response.set_content("status body " + std::string(request.matches[1]), "text/plain");
  });
  routes.Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
  routes.Get("/large", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(LargeBody(5 * 1024 * 1024), "application/octet-stream");
  });
  routes.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/echo", 302);
    response.set_content("moved", "text/plain");
  });
  routes.Get("/slow", [&server](const httplib::Request&, httplib::Response& response) {
    // Holds the answer back for up to 10 s, well past the 1 s limit of the time-out case, so a
    // request to this route stays in flight while a test aborts it or destroys the client.
    server.WaitUntilStopping(10s);
    response.set_content("late", "text/plain");
  });
}

class HttpClientTest : public testing::Test {
 protected:
  // The body runs after every member is initialised, so the handlers can take a reference to
  // echoHits_ even though it is declared after server_. Routes are added before Start, so that the
  // first request finds them.
  HttpClientTest() {
    AddRoutes(server_, echoHits_);
    server_.Start();
  }

  std::string Url(std::string_view path) const { return server_.Url(path); }

  loopback::LoopbackServer server_;
  // Raised by the /echo handler and read by the tests; a zero proves that a request was refused or
  // a redirect left alone.
  std::atomic<int> echoHits_{0};
  // Members are destroyed in reverse order, so the client goes before the server it talks to.
  HttpClient client_{LoopbackOptions()};
};

// ---- Form encoding -------------------------------------------------------------------------------------------

TEST(FormEncoding, PercentEncodesEverythingButUnreservedCharacters) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Space becomes %20 and a literal plus becomes %2B, so the two stay distinct for a decoder that
  // reads '+' as a space. Text outside ASCII is encoded byte by byte: the first Persian letter is
  // D8 B3 in UTF-8 and gives %D8%B3.
  const Case cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"+98 912", "%2B98%20912"},
      {"a&b=c", "a%26b%3Dc"},
      {"%/?#[]@!$'()*,;:", "%25%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
      {"سارا", "%D8%B3%D8%A7%D8%B1%D8%A7"},
      {"\n\r\t", "%0A%0D%09"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::PercentEncode(c.text), c.encoded);
  }
  // The explicit length 2 carries the NUL into the string. 0xFF is negative where char is signed,
  // so the encoder has to treat bytes as unsigned to print %FF.
  EXPECT_EQ(platform::PercentEncode(std::string("\0\xFF", 2)), "%00%FF");
  EXPECT_EQ(platform::FormEncode({{"b", "1"}, {"a", "x y"}, {"", ""}}), "b=1&a=x%20y&=");
  EXPECT_EQ(platform::FormEncode({}), "");
}

// ---- Response text -------------------------------------------------------------------------------------------

TEST(HttpResponseText, DecodesWellFormedUtf8Only) {
  struct Case {
    const char* name;
    std::string body;
    // nullopt means the body is not valid UTF-8, which differs from an empty body with its empty
    // text.
    std::optional<std::string> text;
  };
  // C0 AF spells '/' (0x2F) in two bytes where one is enough, and ED A0 80 decodes to U+D800, half
  // of a surrogate pair; UTF-8 forbids both. D8 opens a two-byte sequence that never gets its
  // second byte.
  const Case cases[] = {
      {"ascii", "{\"a\":1}", "{\"a\":1}"},
      {"empty", "", ""},
      {"persian", "سلام", "سلام"},
      {"byte order mark dropped", "\xEF\xBB\xBFok", "ok"},
      {"stray continuation byte", "a\x80", std::nullopt},
      {"cut-off sequence", "\xD8", std::nullopt},
      {"overlong encoding", "\xC0\xAF", std::nullopt},
      {"encoded surrogate", "\xED\xA0\x80", std::nullopt},
      {"invalid byte", "\xFF", std::nullopt},
      {"embedded nul is text", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpResponse response;
    response.body = c.body;
    EXPECT_EQ(response.BodyText(), c.text);
  }
}

// ---- Requests that reach the server --------------------------------------------------------------------------

TEST(HttpClientHeaders, GoOutInTheGivenOrderWithValuesIntact) {
  loopback::RawRequestRecorder recorder;
  HttpClient::Options options = LoopbackOptions();
  options.userAgent = "kidlearn-test/1";
  HttpClient client(options);
  HttpRequest request = HttpRequest::Get(recorder.Url("/api/v1/config?x=1"));
  request.AddHeader("device-uuid", "3f2a-11")
      .AddHeader("secret-key", "s3cr:et = value")
      .AddHeader("access-key", "  padded")
      .AddHeader("Authorization", "Bearer a.b.c")
      .AddHeader("store-name", "کافه")
      .AddHeader("X-Empty", "")
      .AddHeader("Accept", "application/json");

  const HttpResponse response = Exchange(client, request);

  ASSERT_TRUE(response.Succeeded()) << response.errorText;
  EXPECT_EQ(response.body, "ok");
  const std::vector<std::string> heads = recorder.Heads();
  ASSERT_EQ(heads.size(), 1u);
  std::vector<std::string> lines;
  std::istringstream head(heads[0]);
  for (std::string line; std::getline(head, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "GET /api/v1/config?x=1 HTTP/1.1");
  // "access-key:   padded" has three spaces: one follows the colon and two belong to the value.
  // The empty value leaves a bare "X-Empty:" with no space after it.
  const std::vector<std::string> expected = {
      "device-uuid: 3f2a-11", "secret-key: s3cr:et = value", "access-key:   padded", "Authorization: Bearer a.b.c",
      "store-name: کافه",     "X-Empty:",                    "Accept: application/json"};
  std::vector<std::string> ours;
  // Walks the head in wire order and keeps the lines that equal a wanted one, so headers the
  // client adds itself, such as User-Agent, drop out. The comparison below then fails on a
  // missing, altered, doubled or misplaced line.
  for (const std::string& line : lines) {
    for (const std::string& wanted : expected) {
      if (line == wanted) ours.push_back(line);
    }
  }
  EXPECT_EQ(ours, expected) << heads[0];
  EXPECT_NE(heads[0].find("User-Agent: kidlearn-test/1"), std::string::npos) << heads[0];
  EXPECT_EQ(heads[0].find("Expect:"), std::string::npos) << heads[0];
}

TEST_F(HttpClientTest, LoopbackOnlyPlainHttpReachesThisMachine) {
  HttpClient::Options options;
  options.allowLoopbackPlainHttp = true;
  HttpClient loopbackOnly(options);
  const std::string url = Url("/echo");
  // rfind with position 0 can match at the start only, so this is a prefix test. The substr below
  // depends on it: it cuts off those 16 characters of scheme and host and keeps the port and path,
  // for example ":8080/echo".
  ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  EXPECT_EQ(Exchange(loopbackOnly, HttpRequest::Get(url)).status, 200);
  const std::string byName = "http://localhost" + url.substr(std::string("http://127.0.0.1").size());
  EXPECT_EQ(Exchange(loopbackOnly, HttpRequest::Get(byName)).status, 200);
  EXPECT_EQ(echoHits_, 2);
}

TEST_F(HttpClientTest, FormPostKeepsFieldOrderAndEveryValueRoundTrips) {
  // The note value holds characters that would change meaning if sent bare: '&' would open a new
  // field, '+' would be read as a space and %41 as 'A'.
  const std::vector<FormField> fields = {
      {"phone", "+98 912 000"},    {"name", "سارا رضایی"}, {"note", "a&b=c+d %41"},
      {"empty", ""},               {"ای", "۱۲۳"},          {"z", "last"},
  };
  const HttpResponse response = Exchange(client_, HttpRequest::PostForm(Url("/echo"), fields));

  ASSERT_TRUE(response.Succeeded()) << response.errorText;
  const nlohmann::json account = nlohmann::json::parse(response.body);
  EXPECT_EQ(account["method"], "POST");
  EXPECT_EQ(account["contentType"], "application/x-www-form-urlencoded");
  // The order on the wire, from the raw body; the values as the server's form decoder reads them.
  const std::string body = account["body"];
  std::vector<std::string> namesOnTheWire;
  std::istringstream pairs(body);
  // Cutting at the first '=' is enough because an encoded name has none: PercentEncode turns it
  // into %3D.
  for (std::string pair; std::getline(pairs, pair, '&');) namesOnTheWire.push_back(pair.substr(0, pair.find('=')));
  std::vector<std::string> expectedNames;
  for (const FormField& field : fields) expectedNames.push_back(platform::PercentEncode(field.name));
  EXPECT_EQ(namesOnTheWire, expectedNames) << body;
  for (const FormField& field : fields) {
    SCOPED_TRACE(field.name);
    // Without this flag a field that never arrived would pass, since the inner comparison would
    // not run.
    bool found = false;
    for (const auto& param : account["params"]) {
      if (param[0] == field.name) {
        EXPECT_EQ(param[1], field.value);
        found = true;
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(HttpClientTest, RawBodiesArriveWithTheirMethodAndContentType) {
  struct Case {
    const char* name;
    HttpRequest request;
    const char* method;
  };
  const Case cases[] = {
      {"put json", HttpRequest::PutRaw(Url("/echo"), "{\"level\":3,\"name\":\"شکل\"}", "application/json"), "PUT"},
      {"post text", HttpRequest::PostRaw(Url("/echo"), "plain words", "text/plain; charset=utf-8"), "POST"},
      {"post empty body", HttpRequest::PostRaw(Url("/echo"), "", "application/json"), "POST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = Exchange(client_, c.request);
    ASSERT_TRUE(response.Succeeded()) << response.errorText;
    const nlohmann::json account = nlohmann::json::parse(response.body);
    EXPECT_EQ(account["method"], c.method);
    EXPECT_EQ(account["contentType"], c.request.contentType);
    EXPECT_EQ(account["body"], c.request.body);
  }
}

TEST_F(HttpClientTest, BodiesOfAnySizeAndContentRoundTrip) {
  // The length 6 keeps the NULs at both ends of the literal, and the CR LF in the middle would
  // expose a transfer that treats the body as text.
  const std::string binary = std::string("\0\x01\xFF\r\n\0", 6) + LargeBody(1000);
  const std::string large = LargeBody(5 * 1024 * 1024);
  for (const std::string* body : {&binary, &large}) {
    SCOPED_TRACE(body->size());
    const HttpResponse response =
        Exchange(client_, HttpRequest::PutRaw(Url("/mirror"), *body, "application/octet-stream"));
    ASSERT_TRUE(response.Succeeded()) << response.errorText;
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.body == *body) << "got " << response.body.size() << " bytes";
  }

  const HttpResponse download = Exchange(client_, HttpRequest::Get(Url("/large")));
  ASSERT_TRUE(download.Succeeded()) << download.errorText;
  EXPECT_TRUE(download.body == large) << "got " << download.body.size() << " bytes";

  const HttpResponse empty = Exchange(client_, HttpRequest::Get(Url("/empty")));
  EXPECT_TRUE(empty.Succeeded());
  EXPECT_EQ(empty.status, 200);
  EXPECT_EQ(empty.body, "");
  EXPECT_EQ(empty.BodyText(), "");
}

TEST_F(HttpClientTest, AnswerLargerThanTheLimitIsATransportError) {
  HttpClient::Options options = LoopbackOptions();
  // The route sends 5 MiB against this limit of 1 MiB. The part received by then must not reach
  // the caller: a cut-off body under a success status would look complete.
  options.maxBodyBytes = 1024 * 1024;
  HttpClient client(options);
  const HttpResponse response = Exchange(client, HttpRequest::Get(Url("/large")));
  EXPECT_TRUE(response.transportError);
  EXPECT_FALSE(response.httpError);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.errorText.find("larger than"), std::string::npos) << response.errorText;
}

TEST_F(HttpClientTest, StatusOf400OrMoreIsAnHttpErrorWithItsBody) {
  // An error status is a finished exchange, so transportError stays false and the server's body is
  // kept for the caller.
  for (int status : {400, 401, 404, 409, 500, 503}) {
    SCOPED_TRACE(status);
    const std::string url = Url("/status/" + std::to_string(status));
    const HttpResponse response = Exchange(client_, HttpRequest::Get(url));
    EXPECT_TRUE(response.httpError);
    EXPECT_FALSE(response.transportError);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "status body " + std::to_string(status));
    EXPECT_EQ(response.url, url);
    EXPECT_NE(response.errorText.find(std::to_string(status)), std::string::npos) << response.errorText;
  }
  for (int status : {200, 201, 202}) {
    SCOPED_TRACE(status);
    const HttpResponse response = Exchange(client_, HttpRequest::Get(Url("/status/" + std::to_string(status))));
    EXPECT_TRUE(response.Succeeded()) << response.errorText;
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.errorText, "");
  }
}

TEST_F(HttpClientTest, RedirectIsReportedAndNeverFollowed) {
  const HttpResponse response = Exchange(client_, HttpRequest::Get(Url("/redirect")));
  // A 302 sets neither error flag, so callers have to look at the status to notice it.
  EXPECT_EQ(response.status, 302);
  EXPECT_FALSE(response.transportError);
  EXPECT_FALSE(response.httpError);
  EXPECT_EQ(response.body, "moved");
  EXPECT_EQ(echoHits_, 0);
}

// ---- Transport failures --------------------------------------------------------------------------------------

// Everything a failure case may need; servers start only when asked for.
struct FailureEnvironment {
  loopback::LoopbackServer& plain;
  std::unique_ptr<loopback::LoopbackServer> tls;
  std::unique_ptr<loopback::ClosedPort> closedPort;

  // The route is registered before Start. A second call would replace and destroy the server
  // handed out by the first, so a case can hold one TLS server at a time.
  loopback::LoopbackServer& Tls(loopback::LoopbackServer::Tls kind) {
    tls = std::make_unique<loopback::LoopbackServer>(kind);
    tls->Routes().Get("/echo", [](const httplib::Request&, httplib::Response& r) { r.set_content("x", "text/plain"); });
    tls->Start();
    return *tls;
  }
};

// `make` builds the request and may also edit the options or start servers. `name` becomes part of
// the test's name, so it must be unique and is limited to letters, digits and underscores.
struct TransportFailureCase {
  std::string name;
  std::function<HttpRequest(FailureEnvironment&, HttpClient::Options&)> make;
};

class HttpClientTransportFailure : public HttpClientTest,
                                   public testing::WithParamInterface<TransportFailureCase> {};

TEST_P(HttpClientTransportFailure, IsReportedAsTransportErrorWithoutStatusOrBody) {
  FailureEnvironment environment{server_, nullptr, nullptr};
  HttpClient::Options options = LoopbackOptions();
  // This has to run before the client is built, because the case may still change `options`, for
  // example the certificate file or the plain HTTP switch.
  const HttpRequest request = GetParam().make(environment, options);
  HttpClient client(options);

  const HttpResponse response = Exchange(client, request);

  EXPECT_TRUE(response.transportError);
  EXPECT_FALSE(response.httpError);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.errorText.empty());
  EXPECT_EQ(response.url, request.url);
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(echoHits_, 0) << "the plain server must not have been reached";
  EXPECT_EQ(client.InFlight(), 0u);
}

using TlsKind = loopback::LoopbackServer::Tls;

// The cases differ in where the request ends: some are refused from the URL, options or headers
// alone, others at connecting, during the TLS handshake or while waiting for an answer. To the
// caller the result must look the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientTransportFailure,
    testing::Values(
        TransportFailureCase{"RefusedConnection",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               env.closedPort = std::make_unique<loopback::ClosedPort>();
                               return HttpRequest::Get(env.closedPort->Url("/echo"));
                             }},
        TransportFailureCase{"PlainHttpNotAllowed",
                             [](FailureEnvironment& env, HttpClient::Options& options) {
                               options.allowPlainHttp = false;
                               return HttpRequest::Get(env.plain.Url("/echo"));
                             }},
        TransportFailureCase{"PlainHttpToAnotherHostWithLoopbackOnly",
                             [](FailureEnvironment&, HttpClient::Options& options) {
                               options.allowPlainHttp = false;
                               options.allowLoopbackPlainHttp = true;
                               return HttpRequest::Get("http://www.kidlearn.invalid/echo");
                             }},
        TransportFailureCase{"OtherScheme",
                             [](FailureEnvironment&, HttpClient::Options&) {
                               return HttpRequest::Get("file:///etc/passwd");
                             }},
        TransportFailureCase{"MalformedUrl",
                             [](FailureEnvironment&, HttpClient::Options&) { return HttpRequest::Get("not a url"); }},
        TransportFailureCase{"UrlWithoutScheme",
                             [](FailureEnvironment&, HttpClient::Options&) {
                               return HttpRequest::Get("127.0.0.1/echo");
                             }},
        TransportFailureCase{"LineBreakInHeaderValue",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               // Sent as it is, the CR LF would end this header and turn the rest
                               // of the value into a header of its own.
                               return HttpRequest::Get(env.plain.Url("/echo"))
                                   .AddHeader("Authorization", "Bearer x\r\nX-Injected: 1");
                             }},
        TransportFailureCase{"BadHeaderName",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               return HttpRequest::Get(env.plain.Url("/echo")).AddHeader("Bad Name", "1");
                             }},
        TransportFailureCase{"ContentLengthHeader",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               // A length of 1 would contradict the three-byte body, and the
                               // receiver would take the remaining two bytes for the start of
                               // another request.
                               return HttpRequest::PostRaw(env.plain.Url("/echo"), "abc", "text/plain")
                                   .AddHeader("Content-Length", "1");
                             }},
        TransportFailureCase{"TlsToPlainServer",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               std::string url = env.plain.Url("/echo");
                               // substr(4) drops "http" and keeps the rest, port included, so a
                               // TLS handshake meets a server that speaks plain HTTP.
                               return HttpRequest::Get("https" + url.substr(4));
                             }},
        TransportFailureCase{"UntrustedCertificate",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               return HttpRequest::Get(env.Tls(TlsKind::kLoopbackCertificate).Url("/echo"));
                             }},
        TransportFailureCase{"CertificateForAnotherHost",
                             [](FailureEnvironment& env, HttpClient::Options& options) {
                               loopback::LoopbackServer& server = env.Tls(TlsKind::kOtherNameCertificate);
                               // Trusting the server's own certificate removes one ground for
                               // refusal and leaves the host name as the other.
                               options.caInfo = server.CertificateFile();
                               return HttpRequest::Get(server.Url("/echo"));
                             }},
        TransportFailureCase{"TimeOut",
                             [](FailureEnvironment& env, HttpClient::Options&) {
                               HttpRequest request = HttpRequest::Get(env.plain.Url("/slow"));
                               // One second is below both the 10 s hold of /slow and the 20 s
                               // limit of PumpUntil, so the client's own time-out is what ends the
                               // request.
                               request.timeoutSeconds = 1;
                               return request;
                             }}),
    [](const testing::TestParamInfo<TransportFailureCase>& param) { return param.param.name; });

TEST(HttpClientTls, TrustedCertificateForTheHostIsAccepted) {
  loopback::LoopbackServer server(loopback::LoopbackServer::Tls::kLoopbackCertificate);
  server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
  server.Start();
  HttpClient::Options options;  // https only
  options.caInfo = server.CertificateFile();
  HttpClient client(options);

  const HttpResponse response = Exchange(client, HttpRequest::Get(server.Url("/hello")));

  EXPECT_TRUE(response.Succeeded()) << response.errorText;
  EXPECT_EQ(response.body, "hi");
}

// ---- The pump, many requests, abort and re-entrancy ----------------------------------------------------------

TEST_F(HttpClientTest, ManyRequestsInFlightEachCompleteOnceWithTheirOwnAnswer) {
  constexpr int kRequests = 50;
  std::vector<int> calls(kRequests, 0);
  std::vector<std::string> answers(kRequests);
  for (int i = 0; i < kRequests; ++i) {
    // `i` is captured by copy because the loop variable is gone when the callback runs. The query
    // parameter comes back in the answer and ties it to its request.
    client_.Send(HttpRequest::Get(Url("/echo?i=" + std::to_string(i))), [&, i](const HttpResponse& response) {
      ++calls[i];
      if (response.Succeeded()) answers[i] = nlohmann::json::parse(response.body)["i"];
    });
  }
  EXPECT_EQ(client_.InFlight(), static_cast<std::size_t>(kRequests));

  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.InFlight() == 0; }));
  // Extra pumps after the last completion would bring out a callback that fires twice.
  PumpFrames(client_, 5);

  for (int i = 0; i < kRequests; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i], 1);
    EXPECT_EQ(answers[i], std::to_string(i));
  }
}

TEST_F(HttpClientTest, CompletionsComeFromPumpNeverFromSend) {
  int calls = 0;
  // A request that fails at Send still counts as in flight and calls back from Pump, so callers do
  // not have to handle a callback inside Send.
  client_.Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) { ++calls; });
  client_.Send(HttpRequest::Get(Url("/echo")), [&](const HttpResponse&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client_.InFlight(), 2u);
  client_.Pump();
  EXPECT_GE(calls, 1);  // the request that could not start is reported at the first pump
  ASSERT_TRUE(PumpUntil(client_, [&] { return calls == 2; }));
}

// Covers the states Abort can meet: waiting on the network, finished but undelivered, already
// aborted and unknown. InFlight has to fall to 0 at once, without a pump.
TEST_F(HttpClientTest, AbortedRequestNeverCallsBack) {
  int abortedCalls = 0;
  const RequestId inFlight = client_.Send(HttpRequest::Get(Url("/slow")), [&](const HttpResponse&) { ++abortedCalls; });
  PumpFrames(client_, 5);  // under way: connected and waiting for the answer
  const RequestId queued = client_.Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) { ++abortedCalls; });
  client_.Abort(inFlight);
  client_.Abort(queued);     // its completion was already waiting for the next pump
  client_.Abort(queued);     // twice: ignored
  client_.Abort(123456789);  // never sent: ignored
  EXPECT_EQ(client_.InFlight(), 0u);

  // A later request still works, and by the time it is back nothing aborted has called.
  const HttpResponse after = Exchange(client_, HttpRequest::Get(Url("/echo")));
  EXPECT_TRUE(after.Succeeded()) << after.errorText;
  PumpFrames(client_, 10);
  EXPECT_EQ(abortedCalls, 0);
}

TEST_F(HttpClientTest, CallbackMayAbortARequestWhoseCompletionIsAlreadyReady) {
  // Both fail at Send, so both completions are ready at the same pump; the first aborts the second.
  int secondCalls = 0;
  // `second` is captured by reference because its id is not known until the next Send returns.
  // That works because Send does not run callbacks itself: by the first pump the id is in place.
  RequestId second = 0;
  bool firstCalled = false;
  client_.Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) {
    firstCalled = true;
    client_.Abort(second);
  });
  second = client_.Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) { ++secondCalls; });
  PumpFrames(client_, 3);
  EXPECT_TRUE(firstCalled);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(client_.InFlight(), 0u);

  // Over the network: two requests that each abort the other; whichever ends first, only it calls back.
  int calls = 0;
  // Each callback reads the other's id from Pump, after both assignments. If both answers become
  // ready in the same pump, the first callback has to withdraw a completion that is already lined
  // up, so the total stays at 1.
  RequestId a = 0;
  RequestId b = 0;
  a = client_.Send(HttpRequest::Get(Url("/echo")), [&](const HttpResponse&) {
    ++calls;
    client_.Abort(b);
  });
  b = client_.Send(HttpRequest::Get(Url("/echo")), [&](const HttpResponse&) {
    ++calls;
    client_.Abort(a);
  });
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.InFlight() == 0; }));
  PumpFrames(client_, 10);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbackMaySendAndItsCompletionComesAtALaterPump) {
  std::vector<std::string> trace;
  client_.Send(HttpRequest::Get(Url("/echo?i=1")), [&](const HttpResponse& first) {
    trace.push_back("first " + std::to_string(first.status));
    client_.Send(HttpRequest::Get("not a url"), [&](const HttpResponse& failed) {
      trace.push_back(failed.transportError ? "failed" : "?");
    });
    client_.Send(HttpRequest::Get(Url("/echo?i=2")), [&](const HttpResponse& second) {
      trace.push_back("second " + std::to_string(second.status));
    });
  });
  // PumpUntil returns right after the pump that ran the first callback, so a size above 1 would
  // mean that work sent from a callback was delivered within the same pump.
  ASSERT_TRUE(PumpUntil(client_, [&] { return !trace.empty(); }));
  EXPECT_EQ(trace.size(), 1u) << "work sent from a callback must wait for a later pump";
  ASSERT_TRUE(PumpUntil(client_, [&] { return client_.InFlight() == 0; }));
  EXPECT_EQ(trace, (std::vector<std::string>{"first 200", "failed", "second 200"}));
}

TEST_F(HttpClientTest, CallbackMayDestroyTheClient) {
  auto client = std::make_unique<HttpClient>(LoopbackOptions());
  int calls = 0;
  // The client is destroyed from inside its own Pump. After this callback returns, Pump must not
  // touch a member or deliver the other failed request, whose completion is ready at the same
  // time.
  client->Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) {
    ++calls;
    client.reset();
  });
  client->Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) { ++calls; });
  client->Send(HttpRequest::Get(Url("/slow")), [&](const HttpResponse&) { ++calls; });
  client->Pump();
  EXPECT_EQ(client, nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsEveryRequestWithoutCallbacks) {
  int calls = 0;
  {
    // At destruction the three requests are in different states: waiting for an answer, just sent,
    // and failed with the completion still undelivered.
    HttpClient client(LoopbackOptions());
    client.Send(HttpRequest::Get(Url("/slow")), [&](const HttpResponse&) { ++calls; });
    PumpFrames(client, 5);
    client.Send(HttpRequest::Get(Url("/echo")), [&](const HttpResponse&) { ++calls; });
    client.Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) { ++calls; });
    EXPECT_EQ(client.InFlight(), 3u);
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ExceptionFromACallbackLeavesTheRestForTheNextPump) {
  int laterCalls = 0;
  client_.Send(HttpRequest::Get("not a url"), [](const HttpResponse&) { throw std::runtime_error("handler fault"); });
  client_.Send(HttpRequest::Get("not a url"), [&](const HttpResponse&) { ++laterCalls; });
  // The throwing completion counts as delivered: the exception passes out of Pump, the next pump
  // does not repeat it, and the second completion is still there.
  EXPECT_THROW(client_.Pump(), std::runtime_error);
  EXPECT_EQ(laterCalls, 0);
  client_.Pump();
  EXPECT_EQ(laterCalls, 1);
  EXPECT_EQ(client_.InFlight(), 0u);
}

}  // namespace
