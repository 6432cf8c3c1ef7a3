/*
 * Checks typed reading of a JSON document through nodes that know their file and their path. Each
 * step into a member or element extends the path, so a failed read throws a ContentError naming
 * the exact place. The error cases run one read each on a shared document, and the last test
 * covers successful reads and defaults.
 */
#include "engine/content/json_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::content::ContentError;
using engine::content::JsonNode;

const std::string kFile = "levels/a.json";
const nlohmann::json kDoc = nlohmann::json::parse(R"({
  "name": "Root", "count": 3, "ratio": 1.5, "on": true,
  "objects": [ {"name": "A", "odd key": 1} ]
})");

struct BadRead {
  const char* name;
  std::function<void(const JsonNode&)> read;
  // Must match exactly, while message need only occur in the error's text.
  const char* path;
  const char* message;
};

class JsonNodeErrors : public testing::TestWithParam<BadRead> {};

TEST_P(JsonNodeErrors, NameTheFileThePathAndTheFault) {
  const BadRead& c = GetParam();
  try {
    c.read(JsonNode(kDoc, kFile));
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), kFile);
    EXPECT_EQ(e.jsonPath(), c.path);
    EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
    EXPECT_NE(std::string(e.what()).find(kFile), std::string::npos);
  }
}

// A missing member or an index past the end is reported at the container, because there is no node
// to name. An unknown member is reported at its own path, with brackets and quotes when its name
// holds a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNodeErrors,
    testing::Values(
        BadRead{"MissingMember", [](const JsonNode& n) { n["missing"]; }, "$", "missing member 'missing'"},
        BadRead{"StringAsNumber", [](const JsonNode& n) { n["name"].Int(); }, "$.name", "expected a number"},
        BadRead{"RealAsInt", [](const JsonNode& n) { n["ratio"].Int(); }, "$.ratio", "whole number"},
        BadRead{"NumberAsBool", [](const JsonNode& n) { n["count"].Bool(); }, "$.count", "true or false"},
        BadRead{"IndexPastEnd", [](const JsonNode& n) { n["objects"].At(1); }, "$.objects", "past the end"},
        BadRead{"ArrayAsObject", [](const JsonNode& n) { n["objects"]["x"]; }, "$.objects", "expected an object"},
        BadRead{"UnknownMember",
                [](const JsonNode& n) { n["objects"].At(0).AllowOnly({"name"}); },
                "$.objects[0][\"odd key\"]", "unknown member 'odd key'"}),
    [](const testing::TestParamInfo<BadRead>& param) { return std::string(param.param.name); });

TEST(JsonNode, ReadsValuesAndDefaults) {
  JsonNode root(kDoc, kFile);
  EXPECT_EQ(root["name"].String(), "Root");
  EXPECT_EQ(root["count"].Int(), 3);
  EXPECT_FLOAT_EQ(root["ratio"].Float(), 1.5f);
  EXPECT_TRUE(root["on"].Bool());
  // An absent member gives the default here, whereas operator[] would throw.
  EXPECT_EQ(root.Int("absent", 7), 7);
  EXPECT_FALSE(root.Find("absent").has_value());
  EXPECT_EQ(root["objects"].At(0)["name"].path(), "$.objects[0].name");
}

}  // namespace
