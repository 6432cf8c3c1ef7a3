/*
 * Keeps each operation in memory first and then, when a descriptor is open, appends it to the file
 * as JSON. File errors go to Fail, which stores the first message for the report callback.
 */
#include "platform/sdk/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::sdk {

nlohmann::ordered_json CallRecord::Line() const {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["sdk"] = sdk;
  line["op"] = op;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  return line;
}

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  // O_APPEND puts each write at the current end of the file, so logs sharing it do not overwrite
  // each other.
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd_ < 0) Fail("cannot open", errno);
}

void EventLog::Fail(const char* step, int error) {
  if (fileFailed_) return;
  fileFailed_ = true;
  failure_ = std::string("SDK stand-ins: ") + step + " the event log " + file_.string() + ": " +
             std::strerror(error) + "; records are kept in memory only";
  if (report_) report_(failure_);
}

void EventLog::OnFileFailure(FailureReport report) {
  report_ = std::move(report);
  // The constructor can fail before a report is set, so its stored message is delivered here.
  if (fileFailed_ && report_) report_(failure_);
}

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

void EventLog::Append(std::string sdk, std::string op, nlohmann::ordered_json fields) {
  if (!fields.is_object()) {
    nlohmann::ordered_json wrapped = nlohmann::ordered_json::object();
    wrapped["value"] = std::move(fields);
    fields = std::move(wrapped);
  }
  CallRecord& record = records_.emplace_back(CallRecord{std::move(sdk), std::move(op), std::move(fields)});
  if (fd_ < 0) return;
  // By default dump throws on invalid UTF-8; the replace handler avoids that, and indent -1 keeps
  // the record on one line.
  WriteLine(record.Line().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

void EventLog::WriteLine(const std::string& line) {
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", errno);
      return;
    }
    // A write may take fewer bytes than asked: with 60 of 100 written, the loop continues at byte
    // 60 with 40 left.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace platform::sdk
