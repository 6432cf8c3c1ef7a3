#pragma once
// LogWatch: what the driver's log commands need, kept as the engine log's lines arrive, each line matched once.
// The texts a script asks about are known once it is parsed: the texts of its `expect log` commands (each only
// needs to know whether some line so far held it) and the texts of its `wait-until log` commands in script order
// (each needs a line after the one the previous wait matched). No line is stored.
//
// Waits are met in script order: a line that holds the text of the first wait not yet met meets it, and the next
// wait looks only at later lines. Because a script's commands run in order and a run ends at its first failure,
// the k-th `wait-until log` that runs passes exactly when more than k waits are met, which is the same as looking
// back from the line the previous wait matched (a line already logged counts). Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::driver {

struct Script;

class LogWatch {
 public:
  // Forgets everything and watches the log texts of `script` from now on.
  void Watch(const Script& script);
  // One engine log line.
  void OnLine(std::string_view line);

  // True when a line so far held `text`; false for a text the watched script does not ask about with expect log.
  bool Seen(const std::string& text) const;
  // How many of the script's waits, counted in script order, lines have met.
  std::size_t waitsMet() const { return waitsMet_; }
  std::uint64_t lineCount() const { return lines_; }

 private:
  struct Expected {
    std::string text;
    bool seen = false;
  };
  std::vector<Expected> expected_;
  std::unordered_map<std::string, std::size_t> expectedIndex_;
  std::size_t unseen_ = 0;  // expected texts not seen yet
  std::vector<std::string> waits_;
  std::size_t waitsMet_ = 0;
  std::uint64_t lines_ = 0;
};

}  // namespace engine::driver
