#pragma once
// ListItem: the row widget of a scrolling list (a component of a row template). The list driver calls
// SetItemData each time the row object shows a row; how it renders depends on the template's scroolMode. In every
// mode counter becomes the row's mId and mItemDataIndex the list position given.
//
// Mode Game1 (level rows) renders the row's two level slots:
// 1. isVisible = the row's isViible.
// 2. Texts button1 / button2, the background and logo images from the row data. The backgrounds are tinted
//    LevelColors[i] and LevelColors[i + 1], i = the row data's `index` (white when the table is too short).
// 3. levelAsset1 / levelAsset2 = the row's levels. An absent slot gets a new empty LevelAsset (its content key is
//    not valid, so the controller loads nothing for it) and its background object (the slot) is hidden; a present
//    slot's background object is shown.
// 4. Symbols per slot: a two-digit symbol shows the _1 and _2 images with the two digit sprites and hides the
//    single one; otherwise the single image shows the symbol and the digit images are hidden. A slot without a
//    symbol (bad content) hides all three.
// 5. Played state per slot, play icon sprite playeIconSprite in both cases: played hides the play icon and the
//    mask, colours the symbol back (27, 30, 205) / 255 and keeps the background's tint; not played makes the
//    background and the symbol back white and shows the play icon and the mask.
// 6. levelDownloadTop / levelDownloadBot get the slots' content references (the download manager does the rest).
//
// The other modes:
// - Country: flagCountries shows the row's flag, countryName its Persian name; bgBox takes kCountryEvenColor at
//   even list positions and kCountryOddColor at odd ones.
// - Day, Year: calendarText shows mId as a decimal number; isVisible = isViible.
// - Month: isVisible = isViible; calendarText shows solarMonth[mId - 1] for mId 1..12 (as far as solarMonth
//   goes) and is emptied for any other row, so a recycled blank row never keeps a month name.
// - Day, Month, Year: a blank row (isViible false, the wheel's first and last) shows no text, and the row's own
//   Image and Button (its face) are switched off, so it is an empty gap that takes no tap; a real row switches
//   them on again (rows are recycled).
// - Game: isVisible = isViible; mNameText shows mName, mDescText shows Word in a random colour of LevelColors
//   (kept without colours); lockObj is hidden; the content root's image turns opaque white.
// - Course: every child of the content root (mContentRootObj) leaves the row for the scene root at world
//   position kParkedScreenPosition, then screens[mId] goes under the content root at anchored position (0, 0).
//   An mId with no screen, or no content root, shows nothing (logged).
// - Test: only the record is kept.
// Row creation (Awake): in mode Course LayoutCourseRow()
// runs. Every image, text and object field is optional: a missing one is skipped.
//
// Buttons: at Awake the row binds topLevelButton / botLevelButton to TopButtonClick / BotButtonClick (which call
// the live ILevelRowHandler, levels/list/level_row_handler.h) and each download widget's downloadButton to
// TopButtonDownloadClick / BotButtonDownloadClick (LevelDownloadManager::Download with the slot's level). Scenes
// that wire the buttons themselves leave those two fields empty. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order
#include "levels/level_asset.h"
#include "levels/list/solar_month_names.h"
#include "levels/list/game_level_download_item.h"
#include "levels/list/item_data.h"
#include "levels/list/scrool_mode.h"

class ListItem : public engine::Behaviour {
  ENGINE_COMPONENT(ListItem, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<ListItem>& t);

  // The symbol back of a played level.
  static constexpr engine::Color kPlayedSymbolBackColor{27.0f / 255.0f, 30.0f / 255.0f, 205.0f / 255.0f, 1.0f};
  // The country rows' backgrounds: the lighter one at even list positions.
  static constexpr engine::Color kCountryEvenColor{209.0f / 255.0f, 136.0f / 255.0f, 251.0f / 255.0f, 1.0f};
  static constexpr engine::Color kCountryOddColor{167.0f / 255.0f, 86.0f / 255.0f, 204.0f / 255.0f, 1.0f};
  // Where a course screen that leaves a row is put (out of view).
  static constexpr engine::Vector3 kParkedScreenPosition{400.0f, 400.0f, 0.0f};

  // Renders `itemData` (see above) shown at list position `itemIndex`. A null record is ignored.
  void SetItemData(std::shared_ptr<ItemData> itemData, int itemIndex);
  // The one-time set-up the list driver calls when the row object is first used, and the star count of the picker
  // rows: both do nothing.
  void Init() {}
  void SetStarCount(int /*count*/) {}
  // Advances the row data's mStarCount by one, from 5 back to 0. Nothing without row data.
  void OnStarClicked();

  // The level buttons: the live row handler's OnclickLevelBtnUp / OnclickLevelBtnDown with this row; without a
  // handler a warning is logged and nothing happens.
  void TopButtonClick();
  void BotButtonClick();
  // The download buttons: LevelDownloadManager::Instance()->Download(levelAsset1 / levelAsset2); without a manager
  // a warning is logged.
  void TopButtonDownloadClick();
  void BotButtonDownloadClick();

  // Course rows, at creation: the row's size becomes (canvas width, 0); each course screen is anchored at the
  // centre (0.5, 0.5) with the canvas's size; leftBg and rightBg take the canvas's size and sit one canvas width
  // to the left and to the right of the canvas's anchored position. Nothing without canvasTransform (logged).
  void LayoutCourseRow();

  const std::shared_ptr<ItemData>& itemData() const { return mItemData; }

  int counter = 0;
  bool isVisible = false;
  int mItemDataIndex = 0;
  engine::Ref<engine::GameObject> mContentRootObj;
  std::vector<engine::Color> LevelColors;  // designer-set, at least 8
  ScroolMode scroolMode = ScroolMode::Game1;
  engine::Ref<GameLevelDownloadItem> levelDownloadTop, levelDownloadBot;
  engine::Ref<engine::Text> button1, button2;
  engine::Ref<engine::Image> backGrounds1, LevelLogoes1, symbolIcons1, playicon1, backSymbol1, symbolIcons1_1,
      symbolIcons1_2;
  engine::Ref<engine::Image> backSymbol2, backGrounds2, LevelLogoes2, symbolIcons2, playicon2, symbolIcons2_1,
      symbolIcons2_2;
  engine::SpriteRef LockIconsprite, playeIconSprite;
  std::shared_ptr<LevelAsset> levelAsset1 = std::make_shared<LevelAsset>();
  std::shared_ptr<LevelAsset> levelAsset2 = std::make_shared<LevelAsset>();
  engine::Ref<engine::GameObject> maskImage1, maskImage2;
  engine::Ref<engine::Button> topLevelButton, botLevelButton;  // bound at Awake when set

  // The other modes' parts.
  engine::Ref<engine::Text> mNameText, mDescText;
  engine::Ref<engine::GameObject> lockObj;
  engine::Color colorfontLock = engine::Color::white;
  engine::Ref<engine::Image> flagCountries, bgBox;
  engine::Ref<engine::Text> countryName;
  engine::Ref<engine::Text> calendarText;
  // The twelve solar month names, from construction on (a row may render before its first activation).
  std::vector<std::string> solarMonth{kSolarMonthNames.begin(), kSolarMonthNames.end()};
  std::vector<engine::Ref<engine::GameObject>> screens;  // the course screens, by course row
  engine::Ref<engine::RectTransform> canvasTransform;
  engine::Ref<engine::GameObject> leftBg, rightBg;

 protected:
  void Awake() override;

 private:
  struct SlotImages {
    engine::Image* background;
    engine::Image* logo;
    engine::Image* symbol;
    engine::Image* symbolFirstDigit;
    engine::Image* symbolSecondDigit;
    engine::Image* playIcon;
    engine::Image* symbolBack;
    engine::GameObject* mask;
  };
  void RenderLevelRow(const ItemData& data);
  void RenderCountryRow(const ItemData& data, int itemIndex);
  void RenderCalendarRow(const ItemData& data);
  void RenderMonthRow(const ItemData& data);
  void ShowWheelRowFace(bool real);
  void RenderGameRow(const ItemData& data);
  void RenderCourseRow(const ItemData& data);
  void RenderSlot(const SlotImages& slot, const LevelAsset& level, bool present, engine::Color tint,
                  const engine::SpriteRef& symbol, const engine::SpriteRef& secondDigit, bool twoDigit);
  engine::Color LevelColor(int index) const;

  std::shared_ptr<ItemData> mItemData;
};
