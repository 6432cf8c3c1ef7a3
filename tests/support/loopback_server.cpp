#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace loopback {

namespace {

// A throw-away key and two self-signed certificates made for these tests only (valid 2000 to 2099). They
// protect nothing: the servers that use them listen on 127.0.0.1 for the length of one test.
constexpr const char* kTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgH0GwmEeXh0vF/DBS
c9madUpLlpK3qRJzvOEiqKbKJyOhRANCAARSBlG8reqY/yiViwbZx9+mrcCmmqO3
qimMuZbFIbigp4cJ7lCW6lZZvTEK3mg7p1IX5YGkJ4gQcJ7ISD3y/TW6
-----END PRIVATE KEY-----
)";

// Subject 127.0.0.1, alternative names IP 127.0.0.1 and DNS localhost.
constexpr const char* kLoopbackCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBZzCCAQ2gAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABFIGUbyt6pj/KJWL
BtnH36atwKaao7eqKYy5lsUhuKCnhwnuUJbqVlm9MQreaDunUhflgaQniBBwnshI
PfL9NbqjTjBMMA8GA1UdEwEB/wQFMAMBAf8wGgYDVR0RBBMwEYcEfwAAAYIJbG9j
YWxob3N0MB0GA1UdDgQWBBQJYFSacvhkc4L3c5YgAqrsuD752TAKBggqhkjOPQQD
AgNIADBFAiEAhXlvJvnft5AoPTFicso7ULuA63McPUQS7xAqIwFXswACIBs96Uwf
gS2/Ra46VBAmuxd/3EYHpP/RlgTOIkvKBeyy
-----END CERTIFICATE-----
)";

// Subject and only alternative name: other.invalid.
constexpr const char* kOtherNameCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBbTCCAROgAwIBAgIBAjAKBggqhkjOPQQDAjAYMRYwFAYDVQQDDA1vdGhlci5p
bnZhbGlkMCAXDTAwMDEwMTAwMDAwMFoYDzIwOTkxMjMxMDAwMDAwWjAYMRYwFAYD
VQQDDA1vdGhlci5pbnZhbGlkMFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEUgZR
vK3qmP8olYsG2cffpq3Appqjt6opjLmWxSG4oKeHCe5QlupWWb0xCt5oO6dSF+WB
pCeIEHCeyEg98v01uqNMMEowDwYDVR0TAQH/BAUwAwEB/zAYBgNVHREEETAPgg1v
dGhlci5pbnZhbGlkMB0GA1UdDgQWBBQJYFSacvhkc4L3c5YgAqrsuD752TAKBggq
hkjOPQQDAgNIADBFAiByozCqIeFTZcNkTpLFlC0pnzLtozDPC9PH770fZHWk1wIh
AKjnqsCugwHBUw9kSnLowHO+l75fhihvsGFzeJNiifnG
-----END CERTIFICATE-----
)";

void WriteFile(const std::string& path, const char* text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A TCP socket bound to 127.0.0.1 on a port the system picks; returns the port.
int BindLoopbackSocket(int& socketOut) {
  socketOut = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socketOut < 0) throw std::runtime_error("socket() failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(socketOut, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    throw std::runtime_error("bind() failed");
  }
  socklen_t length = sizeof(address);
  if (::getsockname(socketOut, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("getsockname() failed");
  }
  return ntohs(address.sin_port);
}

std::string LoopbackUrl(std::string_view scheme, int port, std::string_view path) {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace

LoopbackServer::LoopbackServer(Tls tls) {
  if (tls == Tls::kNone) {
    server_ = std::make_unique<httplib::Server>();
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "loopback-tls-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp() failed");
    certificateDir_ = pattern;
    certificateFile_ = certificateDir_ + "/certificate.pem";
    const std::string keyFile = certificateDir_ + "/key.pem";
    WriteFile(certificateFile_, tls == Tls::kLoopbackCertificate ? kLoopbackCertificate : kOtherNameCertificate);
    WriteFile(keyFile, kTestKey);
    auto secure = std::make_unique<httplib::SSLServer>(certificateFile_.c_str(), keyFile.c_str());
    if (!secure->is_valid()) throw std::runtime_error("TLS server could not load its certificate");
    server_ = std::move(secure);
    scheme_ = "https";
  }
  // Enough workers that many requests in flight, and handlers that wait, never queue behind one another.
  server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
  server_->set_keep_alive_timeout(1);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ < 0) throw std::runtime_error("loopback server could not bind");
}

void LoopbackServer::Start() {
  // The socket already listens, so a client may connect before the accept loop runs.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that is running: wait for it, or a quick test would leave it listening.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  if (!certificateDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(certificateDir_, ignored);
  }
}

std::string LoopbackServer::Url(std::string_view path) const { return LoopbackUrl(scheme_, port_, path); }

void LoopbackServer::WaitUntilStopping(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(stopMutex_);
  stopSignal_.wait_for(lock, limit, [this] { return stopping_; });
}

RawRequestRecorder::RawRequestRecorder() {
  port_ = BindLoopbackSocket(listenSocket_);
  if (::listen(listenSocket_, 16) != 0) throw std::runtime_error("listen() failed");
  thread_ = std::thread([this] { Serve(); });
}

RawRequestRecorder::~RawRequestRecorder() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listenSocket_);
}

std::string RawRequestRecorder::Url(std::string_view path) const { return LoopbackUrl("http", port_, path); }

std::vector<std::string> RawRequestRecorder::Heads() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return heads_;
}

void RawRequestRecorder::Serve() {
  while (!stopping_) {
    pollfd waiting{listenSocket_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept(listenSocket_, nullptr, nullptr);
    if (connection < 0) continue;
    std::string received;
    std::size_t headEnd = std::string::npos;
    std::size_t bodyLength = 0;
    char buffer[4096];
    while (!stopping_) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
      if (count <= 0) break;
      received.append(buffer, static_cast<std::size_t>(count));
      if (headEnd == std::string::npos) {
        headEnd = received.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        // Header names are matched without regard to case; this server only needs Content-Length.
        std::string lower = received.substr(0, headEnd);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t field = lower.find("\r\ncontent-length:");
        if (field != std::string::npos) bodyLength = std::strtoul(lower.c_str() + field + 17, nullptr, 10);
      }
      if (received.size() >= headEnd + 4 + bodyLength) break;
    }
    if (headEnd != std::string::npos) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        heads_.push_back(received.substr(0, headEnd));
      }
      constexpr std::string_view kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      ::send(connection, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
    }
    ::close(connection);
  }
}

ClosedPort::ClosedPort() { port_ = BindLoopbackSocket(socket_); }

ClosedPort::~ClosedPort() { ::close(socket_); }

std::string ClosedPort::Url(std::string_view path) const { return LoopbackUrl("http", port_, path); }

}  // namespace loopback
