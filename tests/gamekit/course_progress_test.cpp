// The course progress copy: the first child's server progress reaches the catalogue tree by the name tables, and
// everything that does not match is left alone; the course buttons hand the same records to the level controller.
#include "gamekit/course/literature_terms.h"
#include "gamekit/course/mathematics_terms_class.h"
#include "gamekit/level/level_controler.h"

#include "engine/content/package.h"
#include "engine/engine.h"
#include "levels/game_manager.h"
#include "platform/json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A tree of `terms` terms, each with `items` items of `levels` fresh levels.
std::vector<std::shared_ptr<TermAsset>> Tree(int terms, int items, int levels) {
  std::vector<std::shared_ptr<TermAsset>> tree;
  for (int t = 0; t < terms; ++t) {
    // The reference is to the term the pointer owns, not to the slot in the vector, so it stays
    // valid when a later emplace_back moves the slots.
    TermAsset& term = *tree.emplace_back(std::make_shared<TermAsset>());
    for (int i = 0; i < items; ++i) {
      auto item = std::make_shared<ItemAsset>();
      for (int k = 0; k < levels; ++k) item->levelAssets.push_back(std::make_shared<LevelAsset>());
      term.itemAssets.push_back(item);
    }
  }
  return tree;
}

// Indexes are in the order term, item, level. Nothing is checked, so each must lie inside the tree
// and the entries on the way must not be null.
const LevelAsset& LevelAt(const std::vector<std::shared_ptr<TermAsset>>& tree, int t, int i, int k) {
  return *tree[static_cast<std::size_t>(t)]->itemAssets[static_cast<std::size_t>(i)]->levelAssets[static_cast<std::size_t>(k)];
}

class CourseProgress : public ::testing::Test {
 protected:
  // The objects are created in the body because the world member has to exist first. No test
  // passes the manager or the controller to a course, so the course finds both by itself.
  CourseProgress() {
    engine::GameObject* shell = engine::GameObject::Create("GameManager");
    manager = shell->AddComponent<GameManager>();
    controller = engine::GameObject::Create("LevelControler")->AddComponent<Game::Controller::LevelControler>();
  }
  // Wraps the given courses in a user with a single child. A failed assertion here leaves only
  // this helper, not the calling test, and the old user data then stays in place.
  void SignIn(const std::string& coursesJson) {
    const std::string user = R"({"id": 7, "players": [{"id": 11, "courses": )" + coursesJson + "}]}";
    auto parsed = platform::ParseJson(user);
    ASSERT_TRUE(parsed.has_value());
    manager->userdata = Data::User::UserData(platform::JsonView(*parsed));
  }

  engine::LogCapture log;
  engine::World world;
  GameManager* manager;
  Game::Controller::LevelControler* controller;
};

TEST_F(CourseProgress, MatchedLevelsAreCopiedAndEverythingElseKeepsItsValues) {
  auto* course = engine::GameObject::Create("Literature")->AddComponent<LiteratureTerms>();
  course->termAssets = Tree(2, 3, 12);
  LevelAsset& untouched = *course->termAssets[0]->itemAssets[1]->levelAssets[0];
  // The value 9 marks a level in the same item as the matched one, so an overwrite or a reset of
  // its neighbours would show.
  untouched.StarCount = 9;
  // The course name matches nothing, yet the course is still used. The data also holds a repeated
  // level name, unknown level and item names, and a third term although the tree has only two.
  SignIn(R"([{"n": "whatever", "terms": [
      {"n": "Letters", "items": [
          {"n": "Beh", "levels": [{"n": "WordBloob", "p": true, "s": 2, "h": 1},
                                   {"n": "WordBloob", "p": false, "s": 1},
                                   {"n": "NoSuchGame", "p": true, "s": 3}]},
          {"n": "NoSuchLetter", "levels": [{"n": "PaintFind", "p": true, "s": 3}]},
          {"n": "Ye", "levels": [{"n": "PaintFind", "p": true, "s": 3}]}]},
      {"n": "Words", "items": [{"n": "Alef", "levels": [{"n": "FeedTheMonster", "p": true, "s": 1, "h": "3"}]}]},
      {"n": "beyond the tree", "items": [{"n": "Alef", "levels": [{"n": "PaintFind", "p": true}]}]}]}])");

  course->OnclickLiteratureCourse();

  const LevelAsset& copied = LevelAt(course->termAssets, 0, 1, 1);  // Beh, WordBloob
  EXPECT_TRUE(copied.isPlayed) << "the first server level of that name wins";
  EXPECT_EQ(copied.StarCount, 2);
  // The difficulty arrives as the number 1 here and as the string "3" in the second term; they
  // read as A and C, so both forms must be accepted.
  EXPECT_EQ(copied.hardshiplevel, Hardshiplevel::A);
  EXPECT_EQ(untouched.StarCount, 9) << "an unmatched catalogue level keeps its values";
  EXPECT_FALSE(LevelAt(course->termAssets, 0, 0, 0).isPlayed) << "an unknown item name is skipped";
  // Level 1 is WordBloob in the first term but FeedTheMonster in this one, so a lookup in the
  // wrong name table would miss this slot.
  const LevelAsset& words = LevelAt(course->termAssets, 1, 0, 1);  // later terms use the words level names
  EXPECT_TRUE(words.isPlayed);
  EXPECT_EQ(words.hardshiplevel, Hardshiplevel::C);

  ASSERT_EQ(controller->termAssets.size(), 2u);
  // Compares pointers, not contents: the controller must hold the same term records, so that a
  // change made through one side is seen by the other.
  EXPECT_EQ(controller->termAssets[0], course->termAssets[0]) << "shared records";
  EXPECT_EQ(controller->courseName, CourseName::Literature);
}

TEST_F(CourseProgress, MissingRecordsLeaveTheTreeUnchanged) {
  struct Case {
    const char* name;
    const char* courses;  // nullptr: no user at all
  };
  const Case cases[] = {
      {"no user", nullptr},
      {"empty courses", "[]"},
      {"courses not a list", R"({"n": "Literature"})"},
      {"term without items", R"([{"terms": [{"n": "Letters"}]}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager outlives each pass of the loop, so without this reset a case that signs nobody
    // in would run with the user of another case.
    manager->userdata = Data::User::UserData();
    if (c.courses != nullptr) SignIn(c.courses);
    auto* course = engine::GameObject::Create("Literature")->AddComponent<LiteratureTerms>();
    course->termAssets = Tree(1, 1, 1);
    // A non-default star count makes both kinds of damage visible: copying from bad data and
    // resetting to zero.
    course->termAssets[0]->itemAssets[0]->levelAssets[0]->StarCount = 5;
    course->OnclickLiteratureCourse();
    EXPECT_EQ(LevelAt(course->termAssets, 0, 0, 0).StarCount, 5);
    EXPECT_FALSE(LevelAt(course->termAssets, 0, 0, 0).isPlayed);
  }
}

TEST_F(CourseProgress, MathematicsUsesItsTablesAndSharesTwoLevels) {
  auto* course = engine::GameObject::Create("Mathematics")->AddComponent<MathematicsTermsClass>();
  course->termAssets = Tree(3, 2, 10);
  course->termAssets[2]->itemAssets[1]->levelAssets.resize(1);  // a short item: its level 1 slot is missing
  // The first reference is expected in level 3 of both items of the first term, the second in
  // level 1 of the third term. The shortened item has no level 1, so filling in the references has
  // to skip it too.
  course->numbersSharedLevel = engine::ContentReference("levels/numbers-shared");
  course->shapesSharedLevel = engine::ContentReference("levels/shapes-shared");
  // The Mathematics record comes second in the course list, and its terms carry no names, so terms
  // are paired with the tree by position.
  SignIn(R"([{"n": "Literature"}, {"n": "Mathematics", "terms": [
      {"items": [{"n": "2", "levels": [{"n": "TreeParty", "p": true, "s": 3}]}]},
      {"items": [{"n": "1", "levels": [{"n": "Daberna", "p": true, "s": 1}]}]},
      {"items": [{"n": "Mostatil", "levels": [{"n": "ShapePuzzle", "p": true, "s": 2}]}]}]}])");

  course->OnclickMathematicsCourse();

  EXPECT_TRUE(LevelAt(course->termAssets, 0, 1, 4).isPlayed);  // "2", TreeParty
  EXPECT_TRUE(LevelAt(course->termAssets, 1, 0, 1).isPlayed);  // "1", Daberna in the sums term
  // The shortened item keeps only level 0. Its value of 0 shows that the two stars meant for the
  // missing slot did not land on the neighbour.
  EXPECT_EQ(LevelAt(course->termAssets, 2, 1, 0).StarCount, 0) << "Mostatil's ShapePuzzle slot is missing";
  EXPECT_EQ(LevelAt(course->termAssets, 0, 0, 3).assetReferences.RuntimeKey(), "levels/numbers-shared");
  EXPECT_EQ(LevelAt(course->termAssets, 0, 1, 3).assetReferences.RuntimeKey(), "levels/numbers-shared");
  EXPECT_EQ(LevelAt(course->termAssets, 2, 0, 1).assetReferences.RuntimeKey(), "levels/shapes-shared");
  EXPECT_EQ(controller->courseName, CourseName::Mathematics);
}

TEST_F(CourseProgress, TheTreeLoadsFromTheSceneAsSharedRecordsAndReportsItsProgress) {
  // The raw string needs its own delimiter because "Alef(Clone)" contains a closing bracket
  // followed by a quote, which would end a plain raw string early.
  const std::string text = R"json({"format": 1, "objects": [{"name": "Literature", "components": [
      {"type": "LiteratureTerms", "fields": {"Name": ["Alef(Clone)", "Beh"], "termAssets": [
          {"itemAssets": [{"levelAssets": [{"assetReferences": {"key": "levels/alef-0"}, "levelName": "0"}, null]}]}]}}]}]})json";
  std::string error;
  auto package = engine::content::ParsePackage(text, "games.scene.json", {}, &error);
  ASSERT_NE(package, nullptr) << error;
  auto* course = engine::content::InstantiatePackage(*package)->GetComponent<LiteratureTerms>();
  ASSERT_EQ(course->termAssets.size(), 1u);
  const auto& levels = course->termAssets[0]->itemAssets[0]->levelAssets;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0]->assetReferences.RuntimeKey(), "levels/alef-0");
  EXPECT_EQ(levels[0]->levelName, "0");
  EXPECT_EQ(levels[1], nullptr) << "a null entry stays null and is skipped by every reader";

  levels[0]->isPlayed = true;
  levels[0]->StarCount = 2;
  // The result is left in tempdata. The level is written as PaintFind, from its position, and not
  // by its levelName "0"; the null second level leaves no entry at all.
  course->GetAssetJasonObject();
  // An exact text comparison, so key order counts: items before n, then n, p, s. The item's name
  // appears without its "(Clone)" ending.
  EXPECT_EQ(course->tempdata,
            R"([{"items":[{"levels":[{"n":"PaintFind","p":true,"s":2}],"n":"Alef"}],"n":"Letters"}])");
  // The null entry is still in the list, so the reset has to pass over it while clearing the
  // played level.
  course->SetDefultValue();
  EXPECT_FALSE(levels[0]->isPlayed);
  course->MakeList();
  // Each name is quoted, loses the "(Clone)" ending and is followed by a comma and a line break,
  // the last one included.
  EXPECT_EQ(course->temp, "\"Alef\",\n\"Beh\",\n");
}

}  // namespace
