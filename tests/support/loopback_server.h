#pragma once
// Servers on 127.0.0.1 for the platform tests, each on a port the system picks.
//
// LoopbackServer: a cpp-httplib server (plain or TLS) running in a background thread. Register routes on
// Routes() before Start(); the handlers run on the server's threads, so whatever they share with the test must
// be locked or atomic. Destroying the server stops it and waits for its handlers.
//
// RawRequestRecorder: a minimal server that keeps every request head byte for byte (cpp-httplib sorts headers,
// this keeps their order) and answers each with "200 ok".
//
// ClosedPort: a port that is bound but not listening, so a connection to it is refused at once.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace loopback {

class LoopbackServer {
 public:
  enum class Tls {
    kNone,
    // A certificate for 127.0.0.1 and localhost, trusted by nobody unless CertificateFile() is given as CA.
    kLoopbackCertificate,
    // A certificate for the name "other.invalid", so trusting it still fails the host name check.
    kOtherNameCertificate,
  };

  explicit LoopbackServer(Tls tls = Tls::kNone);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Routes() { return *server_; }
  void Start();

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT" + path (https for a TLS server).
  std::string Url(std::string_view path) const;
  // The PEM file of the certificate the server presents (TLS servers only; empty otherwise).
  const std::string& CertificateFile() const { return certificateFile_; }

  // For handlers that must not answer for a while: returns after `limit` or as soon as the server is being
  // destroyed, whichever comes first, so a hanging handler never holds up the end of a test.
  void WaitUntilStopping(std::chrono::milliseconds limit);

 private:
  std::string scheme_ = "http";
  std::string certificateDir_;
  std::string certificateFile_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
};

class RawRequestRecorder {
 public:
  RawRequestRecorder();
  ~RawRequestRecorder();
  RawRequestRecorder(const RawRequestRecorder&) = delete;
  RawRequestRecorder& operator=(const RawRequestRecorder&) = delete;

  std::string Url(std::string_view path) const;
  // The request heads received so far (request line and header lines, up to the blank line), oldest first.
  std::vector<std::string> Heads() const;

 private:
  void Serve();

  int listenSocket_ = -1;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> heads_;
  std::thread thread_;
};

class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  std::string Url(std::string_view path) const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace loopback
