#pragma once
// HTTP over libcurl's multi interface, driven from the frame loop on the main thread. No threads of ours.
//
// Send() only queues the request; the transfers advance, and the callbacks run, inside Pump(), which the frame
// loop calls once per frame. Every request sent ends in exactly one callback, unless it is aborted first (then in
// none). Completions that become ready in one Pump() are delivered in the order the transfers finished; a request
// that could not be started at all (malformed URL, scheme not allowed, bad header) is delivered at the next Pump()
// as a transport error, never from inside Send().
//
// Rules that hold for every request: TLS peer and host name are verified; redirects are never followed (a 3xx
// answer is reported as it is); only https is allowed, and plain http as well when Options::allowPlainHttp is set;
// no proxy is used for loopback addresses. Nothing about a request (URL, headers, body) is ever logged.
//
// Inside a callback a caller may Send() new requests (their completions come at a later Pump()), Abort() any
// request (an aborted request whose completion is ready but not yet delivered is dropped), and even destroy the
// client (Pump() then returns at once and the rest of the ready completions are dropped with it). A nested Pump()
// from a callback does nothing. An exception thrown by a callback leaves Pump(); the completions not yet delivered
// stay queued for the next Pump().
//
// Not thread-safe: every call, the destructor included, belongs on the thread that pumps.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/http_types.h"

namespace platform {

// Names one request of one client. Never 0, never reused by that client.
using RequestId = std::uint64_t;

class HttpClient {
 public:
  struct Options {
    // Allow "http://" URLs as well as "https://". Off for the app's servers; loopback tests and services that
    // only speak plain HTTP turn it on.
    bool allowPlainHttp = false;
    // Allow "http://" only to this machine (host 127.0.0.1, localhost or [::1]); https everywhere else. The app
    // turns it on with the settings' allowLoopbackHttp, for runs against the loopback stand-in.
    bool allowLoopbackPlainHttp = false;
    // Sent as "User-Agent" unless a request names its own; empty: no such header.
    std::string userAgent;
    // A PEM file of the certificate authorities to trust instead of the system's; empty: the system's.
    std::string caInfo;
    // An answer whose body grows past this many bytes is cut off and reported as a transport error.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    // Connections open at once to one host, as a browser does; further requests wait their turn (their
    // time-out runs while they wait). 0: no limit.
    int maxConnectionsPerHost = 6;
  };

  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  explicit HttpClient(Options options);
  // Aborts every request; no callback runs.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues `request`; `onDone` runs from a later Pump() with the outcome. An empty `onDone` is allowed (the
  // request is still made). Returns the id to abort it with.
  RequestId Send(HttpRequest request, Callback onDone);
  // Cancels `id`: it stops at once and its callback never runs, also when its completion is already waiting
  // to be delivered. An unknown or finished id is ignored.
  void Abort(RequestId id);
  // Advances every transfer without blocking and delivers the completions that are ready.
  void Pump();
  // Requests sent and neither delivered nor aborted yet.
  std::size_t InFlight() const;

 private:
  struct Transfer;
  struct Completion {
    RequestId id;
    std::uint64_t sequence;
    HttpResponse response;
    Callback onDone;
  };

  void CollectFinishedTransfers();
  void Complete(RequestId id, HttpResponse response, Callback onDone);

  Options options_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  RequestId nextId_ = 1;
  std::uint64_t nextSequence_ = 0;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  std::deque<Completion> ready_;
  bool pumping_ = false;
  // Cleared by the destructor, so a Pump() whose callback destroyed the client knows to stop.
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
