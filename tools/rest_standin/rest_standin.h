#pragma once
// RestStandIn: the app's REST server on 127.0.0.1, for tests (in-process) and the demo run (the program
// kidlearn-rest-standin). Routes, fields and answers are listed in docs/rest-stand-in.md.
//
// Life cycle: Start() binds 127.0.0.1 (the port of the options, 0 = any free one; after a Stop() the port bound
// before), starts serving on background threads and returns only once the socket accepts connections; it gives the
// port, or 0 when it cannot listen (LastError() says why). Stop() stops listening and waits for the request
// threads; a held-back answer (Failure::Delay) is cut short. State (accounts, codes, tokens, log, queued failures)
// survives Stop()/Start(), so SetDown(true/false) is the "server down" switch. The destructor stops.
//
// Every request is checked in this order: an injected failure (failure.h); the route (unknown path: 404, known
// path with another method: 405); the six headers "device-uuid", "secret-key", "access-key", "Authorization",
// "store-name", "Accept" present and the two keys equal to the configured ones (else 401); on the routes of a
// signed-in user a valid "Bearer <token>" (else 401). Then the route runs. Every answer is JSON in the envelope
// {"success", "message", "error_code", "data"}, unless a failure injects another body.
//
// Printing: one line per request, "rest stand-in: METHOD PATH -> STATUS", to `printLine` (stdout when unset).
// The query, the body and header values are never printed; the request log keeps them with passwords, codes and
// tokens replaced by "***".
//
// Thread safety: every public member may be called from any thread while the server runs; handlers run on the
// server's threads. `printLine` is called on those threads, one call at a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "tools/rest_standin/accounts.h"
#include "tools/rest_standin/failure.h"
#include "tools/rest_standin/request_log.h"

namespace standin {

struct RestStandInOptions {
  int port = 0;                 // 0: any free port
  std::string secretKey;        // the expected "secret-key" value; Start() refuses an empty one
  std::string accessKey;        // the expected "access-key" value; Start() refuses an empty one
  bool seedSampleUser = false;  // add the sample user (accounts.h) at construction
  std::string fixedCode;        // every one-time code is this text (demo runs); empty: random 5 digits
  // The app's progress upload sends none of the common headers. true: the route still wants them and a token of
  // the child's parent; false: it accepts uploads without headers or token (for a client that sends none).
  bool progressNeedsSignIn = true;
  std::function<void(const std::string&)> printLine;  // the printed lines; stdout when empty
  std::size_t requestLogLimit = 1000;                 // older log entries are dropped beyond this
};

class RestStandIn {
 public:
  explicit RestStandIn(RestStandInOptions options);
  ~RestStandIn();
  RestStandIn(const RestStandIn&) = delete;
  RestStandIn& operator=(const RestStandIn&) = delete;

  int Start();
  void Stop();
  int Port() const;  // the bound port; 0 before the first successful Start()
  bool IsRunning() const;
  std::string LastError() const;
  // "http://127.0.0.1:PORT" — the base URL for a client.
  std::string BaseUrl() const;
  // true: Stop() (connections are refused); false: Start() again on the same port. Gives false when it cannot listen.
  bool SetDown(bool down);

  // ---- accounts -------------------------------------------------------------------------------------------------
  int AddParent(ParentSeed seed);  // user id, 0 when the number has an account
  int AddParent(const std::string& prefix, const std::string& phoneNumber, const std::string& password,
                int childGender = 1);         // with one child of that gender and no progress
  int AddChild(int userId, ChildSeed child);  // player id, 0 for an unknown user
  int AddSampleUser();                        // user id of the sample user (0 when present already)
  std::optional<int> UserIdOf(const std::string& prefix, const std::string& phoneNumber) const;
  bool PasswordIs(const std::string& prefix, const std::string& phoneNumber, const std::string& password) const;
  std::optional<platform::Json> UserRecord(int userId) const;  // as the user check sends it
  std::optional<platform::Json> ChildCourses(int playerId) const;
  // A signed-in state without the flow: a valid token for `userId`.
  std::string IssueToken(int userId);
  bool IsTokenValid(const std::string& token) const;
  std::optional<std::string> PushTokenOf(const std::string& deviceUuid) const;

  // ---- one-time codes -------------------------------------------------------------------------------------------
  void SetNextCode(std::string code);  // queued: one call serves the next code sent
  // The last code sent to a number (the parent's text messages); nothing when none was sent.
  std::optional<std::string> SentCode(const std::string& prefix, const std::string& phoneNumber) const;

  // ---- configuration answer -------------------------------------------------------------------------------------
  // The whole answer of the configuration route (any JSON value; a non-object is sent as it is). Until set, or
  // after ResetConfigAnswer(), DefaultConfigAnswer(now) of answers.h.
  void SetConfigAnswer(platform::Json answer);
  void ResetConfigAnswer();

  // ---- failures -------------------------------------------------------------------------------------------------
  // The next `count` requests to `path` (empty: any path) with `method` (empty: any) get `failure`. Queued
  // injections are tried in the order given; each request uses at most one.
  void Inject(Failure failure, int count = 1, std::string path = {}, std::string method = {});
  void ClearFailures();

  // ---- request log ----------------------------------------------------------------------------------------------
  std::vector<LoggedRequest> Requests() const;  // oldest first, secrets masked
  void ClearRequests();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
