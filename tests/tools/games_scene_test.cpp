// The checked-in Games scene and the content catalogue, read as data: the catalogue trees have the shape the name
// tables give, every level names its item and a package of the catalogue, the term buttons open the rows where
// their terms begin, the course buttons reach both the progress copy and the menu switch, every course and term
// button shows a picture of its own, and the backdrop covers every screen.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/content_dir.h"
#include "tests/support/json_file.h"
#include "tests/support/latin_marks.h"

namespace {

using nlohmann::json;

const json& Scene() {
  static const json scene = testsupport::ReadJsonFile(testsupport::ContentDir() / "scenes" / "games.scene.json");
  return scene;
}

// Every object of the scene, depth first.
void Collect(const json& object, std::vector<const json*>& out) {
  out.push_back(&object);
  if (object.contains("children")) {
    for (const json& child : object["children"]) Collect(child, out);
  }
}

std::vector<const json*> AllObjects() {
  std::vector<const json*> objects;
  for (const json& root : Scene()["objects"]) Collect(root, objects);
  return objects;
}

// The fields of the first component of `type` in the scene (null when there is none).
json FieldsOf(const std::string& type) {
  for (const json* object : AllObjects()) {
    if (!object->contains("components")) continue;
    for (const json& component : (*object)["components"]) {
      if (component["type"] == type) return component.value("fields", json::object());
    }
  }
  return nullptr;
}

const json* ObjectById(const std::string& id) {
  for (const json* object : AllObjects()) {
    if (object->value("id", "") == id) return object;
  }
  return nullptr;
}

// The calls of the Button on the named child of the object with id `parentId`.
json ButtonCalls(const std::string& parentId, const std::string& childName) {
  const json* parent = ObjectById(parentId);
  if (parent == nullptr || !parent->contains("children")) return nullptr;
  for (const json& child : (*parent)["children"]) {
    if (child["name"] != childName) continue;
    for (const json& component : child["components"]) {
      if (component["type"] == "Button") return component["fields"]["onClick"];
    }
  }
  return nullptr;
}

std::set<std::string> CatalogueKeys() {
  std::set<std::string> keys;
  const json catalogue = testsupport::ReadJsonFile(testsupport::ContentDir() / "catalogue.json");
  for (const json& entry : catalogue["packages"]) keys.insert(entry["key"]);
  return keys;
}

struct TermCase {
  const char* name;
  const char* courseType;   // the course component holding the tree
  int term;
  int items;
  int levelsPerItem;
  int firstRow;             // the list row where the term begins
  const char* buttonName;   // the term's button (a name of the name tables)
  const char* termsMenuId;  // the course's term buttons in the terms menu
  const char* levelMenuId;  // and over the level list
  int gameLevel = -1;       // a level (within each item) that plays a game's package, or -1
  const char* gamePackage = "";
};

void PrintTo(const TermCase& c, std::ostream* os) { *os << c.name; }

class GamesSceneTerm : public ::testing::TestWithParam<TermCase> {};

TEST_P(GamesSceneTerm, TreeHasTheNameTablesShapeAndEveryLevelNamesItsItemAndAPackage) {
  const TermCase& c = GetParam();
  const json fields = FieldsOf(c.courseType);
  ASSERT_TRUE(fields.is_object());
  const json& term = fields["termAssets"][c.term];
  ASSERT_EQ(term["itemAssets"].size(), static_cast<std::size_t>(c.items));
  const std::set<std::string> keys = CatalogueKeys();
  std::set<std::string> packagesUsed;
  for (int item = 0; item < c.items; ++item) {
    const json& levels = term["itemAssets"][item]["levelAssets"];
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(c.levelsPerItem)) << "item " << item;
    for (int level = 0; level < c.levelsPerItem; ++level) {
      SCOPED_TRACE("item " + std::to_string(item) + " level " + std::to_string(level));
      EXPECT_EQ(levels[level]["levelName"], std::to_string(item));
      const std::string key = levels[level]["assetReferences"]["key"];
      EXPECT_TRUE(keys.count(key)) << key;
      packagesUsed.insert(key);
      if (c.gameLevel >= 0 && level == c.gameLevel) {
        EXPECT_EQ(key, c.gamePackage);
      }
      // A level without a game plays a sample, alternating along the list: even flat positions the drag sample.
      if (key.starts_with("levels/sample-")) {
        const int flat = item * c.levelsPerItem + level;
        EXPECT_EQ(key, flat % 2 == 0 ? "levels/sample-drag" : "levels/sample-one-part");
      }
    }
  }
  EXPECT_GE(packagesUsed.size(), 2u) << "every term plays more than one package";
}

TEST_P(GamesSceneTerm, BothSlotsOfEveryRowPlayDifferentPackages) {
  const TermCase& c = GetParam();
  const json fields = FieldsOf(c.courseType);
  ASSERT_TRUE(fields.is_object());
  const json& term = fields["termAssets"][c.term];
  auto keyAt = [&](int flat) -> std::string {
    return term["itemAssets"][flat / c.levelsPerItem]["levelAssets"][flat % c.levelsPerItem]["assetReferences"]
               ["key"];
  };
  for (int flat = 0; flat + 1 < c.items * c.levelsPerItem; flat += 2) {
    EXPECT_NE(keyAt(flat), keyAt(flat + 1)) << "row " << flat / 2;
  }
}

TEST_P(GamesSceneTerm, TermButtonsOpenTheRowWhereTheTermBegins) {
  const TermCase& c = GetParam();
  for (const auto& [menu, method] : {std::pair{c.termsMenuId, "OnclickTermsMenuBtn"},
                                     std::pair{c.levelMenuId, "OnclickTermBtn"}}) {
    SCOPED_TRACE(menu);
    const json calls = ButtonCalls(menu, c.buttonName);
    ASSERT_TRUE(calls.is_array());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["target"]["ref"], "#controller");
    EXPECT_EQ(calls[0]["method"], method);
    EXPECT_EQ(calls[0]["argument"], c.firstRow);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, GamesSceneTerm,
    ::testing::Values(
        TermCase{"Letters", "LiteratureTerms", 0, 32, 12, 0, "Letters", "termLiterature", "termBtnInLevelLiterature"},
        TermCase{"Words", "LiteratureTerms", 1, 32, 4, 192, "Words", "termLiterature", "termBtnInLevelLiterature", 0,
                 "levels/arcade/picture-bingo-words"},
        TermCase{"Numbers", "MathematicsTermsClass", 0, 25, 6, 0, "numbers", "termMathematics",
                 "termBtnMathematics"},
        TermCase{"Sums", "MathematicsTermsClass", 1, 25, 3, 75, "sum", "termMathematics", "termBtnMathematics", 0,
                 "levels/numbers/endless-number"},
        TermCase{"Shapes", "MathematicsTermsClass", 2, 10, 10, 113, "Shape", "termMathematics",
                 "termBtnMathematics"}),
    [](const ::testing::TestParamInfo<TermCase>& param) { return std::string(param.param.name); });

// A Persian reader starts at the right: the course buttons and each group of term buttons stand right to left in
// their order (the course's first term rightmost), and the list's row 0 starts at the right.
TEST(GamesScene, ButtonsAndTheListRunRightToLeft) {
  for (const char* group : {"courseMenu", "termLiterature", "termMathematics", "termBtnInLevelLiterature",
                            "termBtnMathematics"}) {
    SCOPED_TRACE(group);
    const json* parent = ObjectById(group);
    ASSERT_NE(parent, nullptr);
    const json& buttons = (*parent)["children"];
    ASSERT_GE(buttons.size(), 2u);
    for (std::size_t i = 1; i < buttons.size(); ++i) {
      EXPECT_LT(buttons[i]["rectTransform"]["anchoredPosition"][0].get<double>(),
                buttons[i - 1]["rectTransform"]["anchoredPosition"][0].get<double>())
          << buttons[i]["name"] << " is not left of " << buttons[i - 1]["name"];
    }
  }
  EXPECT_EQ(FieldsOf("LoopListView")["arrangeType"], "RightToLeft");
}

// A child who cannot read yet tells the buttons apart by their signs: every course and term button (in the terms
// menu and over the list) shows a picture beside its word, the two side by side inside the button, and no two
// courses nor two terms share a picture; a term's sign is the same in both of its places.
TEST(GamesScene, EveryCourseAndTermButtonShowsItsOwnPictureBesideItsWord) {
  std::map<std::string, std::string> pictureOfSprite;
  for (const json& asset : Scene()["assets"]) pictureOfSprite[asset["name"]] = asset.value("image", "");
  const auto child = [](const json& button, const char* name) -> const json* {
    if (!button.contains("children")) return nullptr;
    for (const json& c : button["children"]) {
      if (c["name"] == name) return &c;
    }
    return nullptr;
  };
  // The x range a child's rect covers in its button, whose pivot is its centre.
  const auto span = [](const json& rect) {
    const double x = rect["anchoredPosition"][0], width = rect["sizeDelta"][0];
    return std::pair{x - width / 2, x + width / 2};
  };
  std::map<std::string, std::string> termPictures;  // term button name -> picture
  std::set<std::string> coursePictures;
  for (const char* group : {"courseMenu", "termLiterature", "termMathematics", "termBtnInLevelLiterature",
                            "termBtnMathematics"}) {
    const json* parent = ObjectById(group);
    ASSERT_NE(parent, nullptr);
    std::set<std::string> groupPictures;
    for (const json& button : (*parent)["children"]) {
      SCOPED_TRACE(std::string(group) + "/" + button["name"].get<std::string>());
      const json* sign = child(button, "Sign");
      const json* label = child(button, "Label");
      ASSERT_NE(sign, nullptr);
      ASSERT_NE(label, nullptr);
      const json& image = (*sign)["components"][0];
      ASSERT_EQ(image["type"], "Image");
      EXPECT_EQ(image["fields"]["raycastTarget"], false) << "a tap on the picture presses the button";
      const std::string picture = pictureOfSprite[image["fields"]["sprite"]["asset"]];
      EXPECT_EQ(picture.rfind("art/", 0), 0u) << "the sign's sprite names no picture";
      groupPictures.insert(picture);
      if (std::string(group) == "courseMenu") {
        coursePictures.insert(picture);
      } else if (!termPictures.emplace(button["name"], picture).second) {
        EXPECT_EQ(termPictures[button["name"]], picture) << "the term shows another picture over the list";
      }
      const double half = (button["rectTransform"]["sizeDelta"][0].get<double>()) / 2;
      const auto [signLeft, signRight] = span((*sign)["rectTransform"]);
      const auto [wordLeft, wordRight] = span((*label)["rectTransform"]);
      EXPECT_GT(signLeft, wordRight) << "the picture stands at the right of the word, where reading starts";
      EXPECT_GE(wordLeft, -half);
      EXPECT_LE(signRight, half);
    }
    EXPECT_EQ(groupPictures.size(), (*parent)["children"].size()) << group << ": two buttons share a picture";
  }
  EXPECT_EQ(coursePictures.size(), 2u);
  std::set<std::string> distinct;
  for (const auto& [term, picture] : termPictures) distinct.insert(picture);
  EXPECT_EQ(distinct.size(), termPictures.size()) << "two terms share a picture";
  EXPECT_EQ(termPictures.size(), 5u);
}

// Every picture the scene shows (the menus' signs, the level list's logos and symbols) shows its numbers and letters
// as a Persian child reads them: no recipe of pictures.json it names, nor any layer of one, draws a Latin letter or
// digit (the skip count's logo was the 🔢 keycap, "1 2 3 4").
TEST(GamesScene, NoPictureShowsALatinLetterOrDigit) {
  const json pictures = testsupport::ReadJsonFile(testsupport::ContentDir() / "art" / "pictures.json");
  int looked = 0;
  for (const json& asset : Scene()["assets"]) {
    const std::string image = asset.value("image", "");
    if (image.rfind("art/", 0) != 0) continue;
    const std::string key = image.substr(4, image.size() - 8);
    if (!pictures.contains(key)) continue;  // a text key: its code points are the symbol's own
    const json& recipe = pictures[key];
    std::vector<const json*> parts{&recipe};
    if (recipe.contains("layers")) {
      for (const json& layer : recipe["layers"]) parts.push_back(&layer);
    }
    for (const json* part : parts) {
      for (const char* field : {"emoji", "text"}) {
        for (char32_t c : testsupport::DecodeUtf8(part->value(field, ""))) {
          EXPECT_FALSE(testsupport::IsLatinMark(c)) << asset["name"].get<std::string>() << " (" << key << ") shows U+"
                                                    << std::hex << static_cast<unsigned>(c);
        }
      }
    }
    ++looked;
  }
  EXPECT_GT(looked, 30);
}

// The menus' backdrop covers the canvas on every screen from 4:3 to 20:9 (the canvas scaler keeps its reference box
// whole and widens or heightens it), with no band at any side, and its picture is drawn at its own proportions.
TEST(GamesScene, TheBackdropCoversTheCanvasOnEveryScreenFrom4By3To20By9) {
  const json scaler = FieldsOf("CanvasScaler");
  ASSERT_EQ(scaler["screenMatchMode"], "Expand");
  const double referenceWidth = scaler["referenceResolution"][0], referenceHeight = scaler["referenceResolution"][1];
  const json* background = ObjectById("uiBackground");
  ASSERT_NE(background, nullptr);
  const json& rect = (*background)["rectTransform"];
  ASSERT_EQ(rect["anchorMin"], json({0.5, 0.5}));
  ASSERT_EQ(rect["anchoredPosition"], json({0, 0}));
  const double width = rect["sizeDelta"][0], height = rect["sizeDelta"][1];
  for (const auto& [screenWidth, screenHeight] :
       {std::pair{1280.0, 720.0}, {1920.0, 1080.0}, {2340.0, 1080.0}, {2400.0, 1080.0}, {2048.0, 1536.0},
        {2732.0, 2048.0}, {4.0, 3.0}, {20.0, 9.0}}) {
    SCOPED_TRACE(std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
    const double scale = std::min(screenWidth / referenceWidth, screenHeight / referenceHeight);
    EXPECT_GE(width + 1e-6, screenWidth / scale);
    EXPECT_GE(height + 1e-6, screenHeight / scale);
  }
  const std::string sprite = (*background)["components"][0]["fields"]["sprite"]["asset"];
  for (const json& asset : Scene()["assets"]) {
    if (asset["name"] != sprite) continue;
    EXPECT_DOUBLE_EQ(asset["width"].get<double>() / asset["height"].get<double>(), width / height);
    EXPECT_EQ(asset.value("image", "").rfind("art/", 0), 0u);
  }
}

// The back button is drawn over everything of the canvas, the loading screen too, so a child can always step back
// (while a level loads the list comes back and the level opens when it arrives).
TEST(GamesScene, TheBackButtonIsOverTheLoadingScreen) {
  const json* canvas = nullptr;
  for (const json& root : Scene()["objects"]) {
    if (root["name"] == "Canvas") canvas = &root;
  }
  ASSERT_NE(canvas, nullptr);
  const json& children = (*canvas)["children"];
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children.back()["name"], "BackBtn");
}

// The list opens on whole rows: its viewport is as wide as a whole number of rows with the padding between them,
// and rows are shown only while they overlap it, so none hangs cut over the viewport's end.
TEST(GamesScene, TheListsViewportHoldsWholeRows) {
  const json view = FieldsOf("LoopListView");
  const json* list = ObjectById("levelList");
  const json* row = ObjectById("levelRow");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(row, nullptr);
  const double width = (*list)["rectTransform"]["sizeDelta"][0];
  const double rowWidth = (*row)["rectTransform"]["sizeDelta"][0];
  const double padding = view["itemPadding"];
  const double rows = (width + padding) / (rowWidth + padding);
  EXPECT_GE(rows, 4.0);
  EXPECT_DOUBLE_EQ(rows, std::round(rows)) << width << " units hold " << rows << " rows";
  EXPECT_EQ(view["recycleMargin"], 0);
}

// The levels whose name has a game play that game's package for the term, for every item of the term.
TEST(GamesScene, GameLevelsPlayTheirGamesPackageForTheTerm) {
  struct Case {
    const char* courseType;
    int term;
    int level;  // index in the term's level names
    const char* key;
  };
  for (const Case& c : {Case{"LiteratureTerms", 1, 1, "levels/shapes/feed-the-aliens-words"},
                        Case{"MathematicsTermsClass", 0, 5, "levels/shapes/feed-the-aliens-numbers"},
                        Case{"MathematicsTermsClass", 2, 7, "levels/shapes/feed-the-aliens-shapes"},
                        Case{"MathematicsTermsClass", 2, 3, "levels/shapes/shape-jigsaw-shapes"},
                        Case{"MathematicsTermsClass", 2, 0, "levels/shapes/shape-bubbles-shapes"},
                        Case{"LiteratureTerms", 0, 10, "levels/shapes/laser-ship-letters"},
                        Case{"MathematicsTermsClass", 0, 3, "levels/shapes/laser-ship-numbers"},
                        Case{"MathematicsTermsClass", 2, 1, "levels/shapes/laser-ship-shapes"}}) {
    SCOPED_TRACE(c.key);
    const json fields = FieldsOf(c.courseType);
    const json& items = fields["termAssets"][c.term]["itemAssets"];
    ASSERT_FALSE(items.empty());
    for (const json& item : items) EXPECT_EQ(item["levelAssets"][c.level]["assetReferences"]["key"], c.key);
  }
}

TEST(GamesScene, CourseButtonsCallTheProgressCopyAndThenTheMenuSwitch) {
  struct Case {
    const char* button;
    const char* course;
    const char* copy;
    const char* menu;
  };
  for (const Case& c : {Case{"Literature", "#literatureTerms", "OnclickLiteratureCourse",
                             "OnclickLiteratureCourseMenuBtn"},
                        Case{"Mathematics", "#mathematicsTerms", "OnclickMathematicsCourse",
                             "OnclickMathematicsCourseMenuBtn"}}) {
    SCOPED_TRACE(c.button);
    const json calls = ButtonCalls("courseMenu", c.button);
    ASSERT_TRUE(calls.is_array());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["target"]["ref"], c.course);
    EXPECT_EQ(calls[0]["method"], c.copy);
    EXPECT_EQ(calls[1]["target"]["ref"], "#controller");
    EXPECT_EQ(calls[1]["method"], c.menu);
  }
}

// The course gives the numbers' level 3 and the shapes' level 1 their shared references when it opens: the same
// packages the tree holds there, so the levels keep their game.
TEST(GamesScene, TheSharedReferencesAreThePackagesOfTheirLevels) {
  const json math = FieldsOf("MathematicsTermsClass");
  const auto levelKey = [&math](int term, int level) {
    return math["termAssets"][term]["itemAssets"][0]["levelAssets"][level]["assetReferences"]["key"];
  };
  EXPECT_EQ(math["numbersSharedLevel"]["key"], levelKey(0, 3));
  EXPECT_EQ(math["shapesSharedLevel"]["key"], levelKey(2, 1));
}

TEST(GamesScene, EveryPackageKeyOfTheSceneAndThePackagesIsInTheCatalogue) {
  const std::set<std::string> keys = CatalogueKeys();
  const json math = FieldsOf("MathematicsTermsClass");
  for (const char* shared : {"numbersSharedLevel", "shapesSharedLevel"}) {
    EXPECT_TRUE(keys.count(math[shared]["key"])) << shared;
  }
  const json catalogue = testsupport::ReadJsonFile(testsupport::ContentDir() / "catalogue.json");
  for (const json& entry : catalogue["packages"]) {
    const json package = testsupport::ReadJsonFile(testsupport::ContentDir() / entry["location"].get<std::string>());
    ASSERT_TRUE(package.is_object()) << entry["location"];
    const std::string text = package.dump();
    for (std::size_t at = text.find("{\"key\":"); at != std::string::npos; at = text.find("{\"key\":", at + 1)) {
      const std::string key = json::parse(text.substr(at, text.find('}', at) - at + 1))["key"];
      // "packageKey#assetName" names one asset of a package (the content system's asset references).
      const std::size_t hash = key.rfind('#');
      const bool assetOfPackage = hash != std::string::npos && keys.count(key.substr(0, hash)) > 0;
      EXPECT_TRUE(keys.count(key) || assetOfPackage) << entry["key"] << " names " << key;
    }
  }
}

TEST(GamesScene, MainCameraAndTheLevelControlersOwnObject) {
  const json* camera = nullptr;
  const json* controller = nullptr;
  for (const json& root : Scene()["objects"]) {
    if (root["name"] == "Main Camera") camera = &root;
    if (root["name"] == "LevelControler") controller = &root;
  }
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ((*camera)["tag"], "MainCamera");
  EXPECT_EQ((*camera)["transform"]["position"], json({0, 0, -10}));
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->contains("children")) << "every child of the controller is destroyed at a level load";
}

}  // namespace

TEST(GamesSceneGames, EveryLetterPlaysTheLetterJourneyAtItsAlphabetTracingLevel) {
  const json fields = FieldsOf("LiteratureTerms");
  ASSERT_TRUE(fields.is_object());
  const json& items = fields["termAssets"][0]["itemAssets"];
  ASSERT_EQ(items.size(), 32u);
  for (std::size_t item = 0; item < items.size(); ++item) {
    const json& level = items[item]["levelAssets"][8];  // "AlphabetTracing" in the letters term's level names
    EXPECT_EQ(level["assetReferences"]["key"], "levels/tracing/letter-journey-letters") << "item " << item;
    EXPECT_EQ(level["levelName"], std::to_string(item));
  }
}

TEST(GamesSceneGames, TheLettersAlternateBetweenTheTrayAndTheCrabsAtTheirAlphabetPuzzleLevel) {
  const json fields = FieldsOf("LiteratureTerms");
  ASSERT_TRUE(fields.is_object());
  const json& items = fields["termAssets"][0]["itemAssets"];
  ASSERT_EQ(items.size(), 32u);
  for (std::size_t item = 0; item < items.size(); ++item) {
    const json& level = items[item]["levelAssets"][7];  // "AlphabetPuzzle" in the letters term's level names
    EXPECT_EQ(level["assetReferences"]["key"],
              item % 2 == 0 ? "levels/letters/build-letter" : "levels/letters/build-letter-crab")
        << "item " << item;
  }
}
