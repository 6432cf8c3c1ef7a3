/*
 * Checks how a package catalogue is read from JSON text and then queried. Parse turns the text
 * into entries or throws a ContentError that carries the file label, a JSON path and a message;
 * the queries then look up single entries, order a package after its dependencies and add up
 * sizes. Cycles, unknown keys and bad locations are refused while parsing, so the ordering tests
 * work on graphs without loops. TryLoadFile takes the same route from a file on disk, but hands
 * failures back as text beside an empty result.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets/catalogue.h"
#include "engine/content/content_error.h"

namespace {

using engine::Catalogue;
using engine::content::ContentError;

// Parse does not open this name; it is a label that has to come back unchanged from
// ContentError::file().
const std::string kFile = "catalogue.json";

std::vector<std::string> Keys(const std::vector<const engine::CatalogueEntry*>& entries) {
  std::vector<std::string> keys;
  for (const engine::CatalogueEntry* entry : entries) keys.push_back(entry->key);
  return keys;
}

// A diamond with a tail: game -> (letters, numbers); letters -> (common, fonts); numbers -> common.
const char* const kCatalogue = R"({"packages": [
  {"key": "game", "location": "games/game.json", "size": 100, "dependencies": ["letters", "numbers"]},
  {"key": "numbers", "location": "https://cdn.example.org/numbers.json", "size": 20, "dependencies": ["common"]},
  {"key": "letters", "location": "letters.json", "size": 30, "dependencies": ["common", "fonts"]},
  {"key": "fonts", "location": "HTTP://cdn.example.org/fonts.json", "size": 4},
  {"key": "common", "location": "shared/common.json", "size": 5, "dependencies": []},
  {"key": "alone", "location": "alone.json", "size": 0}
]})";

TEST(Catalogue, FindsEntriesWithTheirLocations) {
  const Catalogue catalogue = Catalogue::Parse(kCatalogue, kFile);
  ASSERT_EQ(catalogue.entries().size(), 6u);
  const engine::CatalogueEntry* numbers = catalogue.Find("numbers");
  ASSERT_NE(numbers, nullptr);
  // An http or https location makes an entry remote. A remote entry has no local path and gives an
  // empty one, while a relative location is joined to the content folder.
  EXPECT_TRUE(numbers->remote);
  EXPECT_EQ(numbers->size, 20);
  EXPECT_TRUE(numbers->LocalPath("/data/content").empty());
  EXPECT_TRUE(catalogue.Find("fonts")->remote) << "the scheme is not case-sensitive";
  const engine::CatalogueEntry* common = catalogue.Find("common");
  ASSERT_NE(common, nullptr);
  EXPECT_FALSE(common->remote);
  EXPECT_EQ(common->LocalPath("/data/content"), std::filesystem::path("/data/content/shared/common.json"));
  EXPECT_EQ(catalogue.Find("missing"), nullptr);
  // An empty key is simply not found here, and the EmptyKey case below shows that no entry can be
  // listed under one.
  EXPECT_FALSE(catalogue.Contains(""));
}

TEST(Catalogue, LoadOrderPutsDependenciesFirstEachOnce) {
  const Catalogue catalogue = Catalogue::Parse(kCatalogue, kFile);
  // Dependencies are walked in the order each package lists them: game names letters first, which
  // brings in common and fonts, and numbers then finds common already placed. That numbers stands
  // before letters in the file makes no difference.
  EXPECT_EQ(Keys(catalogue.LoadOrder("game")),
            (std::vector<std::string>{"common", "fonts", "letters", "numbers", "game"}));
  EXPECT_EQ(Keys(catalogue.LoadOrder("numbers")), (std::vector<std::string>{"common", "numbers"}));
  EXPECT_EQ(Keys(catalogue.LoadOrder("alone")), (std::vector<std::string>{"alone"}));
  EXPECT_TRUE(catalogue.LoadOrder("missing").empty());
  // The size covers the package and all it needs, directly or not: 159 here, with the unrelated
  // package left out.
  EXPECT_EQ(catalogue.DownloadSize("game"), 100 + 20 + 30 + 4 + 5) << "common counted once";
  EXPECT_EQ(catalogue.DownloadSize("missing"), 0);
}

TEST(Catalogue, DownloadSizeSaturates) {
  const Catalogue catalogue = Catalogue::Parse(R"({"packages": [
    {"key": "a", "location": "a.json", "size": 9223372036854775807, "dependencies": ["b"]},
    {"key": "b", "location": "b.json", "size": 9223372036854775807}]})", kFile);
  // Both sizes are the largest 64-bit signed value, so a plain addition would overflow. The sum
  // must stop at that maximum.
  EXPECT_EQ(catalogue.DownloadSize("a"), 9223372036854775807);
}

// Each of the 20000 packages depends on the next one. Following the chain with one nested call per
// package could exhaust the stack, both in the cycle check while parsing and in LoadOrder.
TEST(Catalogue, DeepChainsNeedNoRecursion) {
  std::string text = R"({"packages": [)";
  const int count = 20000;
  for (int i = 0; i < count; ++i) {
    text += R"({"key": "p)" + std::to_string(i) + R"(", "location": "p.json", "size": 1)";
    // The last package gets no dependencies member, which ends the chain; the member is optional.
    if (i + 1 < count) text += R"(, "dependencies": ["p)" + std::to_string(i + 1) + R"("])";
    text += i + 1 < count ? "}," : "}";
  }
  text += "]}";
  const Catalogue catalogue = Catalogue::Parse(text, kFile);
  const auto order = catalogue.LoadOrder("p0");
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
  // The far end of the chain has to load first and the requested package last.
  EXPECT_EQ(order.front()->key, "p19999");
  EXPECT_EQ(order.back()->key, "p0");
}

struct BadCatalogueCase {
  const char* name;
  const char* json;
  // The path must match exactly, whereas says need only occur somewhere in the message, so wording
  // may change around it.
  const char* path;
  const char* says;
};

class BadCatalogue : public testing::TestWithParam<BadCatalogueCase> {};

TEST_P(BadCatalogue, FailsAtThePath) {
  const BadCatalogueCase& c = GetParam();
  try {
    Catalogue::Parse(c.json, kFile);
    FAIL() << "loaded without error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), kFile);
    EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
  }
}

// Joins string literals into one entry, so both arguments must be literals themselves, and deps is
// the JSON text of an array. ENTRY("a", "[]") gives key a with an empty dependency list.
#define ENTRY(key, deps) R"({"key": ")" key R"(", "location": "p.json", "size": 1, "dependencies": )" deps "}"

// A cycle is reported at the dependency that closes it, and its text holds only the packages in
// the loop. In LongCycle x leads to a but is not part of the loop, so the message starts at a and
// the path points at c, entry 3. Schemes other than http and https are refused for their colon.
const BadCatalogueCase kBadCatalogues[] = {
    {"NotJson", "{\"packages\": [", "$", "not a JSON object"},
    {"NotAnObject", "[]", "$", "not a JSON object"},
    {"MissingPackages", "{}", "$", "missing member 'packages'"},
    {"UnknownTopMember", R"({"packages": [], "version": 2})", "$.version", "unknown member"},
    {"UnknownEntryMember", R"({"packages": [{"key": "a", "location": "a", "size": 1, "hash": "x"}]})",
     "$.packages[0].hash", "unknown member"},
    {"EmptyKey", R"({"packages": [{"key": "", "location": "a", "size": 1}]})", "$.packages[0].key", "empty"},
    {"KeyWithTrailingSpace", R"({"packages": [{"key": "a ", "location": "a", "size": 1}]})", "$.packages[0].key",
     "space"},
    {"DuplicateKey", "{\"packages\": [" ENTRY("a", "[]") ", " ENTRY("a", "[]") "]}", "$.packages[1].key",
     "listed twice"},
    {"NegativeSize", R"({"packages": [{"key": "a", "location": "a", "size": -1}]})", "$.packages[0].size", ">= 0"},
    {"FractionalSize", R"({"packages": [{"key": "a", "location": "a", "size": 1.5}]})", "$.packages[0].size",
     "whole"},
    {"LocationUp", R"({"packages": [{"key": "a", "location": "../a.json", "size": 1}]})", "$.packages[0].location",
     "'..'"},
    {"LocationAbsolute", R"({"packages": [{"key": "a", "location": "/srv/a.json", "size": 1}]})",
     "$.packages[0].location", "relative"},
    {"LocationFileScheme", R"({"packages": [{"key": "a", "location": "file:///etc/passwd", "size": 1}]})",
     "$.packages[0].location", "':'"},
    {"LocationFtp", R"({"packages": [{"key": "a", "location": "ftp://host/a", "size": 1}]})",
     "$.packages[0].location", "':'"},
    {"UrlWithoutHost", R"({"packages": [{"key": "a", "location": "https:///a.json", "size": 1}]})",
     "$.packages[0].location", "no host"},
    {"UrlWithSpace", R"({"packages": [{"key": "a", "location": "https://host/a b.json", "size": 1}]})",
     "$.packages[0].location", "space"},
    {"UrlWithUser", R"({"packages": [{"key": "a", "location": "https://me:pw@host/a.json", "size": 1}]})",
     "$.packages[0].location", "user name"},
    {"UnknownDependency", "{\"packages\": [" ENTRY("a", "[]") ", " ENTRY("b", "[\"a\", \"c\"]") "]}",
     "$.packages[1].dependencies[1]", "unknown package key 'c'"},
    {"DependencyListedTwice", "{\"packages\": [" ENTRY("a", "[]") ", " ENTRY("b", "[\"a\", \"a\"]") "]}",
     "$.packages[1].dependencies[1]", "listed twice"},
    {"SelfDependency", "{\"packages\": [" ENTRY("a", "[\"a\"]") "]}", "$.packages[0].dependencies[0]",
     "dependency cycle: a -> a"},
    {"LongCycle",
     "{\"packages\": [" ENTRY("x", "[\"a\"]") ", " ENTRY("a", "[\"b\"]") ", " ENTRY("b", "[\"c\"]") ", " ENTRY(
         "c", "[\"a\"]") "]}",
     "$.packages[3].dependencies[0]", "dependency cycle: a -> b -> c -> a"},
};

#undef ENTRY

INSTANTIATE_TEST_SUITE_P(Cases, BadCatalogue, testing::ValuesIn(kBadCatalogues),
                         [](const testing::TestParamInfo<BadCatalogueCase>& param) { return param.param.name; });

TEST(Catalogue, TryLoadFileReportsUnreadableAndInvalidFiles) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("catalogue_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  EXPECT_FALSE(Catalogue::TryLoadFile(folder / "missing.json", error).has_value());
  EXPECT_NE(error.find("cannot be read"), std::string::npos);

  {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder / "bad.json") << R"({"packages": [{"key": "a", "location": "..", "size": 1}]})";
    std::ofstream(folder / "good.json") << kCatalogue;
  }
  EXPECT_FALSE(Catalogue::TryLoadFile(folder / "bad.json", error).has_value());
  EXPECT_NE(error.find("$.packages[0].location"), std::string::npos) << error;
  const auto good = Catalogue::TryLoadFile(folder / "good.json", error);
  ASSERT_TRUE(good.has_value()) << error;
  EXPECT_TRUE(good->Contains("game"));
  std::filesystem::remove_all(folder);
}

}  // namespace
