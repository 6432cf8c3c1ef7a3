/*
 * Keeps the application's settings and its record of opened addresses in one static object that
 * the getters, setters and OpenURL share without a lock, so calls must stay on one thread. An
 * address is tested first, then recorded, and only then handed to the launcher, if one is
 * installed. Processes started by the desktop launcher sit in a separate list, which is swept at
 * the next launch and in Reset. The data path is worked out again at each request, so a changed
 * override or environment takes effect at once.
 */
#include "engine/application.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/stop_signals.h"
#include "platform/owner_only_folder.h"

// Passed to posix_spawnp so that the browser inherits this process's environment, such as its
// display settings.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kDefaultVersion = "0.1.0";
constexpr const char* kAppFolder = "kidlearn";
// Counted in bytes and inclusive: 8192 passes, 8193 is refused.
constexpr std::size_t kMaxUrlLength = 8192;

struct ApplicationState {
  std::string version = kDefaultVersion;
  // Empty means that DefaultDataPath() decides.
  std::string dataPathOverride;
  std::string failedPath;   // the data path whose creation failed (logged once)
  // Set by Quit() alone; stop signals are read separately in quitRequested().
  bool quitRequested = false;
  std::vector<std::string> openedUrls;
  Application::UrlLauncher launcher;
};

// Built on first use, so a call from another static initialiser still finds it ready.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// Tries HOME, then the user database; returns empty when neither holds an absolute path.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  struct passwd entry {};
  struct passwd* result = nullptr;
  // The strings that `entry` points to live in this buffer, so pw_dir must be copied out before it
  // goes. An entry too large for it counts as no home folder.
  std::vector<char> buffer(16384);
  // A user without an entry gives 0 with a null result, so both need testing.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr && result->pw_dir[0] == '/') {
    return result->pw_dir;
  }
  return {};
}

// A relative XDG_DATA_HOME is ignored. HOME=/home/kid gives /home/kid/.local/share/kidlearn; with
// no home at all the folder is ./kidlearn-data, which depends on the working directory.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/" + kAppFolder;
  }
  std::string home = HomeFolder();
  if (!home.empty()) return home + "/.local/share/" + kAppFolder;
  return std::string("./") + kAppFolder + "-data";
}

// Only `text` is folded, so `prefix` must be given in lower case. Folding covers ASCII letters and
// does not depend on the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Children started by the desktop launcher; reaped without blocking.
std::vector<pid_t>& SpawnedChildren() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinishedChildren() {
  auto& children = SpawnedChildren();
  // Waits for each pid by number, so other children of the process keep their exit status. A
  // result of 0 means still running and stays listed; ECHILD means there is nothing left to
  // collect.
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

// The address as printable text for the log: control and non-ASCII bytes become \xNN, so a refused address
// cannot forge log lines; long addresses are cut.
std::string PrintableForLog(std::string_view url) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (char c : url.substr(0, 200)) {
    // Without the cast a byte from 0x80 up could be negative and index `digits` out of range. The
    // backslash is escaped too, so a literal \x0A in the address cannot be mistaken for an escaped
    // newline.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || byte == '\\') {
      text += "\\x";
      text += digits[byte >> 4];
      text += digits[byte & 0xF];
    } else {
      text += c;
    }
  }
  if (url.size() > 200) text += "...";
  return text;
}

}  // namespace

const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }

std::string Application::persistentDataPath() {
  ApplicationState& state = State();
  std::string path = state.dataPathOverride.empty() ? DefaultDataPath() : state.dataPathOverride;
  if (platform::MakeOwnerOnlyFolders(path)) {
    // Forgetting the failure lets a later one for the same path be logged again.
    state.failedPath.clear();
  } else if (path != state.failedPath) {
    state.failedPath = path;
    Debug::LogWarning("Application: could not create the data folder " + path + ": " + std::strerror(errno));
  }
  return path;
}

void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  State().dataPathOverride = std::move(path);
}

std::string Application::platform() {
#if defined(__linux__)
  return "Linux";
#else
  return "Unknown";
#endif
}

void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested || StopSignalScope::StopRequested(); }

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;  // spaces, control characters and non-ASCII bytes
  }
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  std::string_view rest = url.substr(schemeLength);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // The host is what follows any user part and precedes any port.
  std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (!host.empty() && host.front() == '[') {
    // At least one character must stand between the brackets: [::1] has its ] at index 4, [] at
    // index 1.
    return host.find(']') != std::string_view::npos && host.find(']') > 1;
  }
  // Must come after the bracket case, since an IPv6 host contains colons itself. An authority of
  // ":80" leaves an empty host and is refused.
  host = host.substr(0, host.find(':'));
  return !host.empty();
}

// True means the address was accepted and recorded, even when the launcher then fails.
bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning("Application.OpenURL: refused address \"" + PrintableForLog(url) +
                      "\" (only absolute http:// or https:// addresses are opened)");
    return false;
  }
  ApplicationState& state = State();
  state.openedUrls.emplace_back(url);
  if (state.launcher && !state.launcher(state.openedUrls.back())) {
    Debug::LogWarning("Application.OpenURL: the browser could not be started");
  }
  return true;
}

const std::vector<std::string>& Application::openedUrls() { return State().openedUrls; }

void Application::SetUrlLauncher(UrlLauncher launcher) { State().launcher = std::move(launcher); }

Application::UrlLauncher Application::DesktopUrlLauncher() {
  return [](const std::string& url) {
    ReapFinishedChildren();
    std::string program = "xdg-open";
    // The argument vector needs writable strings, hence the local copies; they have to last only
    // until the spawn call returns.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    SpawnedChildren().push_back(pid);
    return true;
  };
}

// The list of children is swept, not cleared, so those still running can be reaped later.
void Application::Reset() {
  ApplicationState& state = State();
  state.version = kDefaultVersion;
  state.dataPathOverride.clear();
  state.failedPath.clear();
  state.quitRequested = false;
  state.openedUrls.clear();
  state.launcher = nullptr;
  ReapFinishedChildren();
}

}  // namespace engine
