#pragma once
// DataAnalysis: a holder of level and term bookkeeping that the event dispatcher makes when it starts. Nothing
// reads it and its operations do nothing; it is kept so the dispatcher's records stay complete. A plain value.

#include <array>
#include <optional>
#include <string>

#include "platform/json.h"

class DataAnalysis {
 public:
  // Empty texts and JSON values, then SetUp().
  DataAnalysis();

  // course = an empty array, literatureCourse = {"n": "alphabet"}.
  void SetUp();
  void ExitLevel() {}
  void GoInTerm(int /*indexTerm*/, const std::string& /*grade*/, int /*levelCount*/) {}
  void Reset() {}
  // Always -1.
  int GetTermId(const std::string& /*termName*/) const { return -1; }
  // Always nothing.
  std::optional<std::string> GetGrade() const { return std::nullopt; }

  int previousTermId = 0;
  int TermIntime = 0;
  std::string previousLevelName;
  int levelIntime = 0;
  std::array<std::string, 6> DataKeys{};
  std::string userConnectionKey;
  std::string uuid;
  std::array<platform::Json, 6> data{};
  platform::Json userConnectionData;
  platform::Json terms;
  platform::Json termDetails;
  platform::Json levelDetails;
  bool isInterm = false;
  bool isInLevel = false;
  platform::Json apiConnection = platform::Json::object();
  platform::Json networkConnection = platform::Json::object();
  platform::Json course = platform::Json::array();
  platform::Json literatureCourse = platform::Json::object();
};
