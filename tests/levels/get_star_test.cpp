// Stars from a mistake count, by the level's band and the band limits of the configuration.

#include "app/app_config.h"
#include "levels/catalogue_tree.h"
#include "levels/level_asset.h"
#include "levels/level_result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One row of the table below: a level's band, which limits apply, a mistake count and the stars
// expected for it. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores.
struct StarCase {
  const char* name;
  Hardshiplevel band;
  bool serverLimits;  // A 2/5, B 1/3, C 4/8; otherwise the defaults 0/0 of a record the server never filled
  int mistake;
  int stars;
};

AppConfig ConfigWithLimits() {
  AppConfig config;
  config.hardshipTypeA = {2, 5};
  config.hardshipTypeB = {1, 3};
  config.hardshipTypeC = {4, 8};
  return config;
}

// The minimum is tested first: mistakes up to it give 3 stars, mistakes from the maximum on give
// 1, and those between give 2. That order matters for limits 0/0, where no mistake meets both
// conditions and must still earn 3. The B and C rows use counts at which the limits of A would
// give another result: two mistakes are 2 stars in B but 3 in A, and seven are 2 in C but 1 in A.
const StarCase kCases[] = {
    {"A_NoMistake", Hardshiplevel::A, true, 0, 3},
    {"A_AtMin", Hardshiplevel::A, true, 2, 3},
    {"A_AboveMin", Hardshiplevel::A, true, 3, 2},
    {"A_BelowMax", Hardshiplevel::A, true, 4, 2},
    {"A_AtMax", Hardshiplevel::A, true, 5, 1},
    {"A_FarAboveMax", Hardshiplevel::A, true, 100, 1},
    {"A_NegativeCount", Hardshiplevel::A, true, -1, 3},
    {"B_UsesItsOwnLimits", Hardshiplevel::B, true, 2, 2},
    {"B_AtMax", Hardshiplevel::B, true, 3, 1},
    {"C_UsesItsOwnLimits", Hardshiplevel::C, true, 4, 3},
    {"C_BelowMax", Hardshiplevel::C, true, 7, 2},
    {"None_NoMistake", Hardshiplevel::None, true, 0, 3},
    {"None_OneMistakeIsOneStar", Hardshiplevel::None, true, 1, 1},
    {"None_NeverTwo", Hardshiplevel::None, true, 3, 1},
    {"Default_A_NoMistake", Hardshiplevel::A, false, 0, 3},
    {"Default_A_OneMistake", Hardshiplevel::A, false, 1, 1},
    {"Default_B_OneMistake", Hardshiplevel::B, false, 1, 1},
    {"Default_C_NoMistake", Hardshiplevel::C, false, 0, 3},
    {"Default_None_OneMistake", Hardshiplevel::None, false, 1, 1},
    {"UnknownBandActsAsNone", static_cast<Hardshiplevel>(9), true, 1, 1},
};

class GetStarTable : public testing::TestWithParam<StarCase> {};

TEST_P(GetStarTable, GivesTheBandsStars) {
  const StarCase& c = GetParam();
  LevelAsset level;
  level.hardshiplevel = c.band;
  // The two-argument GetStar takes the configuration directly, so this table needs neither a world
  // nor a manager.
  EXPECT_EQ(c.stars, level.GetStar(c.mistake, c.serverLimits ? ConfigWithLimits() : AppConfig()));
}

std::string CaseName(const testing::TestParamInfo<StarCase>& caseInfo) { return caseInfo.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, GetStarTable, testing::ValuesIn(kCases), CaseName);

TEST(GetStar, ReadsTheLimitsFromTheServersConfiguration) {
  // The limits arrive as text in a key and value list, so this covers the parsing as well as the
  // rule: 2 is at the minimum, 4 lies between and 5 is at the maximum.
  const AppConfig config = AppConfig::FromText(R"({"error_code": 0, "data": {"Main": [
      {"key": "hardship_level_a_min", "value": "2"}, {"key": "hardship_level_a_max", "value": "5"}]}})");
  LevelAsset level;
  level.hardshiplevel = Hardshiplevel::A;
  EXPECT_EQ(3, level.GetStar(2, config));
  EXPECT_EQ(2, level.GetStar(4, config));
  EXPECT_EQ(1, level.GetStar(5, config));
}

// A game's band overwrite reaches the catalogue and every other holder of the level.
TEST(SharedLevelRecord, OneRecordForTreeAndResult) {
  TermAsset term;
  term.itemAssets.push_back(std::make_shared<ItemAsset>());
  term.itemAssets[0]->levelAssets.push_back(std::make_shared<LevelAsset>());

  LevelResult result;
  EXPECT_EQ(nullptr, result.levelAsset);
  EXPECT_EQ(Courses::None, result.courses);
  EXPECT_EQ(Termes::None, result.termes);
  // This copies the shared pointer, not the level. The writes through the result below must
  // therefore show up when the level is read through the tree; a deep copy here would leave the
  // tree unchanged.
  result.levelAsset = term.itemAssets[0]->levelAssets[0];
  result.levelAsset->hardshiplevel = Hardshiplevel::B;
  result.levelAsset->isPlayed = true;

  const LevelAsset& inTree = *term.itemAssets[0]->levelAssets[0];
  EXPECT_EQ(Hardshiplevel::B, inTree.hardshiplevel);
  EXPECT_TRUE(inTree.isPlayed);
}

}  // namespace
