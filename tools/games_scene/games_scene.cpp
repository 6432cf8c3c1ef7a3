#include "tools/games_scene/games_scene.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/picture_names.h"
#include "tools/games_scene/course_catalogue.h"
#include "tools/games_scene/level_row_template.h"

namespace games_scene {

namespace {

// Sprite tables of the level list: row backgrounds (pairs repeating every four rows), one game logo per level
// position of each term, and the symbols (Literature: one per letter; Mathematics: the digits 0-9, then the shapes).
constexpr int kRowBackgrounds = 8;
constexpr int kLiteratureSymbols = 32;
constexpr int kMathSymbols = 20;
constexpr int kDesignWidth = 1920;
constexpr int kDesignHeight = 1080;

std::string Numbered(const std::string& stem, int i) {
  return stem + (i < 10 ? "-0" : "-") + std::to_string(i);
}

int LevelPositions(const std::vector<TermShape>& terms) {
  int positions = 0;
  for (const TermShape& term : terms) positions += term.levelsPerItem;
  return positions;
}

Json SpriteList(const std::string& stem, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(Asset(Numbered(stem, i)));
  return list;
}

// The scene's sprites with their pictures: the list's panels and icons, row backgrounds in four colours, each
// level position's game as its logo, each letter, digit and shape as its symbol.
Json Assets(const LevelsData& names) {
  Json assets = Json::array();
  // The panel is stretched over the whole screen behind the menus and the list: drawn at 512 pixels its rounded
  // corners stay smooth there (at 128 their steps showed at every size).
  struct Fixed {
    const char* name;
    const char* picture;
    int size;
  };
  const Fixed fixed[] = {{"panel", "panel", 512},       {"button", "button", 128}, {"play-icon", "play", 128},
                         {"lock-icon", "lock", 128},    {"download", "download", 128},
                         {"loading", "loading", 128}};
  for (const Fixed& f : fixed) assets.push_back(PictureSprite(f.name, art::PictureFile(f.picture), f.size));
  const char* rowColours[] = {"row-yellow", "row-blue", "row-green", "row-pink"};
  for (int i = 0; i < kRowBackgrounds; ++i) {
    assets.push_back(PictureSprite(Numbered("row-background", i), art::PictureFile(rowColours[(i / 2) % 4])));
  }
  auto addLogos = [&assets](const std::string& stem, const std::vector<TermShape>& terms) {
    int i = 0;
    for (const TermShape& term : terms) {
      for (const std::string& game : *term.levelNames) {
        assets.push_back(PictureSprite(Numbered(stem, i++), art::PictureFile(game)));
      }
    }
  };
  addLogos("logo-literature", LiteratureShape(names));
  const std::u32string letters = art::PersianAlphabet();
  for (int i = 0; i < kLiteratureSymbols; ++i) {
    assets.push_back(PictureSprite(Numbered("symbol-letter", i), art::TextPictureFile(letters.substr(i, 1))));
  }
  addLogos("logo-math", MathematicsShape(names));
  const char* shapes[] = {"square", "rectangle", "triangle", "circle", "diamond",
                          "pentagon", "hexagon", "star", "heart", "semicircle"};
  for (int i = 0; i < kMathSymbols; ++i) {
    const std::string image =
        i < 10 ? art::TextPictureFile(std::u32string(1, U'\u06F0' + i)) : art::PictureFile(shapes[i - 10]);
    assets.push_back(PictureSprite(Numbered("symbol-math", i), image));
  }
  return assets;
}

ObjectJson Label(const std::string& text, int fontSize) {
  return ObjectJson("Label").Rect(Stretched()).Add(
      "Text", Json{{"text", text}, {"fontSize", fontSize}, {"color", "#2B2B2B"}, {"alignment", "MiddleCenter"},
                   {"rightToLeft", true}, {"raycastTarget", false}});  // dark on the light buttons
}

// A button: an image, the Button with its calls, and a label.
ObjectJson ButtonObject(const std::string& name, const RectSpec& rect, Json onClick, const std::string& label,
                        int fontSize = 48) {
  return ObjectJson(name)
      .Rect(rect)
      .Add("Image", Json{{"sprite", Asset("button")}})
      .Add("Button", Json{{"onClick", std::move(onClick)}})
      .Child(Label(label, fontSize));
}

// Buttons side by side, `spacing` apart, centred on the parent, the first at the right: a Persian reader starts
// there.
double RowX(std::size_t i, std::size_t count, double spacing) {
  return (static_cast<double>(count - 1) / 2.0 - static_cast<double>(i)) * spacing;
}

// One course's term buttons, each calling the controller's `method` with the row where its term begins.
ObjectJson TermButtons(const std::string& name, const std::string& id, const LevelsData::Names& termNames,
                       const std::vector<std::string>& labels, const std::vector<TermShape>& shape,
                       const std::string& method, const RectSpec& rect, double width, double height) {
  const std::vector<int> firstRows = TermFirstRows(shape);
  ObjectJson group(name);
  group.Id(id).Inactive().Rect(rect);
  for (std::size_t t = 0; t < termNames.size() && t < firstRows.size(); ++t) {
    group.Child(ButtonObject(termNames[t], Centered(width, height, RowX(t, termNames.size(), width + 60), 0),
                             Json::array({Call("controller", method, firstRows[t])}),
                             t < labels.size() ? labels[t] : termNames[t], height >= 200 ? 56 : 36));
  }
  return group;
}

const std::vector<std::string> kLiteratureTermLabels = {"حروف", "کلمات"};
const std::vector<std::string> kMathematicsTermLabels = {"اعداد", "جمع", "شکل‌ها"};

ObjectJson CourseMenu() {
  constexpr double kSpacing = 600;
  return ObjectJson("CourseMenu")
      .Id("courseMenu")
      .Rect(Stretched())
      .Child(ButtonObject("Literature", Centered(420, 320, RowX(0, 2, kSpacing), 0),
                          Json::array({Call("literatureTerms", "OnclickLiteratureCourse"),
                                       Call("controller", "OnclickLiteratureCourseMenuBtn")}),
                          "ادبیات", 64))
      .Child(ButtonObject("Mathematics", Centered(420, 320, RowX(1, 2, kSpacing), 0),
                          Json::array({Call("mathematicsTerms", "OnclickMathematicsCourse"),
                                       Call("controller", "OnclickMathematicsCourseMenuBtn")}),
                          "ریاضی", 64));
}

ObjectJson TermsMenu(const LevelsData& names) {
  return ObjectJson("TermsMenu")
      .Id("termsMenu")
      .Inactive()
      .Rect(Stretched())
      .Child(TermButtons("TermLiterature", "termLiterature", names.termNameLiterature, kLiteratureTermLabels,
                         LiteratureShape(names), "OnclickTermsMenuBtn", Stretched(), 360, 240))
      .Child(TermButtons("TermMathematics", "termMathematics", names.termNameMathematics, kMathematicsTermLabels,
                         MathematicsShape(names), "OnclickTermsMenuBtn", Stretched(), 360, 240));
}

// The list view on its viewport, its data source and its driver; the row template under the moving content.
// Row 0 starts at the right, where a Persian reader starts, and the viewport holds five whole rows, so the list
// opens (a term's first row at the start, offset 0) with no row cut; rows are shown only while they overlap it.
// Rows fade and shrink by their distance from the snap point, which sits on the first row's place, so the first
// row a child meets is the largest, and the fade is gentle enough for the fifth to stay readable.
constexpr int kRowsInView = 5;
constexpr double kRowPadding = 20;
constexpr double kListWidth = kRowsInView * kLevelRowWidth + (kRowsInView - 1) * kRowPadding;

ObjectJson LevelList(const LevelsData& names) {
  Json source{{"scroolMode", "Game1"},
              {"horizontalGallery", Ref("levelListDriver")},
              {"backGrounds", SpriteList("row-background", kRowBackgrounds)},
              {"LevelLogoesLiterature", SpriteList("logo-literature", LevelPositions(LiteratureShape(names)))},
              {"symbolIconsLiterature", SpriteList("symbol-letter", kLiteratureSymbols)},
              {"LevelLogoesMath", SpriteList("logo-math", LevelPositions(MathematicsShape(names)))},
              {"symbolIconsMath", SpriteList("symbol-math", kMathSymbols)}};
  ObjectJson content("Content");
  content.Id("listContent").Rect(Stretched()).Child(LevelRowTemplate());
  return ObjectJson("LevelList")
      .Id("levelList")
      .Rect(Centered(kListWidth, 760, 0, -50))
      .Add("Image", Json{{"sprite", Asset("panel")}, {"color", "#FFFFFF00"}})  // catches drags between rows
      .Add("LoopListView",
           Json{{"arrangeType", "RightToLeft"}, {"content", Ref("listContent")}, {"itemPadding", kRowPadding},
                {"recycleMargin", 0}, {"itemSnapEnable", false},
                {"viewPortSnapPivot", {1 - kLevelRowWidth / 2 / kListWidth, 0.5}}, {"itemSnapPivot", {0.5, 0.5}},
                {"inertia", true}},
           "levelListView")
      .Add("DataSourceMgr", std::move(source), "dataSource")
      .Add("HorizontalGalleryDemoScript",
           Json{{"mLoopListView", Ref("levelListView")}, {"DS", Ref("dataSource")}, {"ScaleOfset", 4200},
                {"hasScale", true}},
           "levelListDriver")
      .Child(std::move(content));
}

ObjectJson LevelMenu(const LevelsData& names) {
  RectSpec termBar = Centered(1400, 120, 0, 440);
  ObjectJson scroolUi("ScroolUi");
  scroolUi.Id("scroolUi")
      .Rect(Stretched())
      .Child(LevelList(names))
      .Child(TermButtons("TermBtnLiterature", "termBtnInLevelLiterature", names.termNameLiterature,
                         kLiteratureTermLabels, LiteratureShape(names), "OnclickTermBtn", termBar, 260, 100))
      .Child(TermButtons("TermBtnMathematics", "termBtnMathematics", names.termNameMathematics,
                         kMathematicsTermLabels, MathematicsShape(names), "OnclickTermBtn", termBar, 260, 100));
  return ObjectJson("LevelMenu").Id("levelMenu").Inactive().Rect(Stretched()).Child(std::move(scroolUi));
}

ObjectJson UiCanvas(const LevelsData& names) {
  ObjectJson canvas("Canvas");
  // The layout is drawn for 1920 x 1080 units; Expand fits all of that box on every screen (wider screens get
  // more width, 4:3 ones more height), so nothing placed in it leaves the screen.
  canvas.Add("Canvas", Json{{"renderMode", "ScreenSpaceOverlay"}})
      .Add("CanvasScaler", Json{{"uiScaleMode", "ScaleWithScreenSize"},
                                {"referenceResolution", {kDesignWidth, kDesignHeight}},
                                {"screenMatchMode", "Expand"}})
      .Add("GraphicRaycaster");
  canvas.Child(ObjectJson("Background")
                   .Id("uiBackground")
                   .Rect(Stretched())
                   .Add("Image", Json{{"sprite", Asset("panel")}, {"color", "#FFF4D6"}, {"raycastTarget", false}}));
  canvas.Child(CourseMenu());
  canvas.Child(TermsMenu(names));
  canvas.Child(LevelMenu(names));
  // Over a running level: the holder of the extra interface package (the controller's MakeUI).
  canvas.Child(ObjectJson("GameUi")
                   .Id("gameUi")
                   .Inactive()
                   .Rect(Stretched())
                   .Child(ObjectJson("UiControler").Id("uiControler").Rect(Stretched())));
  canvas.Child(ButtonObject("BackBtn", TopLeft(140, 140, 30, 30),
                            Json::array({Call("controller", "OnclickBackBtn")}), "→", 64)
                   .Id("backBtn")
                   .Inactive());
  canvas.Child(ObjectJson("LoadingBackGround")
                   .Id("loadingBackGround")
                   .Inactive()
                   .Rect(Stretched())
                   .Add("Image", Json{{"sprite", Asset("panel")}, {"color", "#FFF4D6"}}));
  canvas.Child(ObjectJson("Loading")
                   .Id("loading")
                   .Inactive()
                   .Rect(Centered(200, 200))
                   .Add("Image", Json{{"sprite", Asset("loading")}, {"raycastTarget", false}}));
  return canvas;
}

ObjectJson LevelControlerObject() {
  Json fields{{"courseMenu", Ref("courseMenu")},
              {"termsMenu", Ref("termsMenu")},
              {"levelMenu", Ref("levelMenu")},
              {"backBtn", Ref("backBtn")},
              {"termLiterature", Ref("termLiterature")},
              {"termMathematics", Ref("termMathematics")},
              {"termBtnInLevelLiterature", Ref("termBtnInLevelLiterature")},
              {"termBtnMathematics", Ref("termBtnMathematics")},
              {"courseName", "Literature"},
              {"dataSourceMgr", Ref("dataSource")},
              {"loplistView", Ref("levelListView")},
              {"uiReference", nullptr},
              {"uiControler", Ref("uiControler")},
              {"scroolUi", Ref("scroolUi")},
              {"GameUi", Ref("gameUi")},
              {"uiBackgroundObg", Ref("uiBackground")},
              {"loadingObj", Ref("loading")},
              {"loadingBackGround", Ref("loadingBackGround")}};
  // Levels are loaded under this object and its children are destroyed at every load: it has none of its own.
  return ObjectJson("LevelControler")
      .Position(0, 0, 0)
      .Add("LevelControler", std::move(fields), "controller");
}

}  // namespace

Json GamesScene(const LevelsData& names) {
  std::vector<ObjectJson> roots;
  // The pose every level starts from (the controller's SetCamera puts it back after each level).
  roots.push_back(ObjectJson("Main Camera").Tag("MainCamera").Position(0, 0, -10).Add(
      "Camera", Json{{"orthographicSize", 4.5}}));
  roots.push_back(ObjectJson("EventSystem").Add("EventSystem"));
  roots.push_back(ObjectJson("GameManager").Add("GameManager"));
  roots.push_back(ObjectJson("AudioManager").Add("AudioManager"));
  roots.push_back(ObjectJson("EventManager").Add("EventSender.EventManager"));
  roots.push_back(ObjectJson("GoogleAds").Add("GoogleAds"));
  roots.push_back(ObjectJson("LiteratureTerms")
                      .Add("LiteratureTerms", Json{{"termAssets", TermAssetsJson(LiteratureShape(names))}},
                           "literatureTerms"));
  // The two shared references are the numbers' level 3 and the shapes' level 1 of every item, which the course
  // sets when it opens: the package the tree holds at those levels (their game's package, else the odd-position
  // sample), so opening the course changes nothing.
  const std::vector<TermShape> mathematics = MathematicsShape(names);
  roots.push_back(ObjectJson("MathematicsTerms")
                      .Add("MathematicsTermsClass",
                           Json{{"numbersSharedLevel", Key(PackageFor(mathematics[0], 3, 3))},
                                {"shapesSharedLevel", Key(PackageFor(mathematics[2], 1, 1))},
                                {"termAssets", TermAssetsJson(mathematics)}},
                           "mathematicsTerms"));
  roots.push_back(LevelControlerObject());
  roots.push_back(UiCanvas(names));

  Json objects = Json::array();
  for (const ObjectJson& root : roots) objects.push_back(root.Build());
  return Json{{"format", 1}, {"assets", Assets(names)}, {"objects", std::move(objects)}};
}

}  // namespace games_scene
