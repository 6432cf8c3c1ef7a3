/*
 * Runs an HTTP server on the loopback address that plays the app's REST server. Each request goes
 * through Handle, which describes it with secrets masked, has Serve work out the answer, prints a
 * line and appends the log entry. Serve tries queued failures first, then the answers of other
 * services, then the route table with its header and token checks, and RunRoute hands over to
 * Accounts. Request threads and the public functions share the accounts, failures, log and
 * configuration answer under one mutex. Start and Stop may alternate on the same object; the state
 * and the port survive a stop.
 */
#include "tools/rest_standin/rest_standin.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "tools/rest_standin/answers.h"

namespace standin {

using platform::Json;

namespace {

constexpr const char* kHost = "127.0.0.1";

enum class RouteId {
  kAppConfig,
  kUserCheck,
  kRegistrationCode,
  kRegistrationConfirm,
  kRegistrationComplete,
  kSignIn,
  kSignInCodeRequest,
  kSignInWithCode,
  kPasswordReset,
  kPasswordResetConfirm,
  kPasswordUpdate,
  kSignOut,
  kDevices,
  kPlayerProgress,
};

// needsSignIn asks for a valid token on top of the header and key checks, which apply to each
// route in the table regardless.
struct Route {
  const char* method;
  const char* path;
  RouteId id;
  bool needsSignIn;
};

// Paths are compared whole, so the order of rows does not matter. A path may appear once per
// method, as "/login/otp" does. The progress path is absent because it contains a child id; Serve
// handles it separately.
constexpr Route kRoutes[] = {
    {"POST", "/api/v1/apps/config", RouteId::kAppConfig, false},
    {"GET", "/api/v1/users/check", RouteId::kUserCheck, true},
    {"POST", "/api/v1/users/register", RouteId::kRegistrationCode, false},
    {"POST", "/api/v1/users/register/confirm", RouteId::kRegistrationConfirm, false},
    {"POST", "/api/v1/users/register/complete", RouteId::kRegistrationComplete, false},
    {"POST", "/api/v1/users/login", RouteId::kSignIn, false},
    {"GET", "/api/v1/users/login/otp", RouteId::kSignInCodeRequest, false},
    {"POST", "/api/v1/users/login/otp", RouteId::kSignInWithCode, false},
    {"POST", "/api/v1/users/password/reset", RouteId::kPasswordReset, false},
    {"POST", "/api/v1/users/password/reset/confirm", RouteId::kPasswordResetConfirm, false},
    {"POST", "/api/v1/users/password", RouteId::kPasswordUpdate, false},
    {"POST", "/api/v1/users/logout", RouteId::kSignOut, true},
    {"PUT", "/api/v1/users/devices", RouteId::kDevices, true},
};

constexpr std::string_view kProgressPrefix = "/api/v1/users/players/";
constexpr std::string_view kProgressSuffix = "/progress";

// The child id of a progress path ("/api/v1/users/players/<digits>/progress"), or nothing.
std::optional<int> ProgressPlayerId(std::string_view path) {
  if (!path.starts_with(kProgressPrefix) || !path.ends_with(kProgressSuffix)) return std::nullopt;
  // Prefix and suffix can overlap: "/api/v1/users/players/progress" starts and ends correctly but
  // is 30 characters long, less than 22 + 9. Without this check the length computed below would
  // wrap around.
  if (path.size() <= kProgressPrefix.size() + kProgressSuffix.size()) return std::nullopt;
  const std::string_view digits =
      path.substr(kProgressPrefix.size(), path.size() - kProgressPrefix.size() - kProgressSuffix.size());
  // Nine digits are at most 999999999, which fits an int, so std::stoi below cannot throw.
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(std::string(digits));
}

// Comparing only the start lets a content type with parameters match, such as "application/json;
// charset=utf-8".
bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// These must be present, but only the two keys are compared with an expected value. An
// "Authorization" header without a token therefore passes here and is refused later only on routes
// that need a sign-in.
constexpr const char* kRequiredHeaders[] = {"device-uuid",   "secret-key", "access-key",
                                            "Authorization", "store-name", "Accept"};

// Headers the HTTP server adds itself; they were not sent by the client.
bool IsServerAddedHeader(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// The token of an "Authorization: Bearer <token>" header; empty when there is none.
std::string BearerToken(const httplib::Request& request) {
  const std::string value = request.get_header_value("Authorization");
  if (!StartsWithIgnoringCase(value, "Bearer")) return {};
  // 6 is the length of "Bearer". Blanks around the rest are cut off, so "Bearer  abc" gives "abc"
  // and a bare "Bearer" gives an empty token.
  std::string token = value.substr(6);
  const std::size_t first = token.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = token.find_last_not_of(" \t");
  return token.substr(first, last - first + 1);
}

const char* const kUnauthorized = "دسترسی غیرمجاز";

// The body is finished text rather than Json, because injected failures also send HTML or nothing
// at all.
struct Outcome {
  int status = 200;
  std::string body;
  std::string contentType = "application/json; charset=utf-8";
};

Outcome FromAnswer(const Answer& answer) { return {answer.status, platform::DumpJson(answer.body)}; }

// The two answers the app asks of other hosts, given here so that a run pointed at the stand-in reaches nothing
// else: the reachability probe (GET /, settings "probeUrl") and the IP-geolocation query (GET /json, settings
// "geolocationHost"). Neither needs the app's headers, as the real services do not.
std::optional<Outcome> OtherServiceAnswer(const httplib::Request& request) {
  // Other methods on these two paths fall through to the route lookup and end as unknown paths
  // with 404.
  if (request.method != "GET") return std::nullopt;
  if (request.path == "/") return FromAnswer(Ok("سرور در دسترس است"));
  // This answer is not wrapped in the envelope, since it takes the place of a different service.
  if (request.path == "/json") {
    platform::Json place = {{"status", "success"}, {"query", "127.0.0.1"},   {"timezone", "Asia/Tehran"},
                            {"city", "Tehran"},    {"regionName", "Tehran"}, {"lat", 35.6892},
                            {"lon", 51.389}};
    return Outcome{200, platform::DumpJson(place)};
  }
  return std::nullopt;
}

}  // namespace

// Holds the server, its state and four mutexes. Stop() keeps lifecycleMutex_ while it joins the
// request threads, so code running on a request thread, the printLine callback included, must not
// call Start() or Stop(): it would wait for itself. stateMutex_ is not recursive, so a function
// holding it must not call another that locks it.
class RestStandIn::Impl {
 public:
  // The argument has been moved from by the time the body runs, hence the use of options_. Request
  // threads read options_ without a lock, so it must stay unchanged once the server runs.
  explicit Impl(RestStandInOptions options) : options_(std::move(options)) {
    accounts_.SetFixedCode(options_.fixedCode);
    if (options_.seedSampleUser) accounts_.AddSampleUser();
  }

  // Destroying a thread that is still joinable would end the process, so the server is stopped
  // first.
  ~Impl() { Stop(); }

  int Start();
  void Stop();

  RestStandInOptions options_;
  mutable std::mutex stateMutex_;  // accounts_, failures_, log_, configAnswer_, lastError_
  Accounts accounts_;
  std::optional<Json> configAnswer_;
  std::string lastError_;
  // 0 until the first successful start. Stop() leaves it alone so that the next Start() takes the
  // same port again.
  std::atomic<int> port_{0};
  std::atomic<bool> running_{false};

  // An empty path or method matches any. remaining is at least 1 while the entry is queued.
  struct QueuedFailure {
    Failure failure;
    int remaining = 0;
    std::string path;
    std::string method;
  };
  std::deque<QueuedFailure> failures_;
  std::deque<LoggedRequest> log_;

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  LoggedRequest Describe(const httplib::Request& request) const;
  std::optional<Failure> TakeFailure(const std::string& method, const std::string& path);
  // Waits `delay` or until Stop(); false when stopped.
  bool Hold(std::chrono::milliseconds delay);
  Outcome Injected(const Failure& failure) const;
  Outcome Serve(const httplib::Request& request);
  Outcome RunRoute(RouteId id, std::optional<int> userId, std::optional<int> playerId, const std::string& token,
                   const httplib::Request& request);
  void Print(const LoggedRequest& entry);

  std::mutex lifecycleMutex_;  // Start / Stop
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  // Set when the listening thread is finished, so that Start() does not wait forever for a server
  // that ended before it ran.
  std::atomic<bool> listenEnded_{false};

  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;

  std::mutex printMutex_;
};

// ---- life cycle -------------------------------------------------------------------------------------------------

int RestStandIn::Impl::Start() {
  std::lock_guard lifecycle(lifecycleMutex_);
  // Starting a running server changes nothing and returns its port.
  if (server_) return port_;
  // Returns 0, the failure value of Start(), so that each failing step can record its reason and
  // leave in one statement.
  auto fail = [this](std::string why) {
    std::lock_guard state(stateMutex_);
    lastError_ = std::move(why);
    return 0;
  };
  if (options_.secretKey.empty() || options_.accessKey.empty()) {
    return fail("no secret-key or access-key value was given");
  }

  // The server stays in a local variable until it really listens. After a failure it is destroyed,
  // server_ is still null, and a later Start() can try again.
  auto server = std::make_unique<httplib::Server>();
  // Sixteen threads let other requests be answered while some are held by an injected delay; once
  // sixteen are held, further ones wait. The server takes ownership of the pool.
  server->new_task_queue = [] { return new httplib::ThreadPool(16); };
  // One request per connection: an idle kept-alive connection would hold Stop() up to its time-out.
  server->set_keep_alive_max_count(1);
  server->set_keep_alive_timeout(1);
  // A client that stalls in the middle of sending holds its thread for about this many seconds per
  // read, and Stop() has to wait for that thread.
  server->set_read_timeout(2);
  server->set_payload_max_length(1 << 20);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
  // The catch-all patterns send unknown paths to Handle too, so they are logged and get the JSON
  // envelope instead of the library's own error page.
  server->Get(".*", handler);
  server->Post(".*", handler);
  server->Put(".*", handler);
  server->Patch(".*", handler);
  server->Delete(".*", handler);

  // A restart asks for the port of the previous run: if port 0 gave 40001 the first time, it is
  // 40001 again after Stop(), and a client keeps its base URL.
  const int wanted = port_ != 0 ? port_.load() : options_.port;
  int bound = 0;
  if (wanted == 0) {
    bound = server->bind_to_any_port(kHost);
  } else {
    // Both ways of binding are brought to one rule, a positive port for success, which the check
    // below relies on.
    bound = server->bind_to_port(kHost, wanted) ? wanted : -1;
  }
  if (bound <= 0) return fail("cannot listen on 127.0.0.1:" + std::to_string(wanted));

  // An earlier run leaves this true, and the wait loop below would then give up too soon.
  listenEnded_ = false;
  // The thread gets the plain pointer because the unique_ptr is moved into server_ later. The move
  // does not relocate the server itself, so the pointer stays good until Stop() resets it after
  // the join.
  httplib::Server* raw = server.get();
  thread_ = std::thread([this, raw] {
    raw->listen_after_bind();
    listenEnded_ = true;
  });
  // The socket already accepts connections (they wait in its backlog); wait until the accept loop runs so that a
  // Stop() from now on reaches it.
  while (!raw->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!raw->is_running()) {
    // The thread uses the server, so it must be joined before the return destroys the local
    // pointer.
    thread_.join();
    return fail("the server on 127.0.0.1:" + std::to_string(bound) + " ended at once");
  }
  server_ = std::move(server);
  port_ = bound;
  running_ = true;
  return bound;
}

// Does nothing when the server is not running, so it may be called repeatedly, as the destructor
// does after an explicit stop. Accounts, queued failures and the log are kept.
void RestStandIn::Impl::Stop() {
  std::lock_guard lifecycle(lifecycleMutex_);
  if (!server_) return;
  {
    // The flag is set under the mutex that Hold() waits with; otherwise a thread could test it,
    // miss the notification and sleep on. This also comes before the join, which would otherwise
    // last as long as the longest held answer, 65 seconds by default.
    std::lock_guard stop(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  server_->stop();
  thread_.join();  // returns once every request thread has finished
  server_.reset();
  {
    // Lowered only after the join, when each held request has seen it. Left raised, it would cut
    // short every delay after the next start.
    std::lock_guard stop(stopMutex_);
    stopping_ = false;
  }
  running_ = false;
}

// ---- one request ------------------------------------------------------------------------------------------------

void RestStandIn::Impl::Handle(const httplib::Request& request, httplib::Response& response) {
  // The masked description is made before the request is served, so an entry exists whichever way
  // Serve ends.
  LoggedRequest entry = Describe(request);
  Outcome outcome;
  // An exception in a route becomes a 500 envelope, and the request is still printed and logged.
  try {
    outcome = Serve(request);
  } catch (const std::exception&) {
    outcome = FromAnswer(HttpError(500, "خطای سرور"));
  }
  response.status = outcome.status;
  response.set_content(outcome.body, outcome.contentType.c_str());
  entry.status = outcome.status;
  Print(entry);
  // Taken only now because Serve locks the same mutex itself. The entry is stored before this
  // handler returns and the library sends the response, so a test that has its answer finds the
  // request in Requests(). The oldest entries are dropped beyond the limit.
  std::lock_guard state(stateMutex_);
  log_.push_back(std::move(entry));
  while (log_.size() > options_.requestLogLimit) log_.pop_front();
}

LoggedRequest RestStandIn::Impl::Describe(const httplib::Request& request) const {
  LoggedRequest entry;
  entry.method = request.method;
  entry.path = request.path;
  // The path is already decoded and has no query, so the query is cut from the raw target.
  const std::size_t question = request.target.find('?');
  if (question != std::string::npos) {
    const std::string_view query = std::string_view(request.target).substr(question + 1);
    entry.query = MaskedQuery(query);
    entry.queryFields = MaskedFields(ParseFields(query));
  }
  const std::string contentType = request.get_header_value("Content-Type");
  if (StartsWithIgnoringCase(contentType, "application/x-www-form-urlencoded")) {
    entry.form = MaskedFields(ParseFields(request.body));
  } else if (StartsWithIgnoringCase(contentType, "application/json")) {
    entry.jsonBody = request.body;
  }
  for (const auto& [name, value] : request.headers) {
    if (!IsServerAddedHeader(name)) entry.headers.push_back({name, MaskedHeaderValue(name, value)});
  }
  return entry;
}

// Uses up one count of the oldest entry that matches; entries that do not match are passed over
// and stay queued. With an entry for any path, count 2, followed by one for "/json", count 1, the
// first two requests to "/json" get the first failure and the third gets the second.
std::optional<Failure> RestStandIn::Impl::TakeFailure(const std::string& method, const std::string& path) {
  std::lock_guard state(stateMutex_);
  for (auto it = failures_.begin(); it != failures_.end(); ++it) {
    if ((!it->path.empty() && it->path != path) || (!it->method.empty() && it->method != method)) continue;
    // Copied before the erase below, which makes the iterator invalid.
    Failure failure = it->failure;
    if (--it->remaining <= 0) failures_.erase(it);
    return failure;
  }
  return std::nullopt;
}

bool RestStandIn::Impl::Hold(std::chrono::milliseconds delay) {
  std::unique_lock stop(stopMutex_);
  // wait_for returns the value of the condition, which is true when a stop ended the wait or was
  // already under way; hence the negation.
  return !stopSignal_.wait_for(stop, delay, [this] { return stopping_; });
}

Outcome RestStandIn::Impl::Injected(const Failure& failure) const {
  switch (failure.kind) {
    case Failure::Kind::kHtmlBody:
      return {failure.status, "<!DOCTYPE html><html><body><h1>Bad Gateway</h1></body></html>",
              "text/html; charset=utf-8"};
    case Failure::Kind::kEmptyBody:
      return {failure.status, "", "application/json; charset=utf-8"};
    case Failure::Kind::kEmptyObject:
      return {failure.status, "{}", "application/json; charset=utf-8"};
    case Failure::Kind::kStatus:
    case Failure::Kind::kDelay:
      // Serve deals with kDelay before calling this function, so what is left here is the plain
      // error envelope at the chosen status.
      break;
  }
  return FromAnswer(HttpError(failure.status, "خطای شبیه‌سازی‌شده"));
}

// The order of the steps decides which answer wins: an injected failure comes before routing, an
// unknown path before missing headers, and missing headers or wrong keys before a bad token. State
// is changed in RunRoute, after the checks have passed, apart from the failure count.
Outcome RestStandIn::Impl::Serve(const httplib::Request& request) {
  if (std::optional<Failure> failure = TakeFailure(request.method, request.path)) {
    if (failure->kind != Failure::Kind::kDelay) return Injected(*failure);
    // No lock is held during the wait, so other requests and the public functions carry on. When
    // the delay is over, the request continues below like any other.
    if (!Hold(failure->delay)) return FromAnswer(HttpError(error_code::kUnavailable, "سرور متوقف شد"));
  }

  if (std::optional<Outcome> other = OtherServiceAnswer(request)) return *other;

  const Route* route = nullptr;
  bool pathKnown = false;
  // The loop does not end at the first matching path, because the same path may follow with
  // another method. pathKnown later separates 405 from 404: GET on "/api/v1/users/login" gives
  // 405, an unlisted path 404.
  for (const Route& candidate : kRoutes) {
    if (request.path != candidate.path) continue;
    pathKnown = true;
    if (request.method == candidate.method) route = &candidate;
  }
  const std::optional<int> playerId = ProgressPlayerId(request.path);
  // Built here because its sign-in rule depends on the options. It must live as long as route may
  // point to it, that is, to the end of this function. Its empty path is not compared with
  // anything.
  const Route progressRoute{"POST", "", RouteId::kPlayerProgress, options_.progressNeedsSignIn};
  if (playerId) {
    pathKnown = true;
    if (request.method == "POST") route = &progressRoute;
  }
  if (route == nullptr) {
    return pathKnown ? FromAnswer(HttpError(error_code::kMethodNotAllowed, "روش درخواست پشتیبانی نمی‌شود"))
                     : FromAnswer(HttpError(error_code::kNotFound, "مسیر پیدا نشد"));
  }

  // With progressNeedsSignIn off, an upload is taken without headers, keys or token; the other
  // routes are unaffected.
  const bool checksHeaders = route->id != RouteId::kPlayerProgress || options_.progressNeedsSignIn;
  if (checksHeaders) {
    for (const char* name : kRequiredHeaders) {
      if (!request.has_header(name)) return FromAnswer(HttpError(401, kUnauthorized));
    }
    if (request.get_header_value("secret-key") != options_.secretKey ||
        request.get_header_value("access-key") != options_.accessKey) {
      return FromAnswer(HttpError(401, kUnauthorized));
    }
  }

  const std::string token = BearerToken(request);
  // Held until RunRoute returns, so the token check and the action form one step: a sign-out on
  // another thread cannot slip in between.
  std::lock_guard state(stateMutex_);
  // Stays empty on routes without sign-in; RunRoute must not dereference it there.
  std::optional<int> userId;
  if (route->needsSignIn) {
    userId = accounts_.UserOfToken(token);
    if (!userId) return FromAnswer(HttpError(401, kUnauthorized));
  }
  return RunRoute(route->id, userId, playerId, token, request);
}

// The caller must hold stateMutex_. userId is set for routes with needsSignIn and playerId for
// kPlayerProgress, which the dereferences below depend on; a new route that uses userId needs its
// flag set in the table.
Outcome RestStandIn::Impl::RunRoute(RouteId id, std::optional<int> userId, std::optional<int> playerId,
                                    const std::string& token, const httplib::Request& request) {
  // The log entry's fields are masked; the route needs the values sent.
  const std::string contentType = request.get_header_value("Content-Type");
  // Any other content type gives an empty form, so the account functions see the fields as not
  // sent.
  const std::vector<Field> form = StartsWithIgnoringCase(contentType, "application/x-www-form-urlencoded")
                                      ? ParseFields(request.body)
                                      : std::vector<Field>{};
  switch (id) {
    case RouteId::kAppConfig: {
      const std::string* pushToken = FindField(form, "fcm_token");
      // A missing or empty push token is not passed on, so it does not overwrite one stored
      // earlier for the device.
      if (pushToken != nullptr && !pushToken->empty()) {
        accounts_.SetPushToken(request.get_header_value("device-uuid"), *pushToken);
      }
      // An answer set by a test is sent exactly as given, without an envelope around it. The
      // default is built anew for each request so that "now" is current.
      if (configAnswer_) return {200, platform::DumpJson(*configAnswer_)};
      return {200, platform::DumpJson(DefaultConfigAnswer(static_cast<long long>(std::time(nullptr))))};
    }
    case RouteId::kUserCheck:
      return FromAnswer(accounts_.UserCheck(*userId));
    case RouteId::kRegistrationCode:
      return FromAnswer(accounts_.RequestRegistrationCode(form));
    case RouteId::kRegistrationConfirm:
      return FromAnswer(accounts_.ConfirmRegistrationCode(form));
    case RouteId::kRegistrationComplete:
      return FromAnswer(accounts_.CompleteRegistration(form));
    case RouteId::kSignIn:
      return FromAnswer(accounts_.SignInWithPassword(form));
    case RouteId::kSignInCodeRequest: {
      // This request is a GET, so its fields come from the URL. They are split from the raw target
      // by the same ParseFields as the bodies, which keeps a '+' as it is.
      const std::size_t question = request.target.find('?');
      const std::vector<Field> query =
          question == std::string::npos ? std::vector<Field>{} : ParseFields(request.target.substr(question + 1));
      return FromAnswer(accounts_.RequestSignInCode(query));
    }
    case RouteId::kSignInWithCode:
      return FromAnswer(accounts_.SignInWithCode(form));
    case RouteId::kPasswordReset:
      return FromAnswer(accounts_.RequestPasswordReset(form));
    case RouteId::kPasswordResetConfirm:
      return FromAnswer(accounts_.ConfirmPasswordReset(form));
    case RouteId::kPasswordUpdate:
      return FromAnswer(accounts_.UpdatePassword(form));
    case RouteId::kSignOut:
      return FromAnswer(accounts_.SignOut(token));
    case RouteId::kDevices:
      return FromAnswer(accounts_.RegisterDevice(request.get_header_value("device-uuid"), form));
    case RouteId::kPlayerProgress:
      // userId is empty here when uploads need no sign-in, so it is passed on as an optional
      // instead of being dereferenced.
      return FromAnswer(accounts_.UploadProgress(userId, *playerId, request.body));
  }
  return FromAnswer(HttpError(error_code::kNotFound, "مسیر پیدا نشد"));
}

// Prints just method, path and status; the query, headers and body stay out of the output.
// printMutex_ keeps lines from mixing and means that printLine is called by one thread at a time.
void RestStandIn::Impl::Print(const LoggedRequest& entry) {
  const std::string line =
      "rest stand-in: " + Printable(entry.method) + " " + Printable(entry.path) + " -> " + std::to_string(entry.status);
  std::lock_guard print(printMutex_);
  if (options_.printLine) {
    options_.printLine(line);
  } else {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  }
}

// ---- public face ------------------------------------------------------------------------------------------------

RestStandIn::RestStandIn(RestStandInOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined here, where Impl is complete, because deleting it needs the full type. Its destructor
// stops the server.
RestStandIn::~RestStandIn() = default;

int RestStandIn::Start() { return impl_->Start(); }
void RestStandIn::Stop() { impl_->Stop(); }
// Read without a lock, since port_ is atomic. After a stop this is still the last port, so
// BaseUrl() stays usable for testing an unreachable server.
int RestStandIn::Port() const { return impl_->port_; }
bool RestStandIn::IsRunning() const { return impl_->running_; }

std::string RestStandIn::LastError() const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->lastError_;
}

std::string RestStandIn::BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(Port()); }

// Going down closes the listening socket, so clients fail to connect rather than receive an error
// answer. Coming back uses the same port and the same accounts, and gives false if that port
// cannot be bound again.
bool RestStandIn::SetDown(bool down) {
  if (down) {
    Stop();
    return true;
  }
  return Start() != 0;
}

// Request threads use the same accounts_, so the functions from here on lock stateMutex_ around
// each access.
int RestStandIn::AddParent(ParentSeed seed) {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.AddParent(std::move(seed));
}

int RestStandIn::AddParent(const std::string& prefix, const std::string& phoneNumber, const std::string& password,
                           int childGender) {
  ParentSeed seed;
  seed.prefix = prefix;
  seed.phoneNumber = phoneNumber;
  seed.password = password;
  seed.children.push_back({"", childGender, 0, Json::array()});
  // No lock is taken in this overload, because the one called here takes it and the mutex is not
  // recursive.
  return AddParent(std::move(seed));
}

int RestStandIn::AddChild(int userId, ChildSeed child) {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.AddChild(userId, std::move(child));
}
int RestStandIn::AddSampleUser() {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.AddSampleUser();
}

std::optional<int> RestStandIn::UserIdOf(const std::string& prefix, const std::string& phoneNumber) const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.UserIdOf(prefix, phoneNumber);
}

bool RestStandIn::PasswordIs(const std::string& prefix, const std::string& phoneNumber,
                             const std::string& password) const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.PasswordIs(prefix, phoneNumber, password);
}

std::optional<Json> RestStandIn::UserRecord(int userId) const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.UserRecord(userId);
}
std::optional<Json> RestStandIn::ChildCourses(int playerId) const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.ChildCourses(playerId);
}
std::string RestStandIn::IssueToken(int userId) {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.IssueToken(userId);
}
bool RestStandIn::IsTokenValid(const std::string& token) const {
  std::lock_guard state(impl_->stateMutex_);
  // The same lookup that Serve uses, so the result agrees with what a request carrying this token
  // would meet.
  return impl_->accounts_.UserOfToken(token).has_value();
}
std::optional<std::string> RestStandIn::PushTokenOf(const std::string& deviceUuid) const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.PushTokenOf(deviceUuid);
}

void RestStandIn::SetNextCode(std::string code) {
  std::lock_guard state(impl_->stateMutex_);
  impl_->accounts_.SetNextCode(std::move(code));
}
std::optional<std::string> RestStandIn::SentCode(const std::string& prefix, const std::string& phoneNumber) const {
  std::lock_guard state(impl_->stateMutex_);
  return impl_->accounts_.SentCode(prefix, phoneNumber);
}

void RestStandIn::SetConfigAnswer(Json answer) {
  std::lock_guard state(impl_->stateMutex_);
  impl_->configAnswer_ = std::move(answer);
}
void RestStandIn::ResetConfigAnswer() {
  std::lock_guard state(impl_->stateMutex_);
  impl_->configAnswer_.reset();
}

void RestStandIn::Inject(Failure failure, int count, std::string path, std::string method) {
  // Without this check a count of 0 would still replace one answer, because TakeFailure lowers the
  // count only after it has found a match.
  if (count <= 0) return;
  std::lock_guard state(impl_->stateMutex_);
  impl_->failures_.push_back({failure, count, std::move(path), std::move(method)});
}
void RestStandIn::ClearFailures() {
  std::lock_guard state(impl_->stateMutex_);
  // A delay that is already being held runs on, as its failure was taken from the queue
  // beforehand.
  impl_->failures_.clear();
}

std::vector<LoggedRequest> RestStandIn::Requests() const {
  std::lock_guard state(impl_->stateMutex_);
  // Returns a copy, oldest request first, so a test can look through it while the server keeps
  // adding entries.
  return {impl_->log_.begin(), impl_->log_.end()};
}
void RestStandIn::ClearRequests() {
  std::lock_guard state(impl_->stateMutex_);
  impl_->log_.clear();
}

}  // namespace standin
