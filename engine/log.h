#pragma once
// The engine log. Every line goes to the installed sinks; by default one sink writes to standard error with the
// frame time. Tests install a LogCapture to read what was logged. Never log a password, one-time code or token.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  double time = 0;  // game time of the frame that logged it
};

using LogSink = std::function<void(const LogEntry&)>;

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // A fault caught at the engine boundary; `where` names the object path or handler.
  static void LogException(std::string_view where, std::string_view what);

  // Sinks are called in the order they were added. Returns an id for RemoveSink.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);
  // The stderr sink is on unless switched off (tests switch it off to keep their output short).
  static void SetStderrEnabled(bool enabled);
  // The time stamped on each entry; the world installs its clock.
  static void SetClock(std::function<double()> clock);
};

// Collects every entry logged while it lives.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;                 // any entry's message contains text
  int Count(std::string_view text) const;                     // entries whose message contains text
  std::string Joined() const;                                 // every message, one a line (for failure output)
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sinkId_ = 0;
  bool quiet_ = true;
};

}  // namespace engine
