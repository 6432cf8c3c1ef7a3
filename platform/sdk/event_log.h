#pragma once
// The record that every SDK stand-in keeps of what it was asked and what it delivered: a list in memory that
// tests read, and one JSON line per record appended to an event log file.
//
// A record is the SDK's name ("analytics", "messaging", "push", "ads"), an operation name and the operation's
// fields. Calls made by the app use the operation's own name ("LogEvent", "Login", "Load"); events and
// completions the stand-in delivers start with "On" ("OnTokenReceived", "OnAdLoaded", ...). The file line is
//   {"sdk":"analytics","op":"LogEvent","name":"Config","params":{}}
// i.e. "sdk", "op", then the fields in the order the stand-in put them. Text that is not valid UTF-8 is written
// with U+FFFD in place of the bad bytes (the in-memory record keeps the bytes as given).
//
// What a record holds is what the app passed in; the app must not pass secrets. The only secret the stand-ins
// produce themselves, the messaging push token, is recorded as its length (see platform/sdk/analytics.h).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::sdk {

struct CallRecord {
  std::string sdk;
  std::string op;
  // A JSON object, the fields of the log line after "sdk" and "op".
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();

  // The whole log line as JSON: {"sdk":...,"op":...,<fields>}.
  nlohmann::ordered_json Line() const;
};

class EventLog {
 public:
  // `file` empty: records are kept in memory only. Otherwise each record is appended to `file` as one line,
  // written at once (a file shared by several stand-ins keeps the order of their records). A missing file is
  // created readable and writable by the owner only; its folder must exist. When the file cannot be opened or a
  // write fails, FileFailed() turns true, the failure report (OnFileFailure) is called once, and records go on in
  // memory; nothing is thrown.
  explicit EventLog(std::filesystem::path file = {});
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog();

  // Records one operation. `fields` must be a JSON object (anything else is recorded under "value").
  void Append(std::string sdk, std::string op, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  // Every record so far, oldest first.
  const std::vector<CallRecord>& Records() const { return records_; }
  // Forgets the in-memory records (the file keeps its lines).
  void ClearRecords() { records_.clear(); }

  const std::filesystem::path& File() const { return file_; }
  bool FileFailed() const { return fileFailed_; }

  // Called once, with a message naming the file and the system's reason, at the first failure of the file (at
  // once when the file already failed to open). Later failures are not reported again.
  using FailureReport = std::function<void(const std::string& message)>;
  void OnFileFailure(FailureReport report);

 private:
  void WriteLine(const std::string& line);
  void Fail(const char* step, int error);

  std::filesystem::path file_;
  int fd_ = -1;
  bool fileFailed_ = false;
  std::string failure_;  // the first failure's message
  FailureReport report_;
  std::vector<CallRecord> records_;
};

// `pairs` as a JSON object in their order (a name given twice keeps its first place and its last value).
template <typename Pairs>
nlohmann::ordered_json PairsToJson(const Pairs& pairs) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : pairs) object[name] = value;
  return object;
}

}  // namespace platform::sdk
