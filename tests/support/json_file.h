#pragma once
// A checked-in JSON file read as data for a test: a file that cannot be opened fails the test (naming it), and
// text that does not parse reads as a discarded value, so the test's own checks say what is missing.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace testsupport {

inline nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

}  // namespace testsupport
