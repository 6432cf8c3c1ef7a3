#include "tools/games_scene/level_row_template.h"

#include <string>

namespace games_scene {

namespace {

// The top band of a slot: the play sign and the download widget in its two corners, the number between them.
constexpr double kCornerSize = 80;
constexpr double kCornerX = 112;
constexpr double kCornerY = 126;
constexpr double kSlotHeight = 350;

Json ImageFields(const std::string& sprite, bool raycastTarget = true) {
  Json fields{{"sprite", Asset(sprite)}};
  if (!raycastTarget) fields["raycastTarget"] = false;
  return fields;
}

ObjectJson ImageObject(const std::string& name, const std::string& id, const RectSpec& rect,
                       const std::string& sprite = "panel", bool raycastTarget = false) {
  return ObjectJson(name).Id(id).Rect(rect).Add("Image", ImageFields(sprite, raycastTarget));
}

// The download widget of one slot, in the slot's top left corner, beside the number.
ObjectJson DownloadWidget(const std::string& p) {
  ObjectJson root("DownloaderRoot");
  root.Id(p + "DownloaderRoot").Rect(Stretched());
  root.Child(ObjectJson("DownloadButton")
                 .Id(p + "DownloadButton")
                 .Rect(Stretched())
                 .Add("Image", ImageFields("download"))
                 .Add("Button"));
  root.Child(ObjectJson("UpdateButton")
                 .Id(p + "UpdateButton")
                 .Inactive()
                 .Rect(Stretched())
                 .Add("Image", ImageFields("download"))
                 .Add("Button"));
  root.Child(ObjectJson("Progress")
                 .Id(p + "Progress")
                 .Rect(Centered(80, 36, 0, -50))
                 .Add("Text", Json{{"text", ""}, {"fontSize", 20}, {"alignment", "MiddleCenter"},
                                   {"raycastTarget", false}}));
  root.Child(ObjectJson("Bar")
                 .Id(p + "Bar")
                 .Rect(Centered(80, 10, 0, -40))
                 .Add("Image", Json{{"sprite", Asset("panel")}, {"raycastTarget", false}, {"type", "Filled"},
                                    {"fillMethod", "Horizontal"}, {"fillAmount", 0}}));
  return ObjectJson("Download")
      .Id(p + "Download")
      .Rect(Centered(kCornerSize + 16, kCornerSize + 16, -kCornerX, kCornerY))
      .Add("GameLevelDownloadItem",
           Json{{"dowloaderRoot", Ref(p + "DownloaderRoot")}, {"downloadButton", Ref(p + "DownloadButton")},
                {"updateButton", Ref(p + "UpdateButton")}, {"progressText", Ref(p + "Progress")},
                {"downloadSlider", Ref(p + "Bar")}})
      .Child(std::move(root));
}

// One level slot; `p` prefixes the ids ("rowTop" / "rowBottom"). From the top: the number between the play sign
// (at the right, where a Persian reader starts) and the download widget; the game's picture; the letter card.
// Nothing lies over the picture or the card: the mask of an unplayed level is drawn first, a light band behind
// the number.
ObjectJson Slot(const std::string& name, const std::string& p, double y) {
  ObjectJson slot(name);
  Json face = ImageFields("panel");
  face["type"] = "Sliced";
  slot.Id(p).Rect(Centered(kLevelRowWidth - 20, kSlotHeight, 0, y)).Add("Image", face).Add("Button");
  slot.Child(ObjectJson("Mask")
                 .Id(p + "Mask")
                 .Rect(Centered(kLevelRowWidth - 60, 96, 0, kCornerY))
                 .Add("Image", Json{{"sprite", Asset("panel")}, {"color", "#FFFFFF66"}, {"raycastTarget", false}}));
  slot.Child(ObjectJson("Number")
                 .Id(p + "Number")
                 .Rect(Centered(124, 96, 0, kCornerY))
                 .Add("Text", Json{{"text", ""}, {"fontSize", 56}, {"color", "#2B2B2B"},
                                   {"alignment", "MiddleCenter"}, {"raycastTarget", false}}));
  slot.Child(ImageObject("PlayIcon", p + "PlayIcon", Centered(kCornerSize, kCornerSize, kCornerX, kCornerY),
                         "play-icon"));
  // The game's picture keeps its own shape in its wide box.
  Json logo = ImageFields("panel", false);
  logo["preserveAspect"] = true;
  slot.Child(ObjectJson("Logo").Id(p + "Logo").Rect(Centered(200, 120, 0, 22)).Add("Image", logo));
  slot.Child(ImageObject("SymbolBack", p + "SymbolBack", Centered(140, 140, 0, -98)));
  // A shape symbol keeps its own proportions (a rectangle is no square) inside the square box.
  Json symbol = ImageFields("panel", false);
  symbol["preserveAspect"] = true;
  slot.Child(ObjectJson("Symbol").Id(p + "Symbol").Rect(Centered(104, 104, 0, -98)).Add("Image", symbol));
  slot.Child(ImageObject("SymbolDigit1", p + "SymbolDigit1", Centered(56, 104, -30, -98)));
  slot.Child(ImageObject("SymbolDigit2", p + "SymbolDigit2", Centered(56, 104, 30, -98)));
  slot.Child(DownloadWidget(p));
  return slot;
}

}  // namespace

ObjectJson LevelRowTemplate() {
  Json colors = Json::array({"#F26B5B", "#F7A440", "#F5D547", "#7BC67B", "#4FB3D9", "#5C7CE0", "#A56CD6", "#E573B5"});
  Json row{{"LevelColors", colors},
           {"scroolMode", "Game1"},
           {"mContentRootObj", Ref("rowContent")},
           {"levelDownloadTop", Ref("rowTopDownload")},
           {"levelDownloadBot", Ref("rowBottomDownload")},
           {"button1", Ref("rowTopNumber")},
           {"button2", Ref("rowBottomNumber")},
           {"backGrounds1", Ref("rowTop")},
           {"LevelLogoes1", Ref("rowTopLogo")},
           {"symbolIcons1", Ref("rowTopSymbol")},
           {"playicon1", Ref("rowTopPlayIcon")},
           {"backSymbol1", Ref("rowTopSymbolBack")},
           {"symbolIcons1_1", Ref("rowTopSymbolDigit1")},
           {"symbolIcons1_2", Ref("rowTopSymbolDigit2")},
           {"backSymbol2", Ref("rowBottomSymbolBack")},
           {"backGrounds2", Ref("rowBottom")},
           {"LevelLogoes2", Ref("rowBottomLogo")},
           {"symbolIcons2", Ref("rowBottomSymbol")},
           {"playicon2", Ref("rowBottomPlayIcon")},
           {"symbolIcons2_1", Ref("rowBottomSymbolDigit1")},
           {"symbolIcons2_2", Ref("rowBottomSymbolDigit2")},
           {"LockIconsprite", Asset("lock-icon")},
           {"playeIconSprite", Asset("play-icon")},
           {"maskImage1", Ref("rowTopMask")},
           {"maskImage2", Ref("rowBottomMask")},
           {"topLevelButton", Ref("rowTop")},
           {"botLevelButton", Ref("rowBottom")}};
  ObjectJson content("Content");
  content.Id("rowContent").Rect(Stretched());
  content.Child(Slot("Top", "rowTop", (kLevelRowHeight - kSlotHeight) / 2));
  content.Child(Slot("Bottom", "rowBottom", -(kLevelRowHeight - kSlotHeight) / 2));
  ObjectJson rowTemplate("LevelRow");
  rowTemplate.Id("levelRow").Inactive().Rect(Centered(kLevelRowWidth, kLevelRowHeight)).Add("ListItem", std::move(row));
  rowTemplate.Child(std::move(content));
  return rowTemplate;
}

}  // namespace games_scene
