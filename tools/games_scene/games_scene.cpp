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
// The backdrop covers the canvas on every screen from 4:3 (1920 x 1440 units under the scaler) to 20:9 (2400 x
// 1080), so no screen of that range shows a band beside or above it.
constexpr int kBackdropWidth = 2400;
constexpr int kBackdropHeight = 1440;
// The board behind the level list: 40 units round the list's viewport (1800 x 760 units), 20 above it, where
// the back button's corner comes near; a light face in a wooden frame.
constexpr int kBoardWidth = 1880;
constexpr int kBoardHeight = 820;
constexpr int kBoardBelowList = 10;  // its centre below the list's
constexpr int kBoardFrame = 14;

// A course's or a term's button: its word, and the sign beside it, so a child who cannot read yet knows which is
// which (the sprite's name and its picture key of content/art/pictures.json).
struct MenuLook {
  const char* label;
  const char* sign;
  const char* picture;
};
const MenuLook kLiteratureCourse{"ادبیات", "sign-literature", "menus-course-literature"};
const MenuLook kMathematicsCourse{"ریاضی", "sign-mathematics", "menus-course-mathematics"};
// Each course's terms in the order of its name tables.
const std::vector<MenuLook> kLiteratureTerms = {{"حروف", "sign-letters", "menus-term-letters"},
                                                {"کلمات", "sign-words", "menus-term-words"}};
const std::vector<MenuLook> kMathematicsTerms = {{"اعداد", "sign-numbers", "menus-term-numbers"},
                                                 {"جمع", "sign-sums", "menus-term-sums"},
                                                 {"شکل‌ها", "sign-shapes", "menus-term-shapes"}};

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
  // A level's card is drawn sliced from the panel: its rounded corners, its rim and the lip along its bottom (the
  // panel's radius, rim and lip at 512 pixels) keep their size on the card's taller shape.
  Json panel = PictureSprite("panel", art::PictureFile("panel"), 512);
  panel["border"] = Json::array({32, 76, 32, 52});
  assets.push_back(std::move(panel));
  const Fixed fixed[] = {{"button", "button", 128},    {"button-dark", "button-dark", 128},
                         {"play-icon", "play-rimmed", 128}, {"lock-icon", "lock", 128},
                         {"download", "download-button", 128}, {"loading", "loading", 128}};
  for (const Fixed& f : fixed) assets.push_back(PictureSprite(f.name, art::PictureFile(f.picture), f.size));
  assets.push_back(
      PictureSprite("backdrop", art::PictureFile("menus-playroom"), kBackdropWidth, kBackdropHeight));
  // The course and terms menus' buttons are twice as wide as high: their own picture at that shape keeps its
  // corners round and its rim sharp (the square button stretched there blurred them).
  assets.push_back(PictureSprite("button-wide", art::PictureFile("menus-button"), 600, 300));
  // The term buttons over the list, three times as wide as high, the same at their shape (a file of their own:
  // one file is made at one shape).
  assets.push_back(PictureSprite("button-bar", art::PictureFile("menus-button-bar"), 600, 200));
  for (const MenuLook* course : {&kLiteratureCourse, &kMathematicsCourse}) {
    assets.push_back(PictureSprite(course->sign, art::PictureFile(course->picture), 320));
  }
  for (const std::vector<MenuLook>* terms : {&kLiteratureTerms, &kMathematicsTerms}) {
    for (const MenuLook& term : *terms) assets.push_back(PictureSprite(term.sign, art::PictureFile(term.picture), 256));
  }
  // The cards' pale faces stand in a dark frame, so they stand out from the light board (content/art/pictures.json).
  const char* rowColours[] = {"row-yellow", "row-blue", "row-green", "row-pink"};
  for (int i = 0; i < kRowBackgrounds; ++i) {
    // Drawn sliced on the cards: the corners, the dark frame and the lip (the recipe's radius 0.2 and its lip at
    // 128 pixels) keep their shape, at 40 pixels a unit: two and a half times the picture's own size, so the
    // frame stays a few pixels wide on the smallest screens.
    Json sprite = PictureSprite(Numbered("row-background", i), art::PictureFile(rowColours[(i / 2) % 4]));
    sprite["border"] = Json::array({28, 38, 28, 28});
    sprite["pixelsPerUnit"] = 40;
    assets.push_back(std::move(sprite));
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
    assets.push_back(PictureSprite(Numbered("symbol-letter", i),
                                   art::TextPictureFile(letters.substr(i, 1), "fill", art::TextInk::Badge)));
  }
  addLogos("logo-math", MathematicsShape(names));
  const char* shapes[] = {"square", "rectangle", "triangle", "circle", "diamond",
                          "pentagon", "hexagon", "star", "heart", "semicircle"};
  // The symbols in the dark ink inside a broad white rim (the letters' and digits' badge ink, the shapes' halo,
  // shapes/halo/): they read on the symbol's white back of a level not yet played and on the deep blue back of a
  // played one alike.
  for (int i = 0; i < kMathSymbols; ++i) {
    const std::string image = i < 10 ? art::TextPictureFile(std::u32string(1, U'\u06F0' + i), "fill", art::TextInk::Badge)
                                     : art::PictureFile(std::string(shapes[i - 10]) + "-halo");
    assets.push_back(PictureSprite(Numbered("symbol-math", i), image));
  }
  return assets;
}

ObjectJson Label(const std::string& text, int fontSize, const RectSpec& rect = Stretched(), const std::string& id = "") {
  return ObjectJson("Label").Id(id).Rect(rect).Add(
      "Text", Json{{"text", text}, {"fontSize", fontSize}, {"color", "#2B2B2B"}, {"alignment", "MiddleCenter"},
                   {"rightToLeft", true}, {"raycastTarget", false}});  // dark on the light buttons
}

// A button of `width` x `height` with a sign: the square picture `sign` at its right, where a Persian reader
// starts, and the word in the rest, both inside a margin of an eighth of the height. The picture takes no taps,
// so a tap on it presses the button. A button twice or three times as wide as high is drawn with the picture of
// that shape. `id` (optional) names the button and, with "Label" after it, its word.
ObjectJson SignButton(const std::string& name, double width, double height, double x, Json onClick,
                      const std::string& label, int fontSize, const std::string& sign, const std::string& id = "") {
  const double margin = height / 8;
  const double side = height - 2 * margin;
  RectSpec picture = Centered(side, side, width / 2 - margin - side / 2, 0);
  RectSpec word;  // the button's full height, between its left margin and the picture
  word.anchorMin = {0.5, 0};
  word.anchorMax = {0.5, 1};
  word.size = {width - 3 * margin - side, 0};
  word.position = {-width / 2 + margin + word.size[0] / 2, 0};
  return ObjectJson(name)
      .Id(id)
      .Rect(Centered(width, height, x, 0))
      .Add("Image", Json{{"sprite", Asset(width == 2 * height   ? "button-wide"
                                          : width == 3 * height ? "button-bar"
                                                                : "button")}})
      .Add("Button", Json{{"onClick", std::move(onClick)}})
      .Child(ObjectJson("Sign").Rect(picture).Add(
          "Image", Json{{"sprite", Asset(sign)}, {"preserveAspect", true}, {"raycastTarget", false}}))
      .Child(Label(label, fontSize, word, id.empty() ? "" : id + "Label"));
}

// Buttons side by side, `spacing` apart, centred on the parent, the first at the right: a Persian reader starts
// there.
double RowX(std::size_t i, std::size_t count, double spacing) {
  return (static_cast<double>(count - 1) / 2.0 - static_cast<double>(i)) * spacing;
}

// One course's term buttons, each calling the controller's `method` with the row where its term begins.
// `buttonIds` (optional): the buttons are named by it and their term's number from 1.
ObjectJson TermButtons(const std::string& name, const std::string& id, const LevelsData::Names& termNames,
                       const std::vector<MenuLook>& looks, const std::vector<TermShape>& shape,
                       const std::string& method, const RectSpec& rect, double width, double height, double gap,
                       const std::string& buttonIds = "") {
  const std::vector<int> firstRows = TermFirstRows(shape);
  ObjectJson group(name);
  group.Id(id).Inactive().Rect(rect);
  for (std::size_t t = 0; t < termNames.size() && t < firstRows.size() && t < looks.size(); ++t) {
    group.Child(SignButton(termNames[t], width, height, RowX(t, termNames.size(), width + gap),
                           Json::array({Call("controller", method, firstRows[t])}), looks[t].label,
                           height >= 200 ? 56 : 50, looks[t].sign,
                           buttonIds.empty() ? "" : buttonIds + std::to_string(t + 1)));
  }
  return group;
}

ObjectJson CourseMenu() {
  constexpr double kWidth = 600, kHeight = 300, kSpacing = kWidth + 80;
  return ObjectJson("CourseMenu")
      .Id("courseMenu")
      .Rect(Stretched())
      .Child(SignButton("Literature", kWidth, kHeight, RowX(0, 2, kSpacing),
                        Json::array({Call("literatureTerms", "OnclickLiteratureCourse"),
                                     Call("controller", "OnclickLiteratureCourseMenuBtn")}),
                        kLiteratureCourse.label, 64, kLiteratureCourse.sign))
      .Child(SignButton("Mathematics", kWidth, kHeight, RowX(1, 2, kSpacing),
                        Json::array({Call("mathematicsTerms", "OnclickMathematicsCourse"),
                                     Call("controller", "OnclickMathematicsCourseMenuBtn")}),
                        kMathematicsCourse.label, 64, kMathematicsCourse.sign));
}

ObjectJson TermsMenu(const LevelsData& names) {
  return ObjectJson("TermsMenu")
      .Id("termsMenu")
      .Inactive()
      .Rect(Stretched())
      .Child(TermButtons("TermLiterature", "termLiterature", names.termNameLiterature, kLiteratureTerms,
                         LiteratureShape(names), "OnclickTermsMenuBtn", Stretched(), 480, 240, 60))
      .Child(TermButtons("TermMathematics", "termMathematics", names.termNameMathematics, kMathematicsTerms,
                         MathematicsShape(names), "OnclickTermsMenuBtn", Stretched(), 480, 240, 60));
}

// The list view on its viewport, its data source and its driver; the row template under the moving content.
// Row 0 starts at the right, where a Persian reader starts, and the viewport holds five whole rows, so the list
// opens (a term's first row at the start, offset 0) with no row cut; rows are shown only while they overlap it.
// Rows fade and shrink by their distance from the snap point, which sits on the first row's place, so the first
// row a child meets is the largest, and the fade is gentle enough for the fifth to stay readable.
constexpr int kRowsInView = 5;
constexpr double kRowPadding = 20;
constexpr double kListWidth = kRowsInView * kLevelRowWidth + (kRowsInView - 1) * kRowPadding;
constexpr double kListHeight = 760;
constexpr double kListY = -50;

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
      .Rect(Centered(kListWidth, kListHeight, 0, kListY))
      .Add("Image", Json{{"sprite", Asset("panel")}, {"color", "#FFFFFF00"}})  // catches drags between rows
      // A row scrolled part way out is cut at the list's edge, not drawn over the board's frame and the room.
      .Add("RectMask2D", Json::object())
      .Add("LoopListView",
           Json{{"arrangeType", "RightToLeft"}, {"content", Ref("listContent")}, {"itemPadding", kRowPadding},
                {"recycleMargin", 0}, {"itemSnapEnable", false},
                {"viewPortSnapPivot", {1 - kLevelRowWidth / 2 / kListWidth, 0.5}}, {"itemSnapPivot", {0.5, 0.5}},
                {"inertia", true}},
           "levelListView")
      .Add("DataSourceMgr", std::move(source), "dataSource")
      .Add("HorizontalGalleryDemoScript",
           Json{{"mLoopListView", Ref("levelListView")}, {"DS", Ref("dataSource")}, {"ScaleOfset", 12000},
                {"hasScale", true}},
           "levelListDriver")
      .Child(std::move(content));
}

ObjectJson LevelMenu(const LevelsData& names) {
  RectSpec termBar = Centered(1400, 120, 0, 440);
  ObjectJson scroolUi("ScroolUi");
  // The list hangs on a plain board, so the room's things at the sides never show through its cards. Both are
  // flat rectangles of one colour: the renderer then fills the translucent cards over the face with the colour
  // blending gives instead of blending them pixel by pixel.
  // The term shown is marked over the list: its button pressed in, deep blue with a white word; the other stays
  // as the menus' buttons are, light blue with a dark word (the list's row at its start tells the term).
  scroolUi.Id("scroolUi")
      .Rect(Stretched())
      .Add("ScroolIndexControler",
           Json{{"colorSelect", "#737399"},
                {"colorDeselect", "#FFFFFF"},
                {"colorFontSelect", "#FFFFFF"},
                {"colorFontDeselect", "#2B2B2B"},
                {"LiteratureBtn1", ComponentRef("literatureTerm1", "Image")},
                {"LiteratureBtn2", ComponentRef("literatureTerm2", "Image")},
                {"LiteratureTxt1", ComponentRef("literatureTerm1Label", "Text")},
                {"LiteratureTxt2", ComponentRef("literatureTerm2Label", "Text")},
                {"loopListView", Ref("levelListView")}})
      .Child(ObjectJson("Board")
                 .Rect(Centered(kBoardWidth, kBoardHeight, 0, kListY - kBoardBelowList))
                 .Add("Image", Json{{"color", "#7A5230"}, {"raycastTarget", false}})
                 .Child(ObjectJson("Face")
                            .Rect(Centered(kBoardWidth - 2 * kBoardFrame, kBoardHeight - 2 * kBoardFrame))
                            .Add("Image", Json{{"color", "#FFF8EC"}, {"raycastTarget", false}})))
      .Child(LevelList(names))
      .Child(TermButtons("TermBtnLiterature", "termBtnInLevelLiterature", names.termNameLiterature,
                         kLiteratureTerms, LiteratureShape(names), "OnclickTermBtn", termBar, 300, 100, 60,
                         "literatureTerm"))
      .Child(TermButtons("TermBtnMathematics", "termBtnMathematics", names.termNameMathematics,
                         kMathematicsTerms, MathematicsShape(names), "OnclickTermBtn", termBar, 300, 100, 60));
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
  // The menus stand in a playroom: its picture is centred and as big as the canvas of the widest and of the
  // squarest screen, so it covers every screen between them.
  canvas.Child(ObjectJson("Background")
                   .Id("uiBackground")
                   .Rect(Centered(kBackdropWidth, kBackdropHeight))
                   .Add("Image", Json{{"sprite", Asset("backdrop")}, {"raycastTarget", false}}));
  canvas.Child(CourseMenu());
  canvas.Child(TermsMenu(names));
  canvas.Child(LevelMenu(names));
  // Over a running level: the holder of the extra interface package (the controller's MakeUI).
  canvas.Child(ObjectJson("GameUi")
                   .Id("gameUi")
                   .Inactive()
                   .Rect(Stretched())
                   .Child(ObjectJson("UiControler").Id("uiControler").Rect(Stretched())));
  // While a level loads the room stays behind a light veil, the hourglass over it.
  canvas.Child(ObjectJson("LoadingBackGround")
                   .Id("loadingBackGround")
                   .Inactive()
                   .Rect(Stretched())
                   .Add("Image", Json{{"color", "#FFF8ECB3"}}));
  canvas.Child(ObjectJson("Loading")
                   .Id("loading")
                   .Inactive()
                   .Rect(Centered(200, 200))
                   .Add("Image", Json{{"sprite", Asset("loading")}, {"raycastTarget", false}}));
  // Last, so a child can leave the loading screen too (the list comes back; the level still opens when it arrives).
  // The back button stands over every game's scenery, light or dark: a dark face with a white rim, a white arrow.
  canvas.Child(ObjectJson("BackBtn")
                   .Rect(TopLeft(140, 140, 30, 30))
                   .Add("Image", Json{{"sprite", Asset("button-dark")}})
                   .Add("Button", Json{{"onClick", Json::array({Call("controller", "OnclickBackBtn")})}})
                   .Child(ObjectJson("Label")
                              .Rect(Stretched())
                              .Add("Text", Json{{"text", "→"},
                                                {"fontSize", 64},
                                                {"color", "#FFFFFF"},
                                                {"alignment", "MiddleCenter"},
                                                {"rightToLeft", true},
                                                {"raycastTarget", false}}))
                   .Id("backBtn")
                   .Inactive());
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

bool ShippedLevels(const std::string& sceneText, std::vector<std::string>& keys, std::string& error) {
  const Json scene = Json::parse(sceneText, nullptr, false);
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    error = "not a scene file";
    return false;
  }
  for (const Json& object : scene["objects"]) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
    for (const Json& component : object["components"]) {
      if (!component.is_object() || component.value("type", "") != "LevelDownloadManager") continue;
      keys.clear();
      const Json fields = component.value("fields", Json::object());
      for (const Json& reference : fields.value("offlineLevels", Json::array())) {
        if (reference.is_object() && reference.contains("key") && reference["key"].is_string()) {
          keys.push_back(reference["key"].get<std::string>());
        }
      }
      return true;
    }
  }
  error = "no LevelDownloadManager in the scene";
  return false;
}

Json GamesScene(const LevelsData& names, const std::vector<std::string>& shippedLevels) {
  std::vector<ObjectJson> roots;
  // The pose every level starts from (the controller's SetCamera puts it back after each level).
  roots.push_back(ObjectJson("Main Camera").Tag("MainCamera").Position(0, 0, -10).Add(
      "Camera", Json{{"orthographicSize", 4.5}}));
  roots.push_back(ObjectJson("EventSystem").Add("EventSystem"));
  roots.push_back(ObjectJson("GameManager").Add("GameManager"));
  roots.push_back(ObjectJson("AudioManager").Add("AudioManager"));
  roots.push_back(ObjectJson("EventManager").Add("EventSender.EventManager"));
  roots.push_back(ObjectJson("GoogleAds").Add("GoogleAds"));
  Json offline = Json::array();
  for (const std::string& key : shippedLevels) offline.push_back(Json{{"key", key}});
  roots.push_back(ObjectJson("LevelDownloadManager").Add("LevelDownloadManager", Json{{"offlineLevels", offline}}));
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
