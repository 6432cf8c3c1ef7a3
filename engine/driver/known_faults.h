#pragma once
// Known faults of the drawn screen (`--known-faults FILE`, docs/driver.md "The screen watch"): one regular expression
// a line (ECMAScript, searched within a fault's line as check-screen and the watch print it), `#` lines and blank
// lines left out. A check-screen, or a watched run, that finds only such faults passes; the faults it finds besides
// are the ones it reports. tests/driver/known_screen_faults.txt and open_screen_faults.txt are such files.
//
// A known fault is excused only while what it names moves (a camera's slide, a board sliding in, a card turning:
// engine/driver/screen_motion.h): its line then ends with " (moving)" (the watch's, for a fault whose object never
// stood still at it for kWatchFaultSeconds). The same fault on a still screen is reported. Open findings
// (`--open-faults FILE`, open_screen_faults.txt: what the checks found and a mend has yet to reach) are read alike
// and passed over moving or still, for as long as they are listed.

#include <regex>
#include <string>
#include <vector>

namespace engine::driver {

class KnownFaults {
 public:
  // Reads each file; false and *error set (the file and line) when one cannot be read or holds a bad expression.
  // `open`: the files list open findings (passed over at rest too), not kept faults.
  bool Load(const std::vector<std::string>& files, std::string* error, bool open = false);
  bool empty() const { return patterns_.empty() && open_.empty(); }
  // Whether the fault line matches one of the expressions.
  bool Matches(const std::string& line) const;
  // Whether the fault is excused: its line matches a kept fault and tells of a moving object (IsMovingLine), or
  // it matches an open finding.
  bool Excuses(const std::string& line) const;
  // Whether a fault line tells of an object that moves.
  static bool IsMovingLine(const std::string& line);

 private:
  std::vector<std::regex> patterns_;
  std::vector<std::regex> open_;
};

}  // namespace engine::driver
