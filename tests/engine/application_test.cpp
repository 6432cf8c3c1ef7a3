/*
 * Checks which addresses Application::OpenURL accepts, what Reset restores, where the data folder
 * is placed and how Screen and SystemInfo treat bad values. The address cases run through one
 * parameterised test that compares four things: the return value, the recorded list, the launcher
 * calls and the captured log. The engine classes are reached through static calls, so a value set
 * by one test would still be there in the next; the shared fixture resets them after each test.
 * The data folder test works in a fresh directory under /tmp, with the environment replaced for
 * the length of a scope.
 */
#include "engine/application.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/screen.h"
#include "engine/system_info.h"

namespace {

using engine::Application;
using engine::LogCapture;

class ApplicationTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test body early, so a failing test does not pass its
  // settings on to the next one.
  void TearDown() override {
    Application::Reset();
    engine::Screen::Reset();
    engine::SystemInfo::Reset();
  }
};

struct UrlCase {
  const char* name;
  // A std::string rather than a C string, because one case holds a NUL character and must keep its
  // full length.
  std::string url;
  bool accepted;
};

class OpenUrlTest : public ApplicationTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrlTest, OpensOnlyAbsoluteWebAddresses) {
  const UrlCase& c = GetParam();
  std::vector<std::string> launched;
  // The launcher stands in for a real browser start. It holds a reference to the local vector, so
  // it must not be called once this test body has returned.
  Application::SetUrlLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  LogCapture capture;

  EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{c.url});
    EXPECT_EQ(launched, std::vector<std::string>{c.url});
    EXPECT_TRUE(capture.Entries().empty()) << capture.Joined();
  } else {
    // A refused address must leave no trace except the log: it is neither recorded nor handed to
    // the launcher.
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(capture.Entries().size(), 1u) << capture.Joined();
    EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Warning);
    // The explicit length 3 puts the NUL itself into the set of characters searched for; without
    // it the set would end after the tab.
    EXPECT_EQ(capture.Entries()[0].message.find_first_of(std::string("\n\t\0", 3)), std::string::npos)
        << "a refused address must not forge log lines";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(
        UrlCase{"Http", "http://example.com", true},
        UrlCase{"HttpsWithPathQueryFragment", "https://example.com/a/b?x=1&y=%20#top", true},
        UrlCase{"UpperCaseScheme", "HTTPS://EXAMPLE.COM/", true},
        UrlCase{"MixedCaseScheme", "hTtP://example.com", true},
        UrlCase{"PortAndUser", "https://user@example.com:8443/x", true},
        UrlCase{"Ipv6Host", "http://[::1]:8080/", true},
        UrlCase{"Javascript", "javascript:alert(1)", false},
        UrlCase{"JavascriptLookingLikeWeb", "javascript://example.com/%0Aalert(1)", false},
        UrlCase{"File", "file:///etc/passwd", false},
        UrlCase{"Ftp", "ftp://example.com", false},
        UrlCase{"Empty", "", false},
        UrlCase{"Relative", "/privacy.html", false},
        UrlCase{"NoScheme", "example.com", false},
        UrlCase{"OneSlash", "http:/example.com", false},
        UrlCase{"NoHost", "http://", false},
        UrlCase{"EmptyHostWithPath", "https:///etc/passwd", false},
        UrlCase{"OnlyUserAndPort", "https://user@:80/", false},
        UrlCase{"SchemeInsideText", "see http://example.com", false},
        UrlCase{"OptionLooking", "--help https://example.com", false},
        UrlCase{"Space", "https://example.com/a b", false},
        UrlCase{"Newline", "https://example.com/\nrm -rf", false},
        UrlCase{"Tab", "https://example.com/\t", false},
        UrlCase{"Delete", "https://example.com/\x7f", false},
        UrlCase{"NulInside", std::string("https://example.com/\0x", 21), false},
        UrlCase{"NonAscii", "https://example.com/\xD8\xB3", false},
        UrlCase{"TooLong", "https://example.com/" + std::string(9000, 'a'), false}),
    [](const ::testing::TestParamInfo<UrlCase>& p) { return std::string(p.param.name); });

TEST_F(ApplicationTest, LauncherFailureIsLoggedButTheAddressIsStillRecorded) {
  Application::SetUrlLauncher([](const std::string&) { return false; });
  LogCapture capture;
  // The result says whether the address was accepted, not whether the launcher managed to start
  // anything, so it stays true here.
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(Application::openedUrls().size(), 1u);
  EXPECT_EQ(capture.Count("could not be started"), 1) << capture.Joined();
}

TEST_F(ApplicationTest, QuitVersionAndResetRestoreDefaults) {
  EXPECT_EQ(Application::version(), "0.1.0");
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_FALSE(Application::isEditor());
  Application::SetVersion("2.3.4");
  Application::Quit();
  // Fills the list of opened addresses, so that finding it empty after Reset proves something.
  Application::OpenURL("https://example.com");
  EXPECT_EQ(Application::version(), "2.3.4");
  EXPECT_TRUE(Application::quitRequested());

  Application::Reset();
  EXPECT_EQ(Application::version(), "0.1.0");
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::openedUrls().empty());
}

// Sets an environment variable for the scope of one test, restoring the old value afterwards.
class ScopedEnv {
 public:
  // Keeps only the pointer to the name, which must therefore outlive the object; a literal does. A
  // null value removes the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, since the memory getenv points to may
    // be overwritten by setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, which differs from an empty value, so it
    // is removed rather than set to "".
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ApplicationTest, DataFolderFollowsXdgOrHomeAndIsCreatedOwnerOnly) {
  // mkdtemp writes the generated name over the X characters, so this must be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/application_test.XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  {
    // With both variables set, XDG_DATA_HOME wins. Neither folder exists yet, so the missing
    // parents have to be created too.
    ScopedEnv xdg("XDG_DATA_HOME", (root + "/xdg").c_str());
    ScopedEnv home("HOME", (root + "/home").c_str());
    const std::string path = Application::persistentDataPath();
    EXPECT_EQ(path, root + "/xdg/kidlearn");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: 0700 is full access for the
    // owner and none for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  {
    // A relative XDG_DATA_HOME is passed over, and the path falls back to .local/share below HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", (root + "/home").c_str());
    EXPECT_EQ(Application::persistentDataPath(), root + "/home/.local/share/kidlearn");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/home/.local/share/kidlearn"));
  }
  {
    Application::SetPersistentDataPath(root + "/custom/deep/");
    // The trailing slash given to the setter is gone from the path returned.
    EXPECT_EQ(Application::persistentDataPath(), root + "/custom/deep");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/custom/deep"));
    std::filesystem::remove_all(root + "/custom");
    EXPECT_EQ(Application::persistentDataPath(), root + "/custom/deep");  // made again when it went missing
    EXPECT_TRUE(std::filesystem::is_directory(root + "/custom/deep"));
  }
  std::filesystem::remove_all(root);
}

TEST_F(ApplicationTest, ScreenAndSystemInfoDefaultsSettersAndBadValues) {
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_EQ(engine::Screen::dpi(), 160.0f);
  engine::Screen::SetResolution(800, 600);
  engine::Screen::SetDpi(320.0f);
  {
    LogCapture capture;
    engine::Screen::SetResolution(0, 600);
    engine::Screen::SetResolution(800, -1);
    engine::Screen::SetDpi(0.0f);
    // NaN compares false with every number, so a plain "dpi <= 0" check would let it through; it
    // needs a refusal of its own.
    engine::Screen::SetDpi(std::nanf(""));
    EXPECT_EQ(capture.Entries().size(), 4u) << capture.Joined();
  }
  // The four refused calls leave the earlier values whole: a bad height does not let the width of
  // the same call through, and the other way round.
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 600);
  EXPECT_EQ(engine::Screen::dpi(), 320.0f);

  struct utsname names {};
  ASSERT_EQ(::uname(&names), 0);
  // rfind with position 0 can only match at the start, so this tests that the text begins with the
  // system name from uname.
  EXPECT_EQ(engine::SystemInfo::operatingSystem().rfind(names.sysname, 0), 0u);
  EXPECT_EQ(engine::SystemInfo::deviceModel(), "PC");
  engine::SystemInfo::SetDeviceModel("Tablet");
  engine::SystemInfo::SetOperatingSystem("Android OS 13");
  EXPECT_EQ(engine::SystemInfo::deviceModel(), "Tablet");
  EXPECT_EQ(engine::SystemInfo::operatingSystem(), "Android OS 13");
}

}  // namespace
