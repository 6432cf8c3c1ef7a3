/*
 * Stamps each message with the installed clock's time, prints it to standard error unless that is
 * switched off or silenced, and passes it to the sinks. All the Debug logging calls end in Write,
 * which works on one process-wide state. LogCapture is built on the same sink list: it registers
 * itself on construction and collects entries until it is destroyed. No lock guards the shared
 * state.
 */
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  int quietCount = 0;
  bool stderrEnabled = true;
  std::function<double()> clock;
};

LogState& State() {
  // Built on first use, so logging works even during the start-up of other static objects.
  static LogState state;
  return state;
}

const char* LevelText(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "info";
}

void Write(LogLevel level, std::string message) {
  LogState& state = State();
  // The time is 0 until a clock is installed.
  LogEntry entry{level, std::move(message), state.clock ? state.clock() : 0.0};
  if (state.stderrEnabled && state.quietCount == 0) {
    std::fprintf(stderr, "[%9.3f] %s: %s\n", entry.time, LevelText(level), entry.message.c_str());
  }
  // Copy so that a sink may add or remove sinks while it runs.
  std::vector<SinkEntry> sinks = state.sinks;
  // The loop runs over the copy, so a sink added during it first sees the next entry.
  for (const SinkEntry& s : sinks) s.sink(entry);
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, std::string(message)); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, std::string(message)); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, std::string(message)); }
void Debug::LogException(std::string_view where, std::string_view what) {
  std::string text(where);
  text += ": ";
  text += what;
  Write(LogLevel::Exception, std::move(text));
}

int Debug::AddSink(LogSink sink) {
  LogState& state = State();
  // Ids count up and are not reused, so removing an old id twice cannot hit a newer sink.
  int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Debug::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& s) { return s.id == id; });
}

void Debug::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
void Debug::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  // A counter instead of a flag lets quiet captures nest: standard error returns only when the
  // last one is gone.
  if (quiet_) ++State().quietCount;
  // The sink holds this object's address, so the destructor must remove it.
  sinkId_ = Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
  Debug::RemoveSink(sinkId_);
  if (quiet_) --State().quietCount;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  // An entry counts once, however often the text occurs in it.
  for (const LogEntry& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

std::string LogCapture::Joined() const {
  std::string out;
  for (const LogEntry& e : entries_) {
    out += e.message;
    out += '\n';
  }
  return out;
}

}  // namespace engine
