/*
 * Loads regular expressions into two lists and decides from them whether a fault line is excused.
 * Load fills one list per call, and Excuses tests both, asking the kept list only about moving
 * lines.
 */
#include "engine/driver/known_faults.h"

#include <fstream>

namespace engine::driver {

namespace {

bool Search(const std::vector<std::regex>& patterns, const std::string& line) {
  for (const std::regex& pattern : patterns) {
    if (std::regex_search(line, pattern)) return true;
  }
  return false;
}

}  // namespace

// The lists grow with each call, and expressions read before a failure stay.
bool KnownFaults::Load(const std::vector<std::string>& files, std::string* error, bool open) {
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) {
      *error = "cannot read the known faults " + file;
      return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      // getline leaves the carriage return of a CRLF file, which would otherwise become part of
      // the expression.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      try {
        (open ? open_ : patterns_).emplace_back(line, std::regex::ECMAScript | std::regex::optimize);
      } catch (const std::regex_error& e) {
        *error = file + ":" + std::to_string(number) + ": not a regular expression (" + e.what() + ")";
        return false;
      }
    }
  }
  return true;
}

bool KnownFaults::IsMovingLine(const std::string& line) {
  return line.ends_with(" (moving)");
}

// Open findings are not consulted here.
bool KnownFaults::Matches(const std::string& line) const { return Search(patterns_, line); }

bool KnownFaults::Excuses(const std::string& line) const {
  return (IsMovingLine(line) && Search(patterns_, line)) || Search(open_, line);
}

}  // namespace engine::driver
