/*
 * Matches each log line against the texts a script asks for: Watch gathers them and resets the
 * counts, then OnLine moves the waits forward and marks expected texts.
 */
#include "engine/driver/log_watch.h"

#include "engine/driver/script.h"

namespace engine::driver {

void LogWatch::Watch(const Script& script) {
  expected_.clear();
  expectedIndex_.clear();
  waits_.clear();
  waitsMet_ = 0;
  lines_ = 0;
  for (const Command& c : script.commands) {
    if (c.kind == CommandKind::WaitUntilLog) waits_.push_back(c.name);
    // A repeated text fails to emplace, so it keeps one entry and unseen_ counts it once.
    if (c.kind == CommandKind::ExpectLog && expectedIndex_.emplace(c.name, expected_.size()).second) {
      expected_.push_back({c.name, false});
    }
  }
  unseen_ = expected_.size();
}

void LogWatch::OnLine(std::string_view line) {
  ++lines_;
  // One line meets at most one wait: two waits for the same text need two lines.
  if (waitsMet_ < waits_.size() && line.find(waits_[waitsMet_]) != std::string_view::npos) ++waitsMet_;
  if (unseen_ == 0) return;
  for (Expected& e : expected_) {
    if (!e.seen && line.find(e.text) != std::string_view::npos) {
      e.seen = true;
      --unseen_;
    }
  }
}

bool LogWatch::Seen(const std::string& text) const {
  auto it = expectedIndex_.find(text);
  return it != expectedIndex_.end() && expected_[it->second].seen;
}

}  // namespace engine::driver
