// Remote packages: fetched over HTTP from a small server on 127.0.0.1 into the cache folder. Download size before
// and after, dependency download progress and status, instantiate that fetches first, failures that leave nothing
// half-written, a broken cached copy that is fetched again, and file names that never come from the key.
//
// The server is a few lines of sockets (the engine test programs do not link an HTTP server library): one thread
// per connection, canned answers by path, and paths whose answer waits until the test lets it go.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/content/content_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using engine::AsyncOperationStatus;
using engine::ContentReference;

constexpr double kFrame = 1.0 / 60.0;

// One acceptor thread hands each connection to a thread of its own running Handle. The test thread
// steers them through Serve, Hold and Release; answers_, held_, requests_ and stopping_ are shared
// between these threads and are touched only under mutex_.
class TinyHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  TinyHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; getsockname
    // below reads back which one it was.
    address.sin_port = 0;
    const int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 16) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket already listens and port_ is set.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  // The order matters. Setting stopping_ and notifying frees handlers stuck on a held path;
  // joining the acceptor first means connections_ can no longer grow while the loop joins its
  // threads; the listening socket is closed when no thread uses it.
  ~TinyHttpServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listen_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Replaces an earlier answer for the path. A request that is still held gets the new one,
  // because Handle looks the answer up after its wait.
  void Serve(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(answer);
  }
  // The answer for `path` waits until Release(path).
  void Hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.insert(path);
  }
  void Release(const std::string& path) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_.erase(path);
    }
    // Handlers for different paths wait on the same condition variable, so all are woken and each
    // checks its own path again.
    released_.notify_all();
  }
  // Handle counts a request before it waits, so a held request is already included. A path never
  // asked for gives 0.
  int Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }

 private:
  void AcceptLoop() {
    while (true) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
      }
      pollfd p{listen_, POLLIN, 0};
      // The 20 ms limit brings the loop back to the stopping_ check; a plain blocking accept would
      // leave the destructor waiting in join.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      connections_.emplace_back([this, client] { Handle(client); });
    }
  }
  void Handle(int client) {
    std::string head;
    char buffer[1024];
    // The request head may arrive in several pieces, so reading goes on until the blank line that
    // ends it. A request body is not read.
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    // Takes the text between the first two spaces. For "GET /level.json HTTP/1.1" start is 4 and
    // the next space is at 15, which gives the 11 characters "/level.json". If the client closed
    // without sending, find returns npos, start wraps to 0 and the path is empty.
    const std::size_t start = head.find(' ') + 1;
    const std::string path = head.substr(start, head.find(' ', start) - start);
    // Stands for any path that has not been given to Serve; the "gone" package relies on this.
    Answer answer{404, "not here"};
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ++requests_[path];
      // The wait gives up the mutex, so other connections and the test's own calls go on while
      // this answer is held.
      released_.wait(lock, [&] { return stopping_ || held_.count(path) == 0; });
      if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                              std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
    std::size_t sent = 0;
    // send may accept just a part of the reply, hence the loop. MSG_NOSIGNAL turns a client that
    // has gone away into an error return; otherwise SIGPIPE would end the whole test program.
    while (sent < reply.size()) {
      const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(client);
  }

  int listen_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // joined at the end (only the acceptor adds to it)
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Answer> answers_;
  std::set<std::string> held_;
  std::map<std::string, int> requests_;
};

// A package is {"name": root name}; anything else does not parse.
class NamedPackage final : public engine::ContentPackage {
 public:
  explicit NamedPackage(std::string name) : name_(std::move(name)) {}
  // Dependencies in these tests come from the catalogue alone.
  std::vector<std::string> DependencyKeys() const override { return {}; }
  std::vector<engine::AssetRef<engine::Asset>> Assets() const override { return {}; }
  engine::GameObject* Instantiate(const engine::PackagePlacement& placement, std::string*) const override {
    engine::GameObject* root = engine::GameObject::Create(name_);
    root->transform().SetPositionAndRotation(placement.position, placement.rotation);
    return root;
  }

 private:
  std::string name_;
};

class NamedBackend final : public engine::PackageBackend {
 public:
  std::shared_ptr<const engine::ContentPackage> Parse(std::string_view text, const std::string&,
                                                      const engine::PackageAssetLookup&, std::string* error) override {
    // The last argument turns exceptions off: text that is not JSON, such as the HTML page served
    // as broken.json, comes back as a discarded value and is reported through the error string.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("name")) {
      *error = "not a package";
      return nullptr;
    }
    return std::make_shared<NamedPackage>(json["name"].get<std::string>());
  }
};

class ContentRemoteTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so server_ is already listening and Url can put
  // its real port into the catalogue.
  ContentRemoteTest() {
    char pattern[] = "/tmp/content-remote-test-XXXXXX";
    root_ = mkdtemp(pattern);
    engine::Application::SetPersistentDataPath((root_ / "data").string());
    std::filesystem::create_directories(root_ / "content");
    std::ofstream(root_ / "content" / "local.json") << R"({"name": "Local"})";
    server_.Serve("/shared.json", {200, R"({"name": "Shared"})"});
    server_.Serve("/level.json", {200, R"({"name": "Level"})"});
    // The status is 200, so the fetch itself succeeds and the failure comes later, from the parse.
    server_.Serve("/broken.json", {200, R"(<html>not a package</html>)"});
    // The body would parse as a package, so the status alone has to make this fetch fail.
    server_.Serve("/moved.json", {302, R"({"name": "Moved"})"});
    server_.Serve("/odd.json", {200, R"({"name": "Odd"})"});
    // The sizes are declared figures and do not match the few bytes really served. The tests
    // expect download sizes and progress to follow them: "level" needs 300 for "shared" and 100
    // for itself. "gone" has an entry here but no answer on the server.
    nlohmann::json catalogue = {
        {"packages",
         {{{"key", "local"}, {"location", "local.json"}, {"size", 7}},
          {{"key", "shared"}, {"location", server_.Url("/shared.json")}, {"size", 300}},
          {{"key", "level"}, {"location", server_.Url("/level.json")}, {"size", 100},
           {"dependencies", {"shared", "local"}}},
          {{"key", "gone"}, {"location", server_.Url("/gone.json")}, {"size", 40}, {"dependencies", {"shared"}}},
          {{"key", "broken"}, {"location", server_.Url("/broken.json")}, {"size", 10}},
          {{"key", "moved"}, {"location", server_.Url("/moved.json")}, {"size", 10}},
          {{"key", "../../etc/pass:wd*?"}, {"location", server_.Url("/odd.json")}, {"size", 5}}}}};
    std::ofstream(root_ / "content" / "catalogue.json") << catalogue.dump();
    engine::ContentSettings settings;
    settings.catalogueFile = root_ / "content" / "catalogue.json";
    // The test server speaks HTTP without TLS.
    settings.httpOptions.allowPlainHttp = true;
    // Well above the 4 seconds or so that StepUntil sleeps in total (2000 times 2 ms), so a held
    // answer should not time out first.
    settings.fetchTimeoutSeconds = 30;
    content().Configure(settings);
    content().SetPackageBackend(std::make_unique<NamedBackend>());
  }
  ~ContentRemoteTest() override {
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  engine::ContentSystem& content() { return world_.GetService<engine::ContentSystem>(); }
  // Steps frames (giving the server time to answer) until `done` holds; false if it never does.
  template <class Done>
  bool StepUntil(Done done, int maxFrames = 2000) {
    // Frame time is simulated but the server answers in real time, so each step is followed by a
    // short real sleep. An operation that is already done returns without a step, and the check
    // after the loop covers the last step.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world_.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Steps the shared world while it waits, so other operations in flight move on as well.
  std::int64_t DownloadSize(const std::string& key) {
    auto op = content().GetDownloadSizeAsync(key);
    EXPECT_TRUE(StepUntil([&] { return op->isDone(); }));
    return op->Result();
  }
  std::filesystem::path CacheFolder() const { return root_ / "data" / "content-cache"; }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error_code a folder that does not exist yet gives an empty list and no exception.
    for (const auto& item : std::filesystem::directory_iterator(CacheFolder(), ec)) {
      names.push_back(item.path().filename().string());
    }
    // Directory order is unspecified; sorting lets a test compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::LogCapture log_;
  // Members are destroyed in reverse order: world_ goes first, while the server still runs and
  // log_ still captures.
  TinyHttpServer server_;
  std::filesystem::path root_;
  engine::World world_;
};

TEST_F(ContentRemoteTest, DownloadFetchesTheMissingPackagesWithProgressAndThenNothingIsLeftToFetch) {
  EXPECT_EQ(DownloadSize("level"), 400) << "both remote packages; the local one counts 0";
  EXPECT_EQ(DownloadSize("local"), 0);

  // Holding the second file freezes the download halfway, so the partial progress can be checked
  // without a race.
  server_.Hold("/level.json");
  auto download = content().DownloadDependenciesAsync("level");
  EXPECT_FALSE(download->isDone());
  EXPECT_FLOAT_EQ(download->PercentComplete(), 0.0f);
  // With level.json held, progress can leave zero only through the arrival of shared.json.
  ASSERT_TRUE(StepUntil([&] { return download->PercentComplete() > 0.0f; }));
  EXPECT_FLOAT_EQ(download->PercentComplete(), 0.75f) << "shared (300 of 400 bytes) has arrived";
  EXPECT_FALSE(download->isDone());
  // The 300 bytes of "shared" are no longer counted, although the download as a whole is still
  // running.
  EXPECT_EQ(DownloadSize("level"), 100);

  server_.Release("/level.json");
  ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
  EXPECT_EQ(download->Status(), AsyncOperationStatus::Succeeded) << download->error();
  EXPECT_TRUE(download->Result());
  EXPECT_EQ(DownloadSize("level"), 0);
  // One file each for "shared" and "level"; the local package is not copied into the cache.
  EXPECT_EQ(CacheFiles().size(), 2u);

  // Everything is on the device now: instantiating fetches nothing more.
  auto op = content().InstantiateAsync(ContentReference("level"));
  ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
  ASSERT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->error();
  // Still the one request made by the download, so the instance was built from the cached files.
  EXPECT_EQ(server_.Requests("/level.json"), 1);
  EXPECT_EQ(server_.Requests("/shared.json"), 1);
}

TEST_F(ContentRemoteTest, InstantiateFetchesFirstAndRequestsForTheSamePackageShareOneFetch) {
  // The three requests overlap before any step. "shared" is wanted as a dependency by the first
  // two and directly by the third, yet the server must see one request for it.
  auto first = content().InstantiateAsync(ContentReference("level"), {1, 0, 0});
  auto second = content().InstantiateAsync(ContentReference("level"));
  auto third = content().DownloadDependenciesAsync("shared");
  ASSERT_TRUE(StepUntil([&] { return first->isDone() && second->isDone() && third->isDone(); }));
  ASSERT_EQ(first->Status(), AsyncOperationStatus::Succeeded) << first->error();
  EXPECT_EQ(second->Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(third->Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(first->Result()->name(), "Level");
  EXPECT_EQ(server_.Requests("/shared.json"), 1);
  EXPECT_EQ(server_.Requests("/level.json"), 1);
  EXPECT_EQ(content().FetchesInFlight(), 0u);
}

// name becomes the suffix of the test's name, so it must be letters and digits; key is the package
// to download and reason a piece of text its error must contain.
struct RemoteFailure {
  std::string name;
  std::string key;
  std::string reason;
};

class ContentRemoteFailureTest : public ContentRemoteTest, public ::testing::WithParamInterface<RemoteFailure> {};

TEST_P(ContentRemoteFailureTest, AFailedFetchFailsTheDownloadAndLeavesNoPartialFile) {
  const RemoteFailure& c = GetParam();
  auto download = content().DownloadDependenciesAsync(c.key);
  ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
  EXPECT_EQ(download->Status(), AsyncOperationStatus::Failed);
  EXPECT_FALSE(download->Result());
  EXPECT_NE(download->error().find(c.reason), std::string::npos) << download->error();
  // The folder need not be empty: "gone" depends on "shared", which the server does deliver and
  // which may stay in the cache. So the names are checked one by one.
  for (const std::string& name : CacheFiles()) {
    EXPECT_FALSE(name.starts_with(".tmp-")) << name;
    EXPECT_EQ(name.find("gone"), std::string::npos) << "the missing package was not stored: " << name;
  }
  // Url("/") is the part that all addresses of this server begin with, so one search covers every
  // package.
  EXPECT_FALSE(log_.Contains(server_.Url("/"))) << "package addresses are never logged";
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentRemoteFailureTest,
                         ::testing::Values(RemoteFailure{"NotFound", "gone", "HTTP 404"},
                                           RemoteFailure{"RedirectIsNotAPackage", "moved", "HTTP 302"}),
                         [](const auto& param) { return param.param.name; });

TEST_F(ContentRemoteTest, AFetchThatCannotConnectFailsAndTheSameKeyCanBeTriedAgain) {
  engine::World other;
  auto& system = other.GetService<engine::ContentSystem>();
  const std::filesystem::path catalogue = root_ / "content" / "refused.json";
  // A port that was just free: nothing listens there.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port makes bind choose a free one. The socket never listens, so connections are
  // refused, and it stays open through both attempts so that no other program is given the port.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);
  nlohmann::json json = {
      {"packages", {{{"key", "far"}, {"location", "http://127.0.0.1:" + std::to_string(port) + "/far.json"}, {"size", 9}}}}};
  std::ofstream(catalogue) << json.dump();
  engine::ContentSettings settings;
  settings.catalogueFile = catalogue;
  settings.httpOptions.allowPlainHttp = true;
  system.Configure(settings);
  // The second round shows that a failed fetch does not block its key: the new request has to
  // finish as well, with its own error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    auto op = system.InstantiateAsync(ContentReference("far"));
    // StepUntil steps the fixture's world, so this second world needs its own loop.
    for (int i = 0; i < 2000 && !op->isDone(); ++i) {
      other.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(op->error().find("cannot fetch package 'far'"), std::string::npos) << op->error();
  }
  ::close(probe);
  // The second world was created later, so the fixture's world is made current again before the
  // test ends.
  world_.MakeCurrent();
}

TEST_F(ContentRemoteTest, ABrokenCachedCopyIsDroppedSoTheNextRequestFetchesAgain) {
  auto op = content().InstantiateAsync(ContentReference("broken"));
  ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(op->error().find("does not load"), std::string::npos) << op->error();
  // The full catalogue size again: the copy that did not parse no longer counts as downloaded.
  EXPECT_EQ(DownloadSize("broken"), 10) << "not counted as on the device";
  EXPECT_TRUE(CacheFiles().empty());

  // The address is unchanged, so only a dropped cache file lets the mended body be seen.
  server_.Serve("/broken.json", {200, R"({"name": "Mended"})"});
  auto again = content().InstantiateAsync(ContentReference("broken"));
  ASSERT_TRUE(StepUntil([&] { return again->isDone(); }));
  ASSERT_EQ(again->Status(), AsyncOperationStatus::Succeeded) << again->error();
  EXPECT_EQ(again->Result()->name(), "Mended");
  // One request for each instantiation; asking for the download size in between made none.
  EXPECT_EQ(server_.Requests("/broken.json"), 2);
}

TEST_F(ContentRemoteTest, CacheFileNamesAreMadeFromTheKeyNeverTakenFromIt) {
  // The key holds parent folder steps, slashes and characters that some file systems refuse, so
  // using it directly as a file name would fail the checks below or put the file outside the cache
  // folder.
  auto download = content().DownloadDependenciesAsync("../../etc/pass:wd*?");
  ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
  ASSERT_EQ(download->Status(), AsyncOperationStatus::Succeeded) << download->error();
  const std::vector<std::string> files = CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].find('/'), std::string::npos);
  EXPECT_EQ(files[0].find(".."), std::string::npos);
  EXPECT_EQ(files[0].find_first_of(":*?"), std::string::npos);
  EXPECT_TRUE(files[0].ends_with(".json"));
  EXPECT_TRUE(std::filesystem::is_regular_file(CacheFolder() / files[0]));

  // Same key and size, other location. Only the name is computed and nothing is fetched, so the
  // server needs no answer for this path.
  engine::CatalogueEntry moved;
  moved.key = "../../etc/pass:wd*?";
  moved.location = server_.Url("/odd-v2.json");
  moved.size = 5;
  EXPECT_NE(engine::ContentCache::FileNameFor(moved), files[0]) << "a new location is a new file";
}

TEST_F(ContentRemoteTest, LeftoverTemporaryFilesAreClearedAtStartUp) {
  std::filesystem::create_directories(CacheFolder());
  std::ofstream(CacheFolder() / ".tmp-shared-abc123") << "half a package";
  std::ofstream(CacheFolder() / "keep.json") << "{}";
  // The fixture configured the system before these files existed, so the clearing seen here
  // happens after Configure. keep.json is in no catalogue and still stays; the temporary file
  // goes.
  auto init = content().InitializeAsync();
  ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"keep.json"}));
}

TEST_F(ContentRemoteTest, EndingTheWorldWithAFetchInFlightDropsItQuietly) {
  // Keeps the fetch unanswered for as long as the inner world exists.
  server_.Hold("/shared.json");
  {
    engine::World other;
    auto& system = other.GetService<engine::ContentSystem>();
    engine::ContentSettings settings;
    settings.catalogueFile = root_ / "content" / "catalogue.json";
    settings.httpOptions.allowPlainHttp = true;
    system.Configure(settings);
    auto op = system.InstantiateAsync(ContentReference("shared"));
    bool called = false;
    op->Completed += [&](auto&) { called = true; };
    // A few frames are enough to start the fetch, which the count below confirms; with the answer
    // held it cannot finish.
    for (int i = 0; i < 5; ++i) other.Step(kFrame);
    EXPECT_EQ(system.FetchesInFlight(), 1u);
    EXPECT_FALSE(called);
  }
  // Let go after the inner world has ended, so the handler answers a fetch whose content system no
  // longer exists.
  server_.Release("/shared.json");
  world_.MakeCurrent();
}

}  // namespace
