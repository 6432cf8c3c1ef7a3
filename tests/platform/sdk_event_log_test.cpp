/*
 * Checks the three parts the local SDKs are built on: EventLog, CallbackQueue and ListenerList.
 * The log tests append records, then read the file back and compare it with the records in memory,
 * including when the file cannot be opened or written. The queue and list tests change or destroy
 * the object from inside one of its own callbacks, and use a trace string to show which callbacks
 * ran and in what order.
 */
#include "platform/sdk/event_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/callback_queue.h"
#include "platform/sdk/listener_list.h"

namespace {

namespace fs = std::filesystem;
using platform::sdk::CallbackQueue;
using platform::sdk::EventLog;
using platform::sdk::ListenerList;

// A folder of its own for a test, removed with its contents at scope end. Declare it before any
// log inside it: locals are destroyed in reverse order, so the log goes before its folder does.
class TempFolder {
 public:
  TempFolder() : path_(fs::temp_directory_path() / ("sdk_event_log_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(counter_++))) {
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  // Tells apart several folders made by one process; the process id in the name tells apart
  // processes.
  static inline int counter_ = 0;
  fs::path path_;
};

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SdkEventLog, AppendsOneLinePerRecordWithSdkAndOpFirstAndFieldsInOrder) {
  TempFolder folder;
  fs::path file = folder / "events.jsonl";
  {
    // The inner scope destroys the log before the file is read, so the lines are checked as they
    // stand after the log has gone.
    EventLog log(file);
    log.Append("analytics", "LogEvent", {{"name", "Config"}, {"params", {{"z", "1"}, {"a", "2"}}}});
    log.Append("push", "Logout");
    EXPECT_FALSE(log.FileFailed());
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].op, "LogEvent");
    EXPECT_EQ(log.Records()[1].sdk, "push");
  }
  std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  // Compared as text, not as parsed JSON, because the order of the keys is what is being tested:
  // "z" must stay ahead of "a".
  EXPECT_EQ(lines[0], R"({"sdk":"analytics","op":"LogEvent","name":"Config","params":{"z":"1","a":"2"}})");
  EXPECT_EQ(lines[1], R"({"sdk":"push","op":"Logout"})");
}

TEST(SdkEventLog, TwoLogsOnOneFileKeepTheOrderOfTheirRecords) {
  TempFolder folder;
  fs::path file = folder / "events.jsonl";
  {
    EventLog first(file);
    EventLog second(file);
    // The two logs take turns. If each held its lines back until it was destroyed, the file would
    // group them by log instead of alternating A0, B0, A1 and so on.
    for (int i = 0; i < 3; ++i) {
      first.Append("analytics", "A" + std::to_string(i));
      second.Append("push", "B" + std::to_string(i));
    }
  }
  std::vector<std::string> ops;
  for (const std::string& line : ReadLines(file)) ops.push_back(nlohmann::json::parse(line).at("op"));
  EXPECT_EQ(ops, (std::vector<std::string>{"A0", "B0", "A1", "B1", "A2", "B2"}));
}

TEST(SdkEventLog, AppendsToAnExistingFileAndCreatesANewOneForTheOwnerOnly) {
  TempFolder folder;
  fs::path file = folder / "events.jsonl";
  { EventLog(file).Append("ads", "Initialize"); }
  { EventLog(file).Append("ads", "Initialize"); }
  EXPECT_EQ(ReadLines(file).size(), 2u);
  // The word struct is required, since the function stat hides the type of the same name.
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask 0777 drops the file type bits and leaves the permissions; 0600 is read and write for
  // the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SdkEventLog, BadUtf8IsWrittenAsReplacementCharactersAndKeptAsGivenInMemory) {
  TempFolder folder;
  fs::path file = folder / "events.jsonl";
  // The literal is split because "b" is a hex digit: written together, \xffb would be read as one
  // escape that is too large for a char.
  const std::string bad = "a\xff" "b";
  {
    EventLog log(file);
    log.Append("push", "Track", {{"event", bad}});
    EXPECT_EQ(log.Records()[0].fields["event"], bad);
  }
  std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  // EF BF BD is U+FFFD in UTF-8, one replacement for the one bad byte. A plain nlohmann dump would
  // throw on such a string instead.
  EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "a\xEF\xBF\xBD" "b");
}

TEST(SdkEventLog, AnUnwritableFileIsReportedAndRecordsGoOnInMemory) {
  TempFolder folder;
  // The parent folder does not exist and the log does not create it, so opening fails; the record
  // is still kept in memory.
  EventLog log(folder / "missing-folder" / "events.jsonl");
  log.Append("ads", "Initialize");
  EXPECT_TRUE(log.FileFailed());
  EXPECT_EQ(log.Records().size(), 1u);
}

TEST(SdkEventLog, AnEmptyPathWritesNoFile) {
  EventLog log;
  log.Append("ads", "Initialize");
  // Having no file by choice does not count as a failure.
  EXPECT_FALSE(log.FileFailed());
  EXPECT_TRUE(log.File().empty());
  EXPECT_EQ(log.Records().size(), 1u);
}

TEST(SdkEventLog, ANonObjectFieldsValueIsWrappedUnderValue) {
  EventLog log;
  // An array has no keys to merge beside "sdk" and "op", so the whole value goes under "value".
  log.Append("ads", "Odd", nlohmann::ordered_json::array({1, 2}));
  EXPECT_EQ(log.Records()[0].Line().dump(), R"({"sdk":"ads","op":"Odd","value":[1,2]})");
}

TEST(SdkCallbackQueue, ClosingFromInsideACallbackSkipsTheRestAndRunsNothingLater) {
  auto queue = std::make_unique<CallbackQueue>();
  std::string trace;
  queue->Post([&] {
    trace += "a";
    queue.reset();  // the owner goes away in the middle of its own pump
  });
  queue->Post([&] { trace += "b"; });
  // The second argument is a delay in pumps: 0, the default, runs at the next pump and 1 at the
  // one after. This covers a callback that is not yet due when the queue is destroyed.
  queue->Post([&] { trace += "c"; }, 1);
  CallbackQueue* raw = queue.get();
  raw->Pump();
  EXPECT_EQ(trace, "a");
  EXPECT_EQ(queue, nullptr);
}

TEST(SdkCallbackQueue, AThrowingCallbackLosesNoOtherCallbackAndItsErrorComesOutOfThePump) {
  CallbackQueue queue;
  std::string trace;
  queue.Post([&] { trace += "a"; });
  // Both throwing callbacks run in the same pump as "a" and "b". The pump finishes the callbacks
  // that are due, then rethrows the first error; the second is dropped, as the next pump throws
  // nothing.
  queue.Post([] { throw std::runtime_error("first"); });
  queue.Post([] { throw std::runtime_error("second"); });
  queue.Post([&] { trace += "b"; });
  queue.Post([&] { trace += "c"; }, 1);
  try {
    queue.Pump();
    ADD_FAILURE() << "the pump hid the exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "first");
  }
  EXPECT_EQ(trace, "ab");
  EXPECT_NO_THROW(queue.Pump());
  EXPECT_EQ(trace, "abc");
}

TEST(SdkCallbackQueue, APumpFromInsideACallbackDoesNothingAndPostsWaitForTheNextPump) {
  CallbackQueue queue;
  std::string trace;
  queue.Post([&] {
    trace += "a";
    queue.Post([&] { trace += "c"; });
    // The nested pump returns without running anything. If it did run callbacks, "b" or "c" would
    // slip in while the outer one is still active; instead "c" waits for the next pump.
    queue.Pump();
  });
  queue.Post([&] { trace += "b"; });
  queue.Pump();
  EXPECT_EQ(trace, "ab");
  queue.Pump();
  EXPECT_EQ(trace, "abc");
  queue.Close();
  // After Close a post is discarded, not kept, so Pending stays at 0.
  queue.Post([&] { trace += "d"; });
  queue.Pump();
  EXPECT_EQ(trace, "abc");
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST(SdkListenerList, ListenersRemovedOrAddedDuringANotifyAndOwnerDestroyedByAListener) {
  ListenerList<int> list;
  std::string trace;
  // The first listener edits the list while it is being notified. Listener 2, removed before its
  // turn, is skipped, and listener 4, added meanwhile, waits for a later Notify. Three remain: 1,
  // 3 and 4.
  list.Add(1, [&](int value) {
    trace += "1:" + std::to_string(value) + " ";
    list.Remove(2);
    list.Add(4, [&](int) { trace += "4 "; });
  });
  list.Add(2, [&](int) { trace += "2 "; });
  list.Add(3, [&](int) { trace += "3 "; });
  // Id 0 and a null callback are both refused with false, and leave the list unchanged.
  EXPECT_FALSE(list.Add(0, [](int) {}));
  EXPECT_FALSE(list.Add(5, nullptr));
  list.Notify(7);
  EXPECT_EQ(trace, "1:7 3 ");
  EXPECT_FALSE(list.Remove(2));
  EXPECT_EQ(list.Count(), 3u);

  auto owned = std::make_unique<ListenerList<int>>();
  int calls = 0;
  owned->Add(1, [&](int) {
    ++calls;
    owned.reset();
  });
  owned->Add(2, [&](int) { ++calls; });
  // Notify is called through a plain pointer because the first listener destroys the list; the
  // notification must then stop without reaching listener 2.
  ListenerList<int>* raw = owned.get();
  raw->Notify(0);
  EXPECT_EQ(calls, 1);
}

TEST(SdkEventLog, AFailedWriteIsReportedOnceWithThePathAndRecordsGoOnInMemory) {
  // On Linux /dev/full can be opened, but writes to it fail as if the disk were full, which
  // separates a write failure from an open failure.
  EventLog log("/dev/full");
  std::vector<std::string> reports;
  log.OnFileFailure([&](const std::string& message) { reports.push_back(message); });
  EXPECT_TRUE(reports.empty()) << "opening /dev/full works; its writes fail";
  for (int i = 0; i < 3; ++i) log.Append("push", "Track");
  EXPECT_TRUE(log.FileFailed());
  EXPECT_EQ(log.Records().size(), 3u);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("cannot write the event log /dev/full: "), std::string::npos) << reports[0];

  EventLog unopened("/nonexistent-folder-of-kidlearn/events.jsonl");
  // The open failed in the constructor, before a handler existed, so registering one reports that
  // failure at once.
  unopened.OnFileFailure([&](const std::string& message) { reports.push_back(message); });  // failed already
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].find("cannot open the event log /nonexistent-folder-of-kidlearn/events.jsonl"),
            std::string::npos)
      << reports[1];
}

}  // namespace
