#pragma once
// ListItem: the row widget of a scrolling list (a component of a row template). The list driver calls
// SetItemData each time the row object shows a row; in mode Game1 (level rows) it renders the row's two level
// slots:
// 1. counter = the row's mId, isVisible = its isViible, mItemDataIndex = the list position given.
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
// Rows of the other modes are rendered by their own code (not here); in those modes SetItemData only keeps the
// record. Every image, text and object field is optional: a missing one is skipped.
//
// Buttons: at Awake the row binds topLevelButton / botLevelButton to TopButtonClick / BotButtonClick (which call
// the live ILevelRowHandler, levels/list/level_row_handler.h) and each download widget's downloadButton to
// TopButtonDownloadClick / BotButtonDownloadClick (LevelDownloadManager::Download with the slot's level). Scenes
// that wire the buttons themselves leave those two fields empty. Main thread only.

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/ui.h"  // the UI headers need each other; this one brings them in order
#include "levels/level_asset.h"
#include "levels/list/game_level_download_item.h"
#include "levels/list/item_data.h"
#include "levels/list/scrool_mode.h"

class ListItem : public engine::Behaviour {
  ENGINE_COMPONENT(ListItem, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<ListItem>& t);

  // The symbol back of a played level.
  static constexpr engine::Color kPlayedSymbolBackColor{27.0f / 255.0f, 30.0f / 255.0f, 205.0f / 255.0f, 1.0f};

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
  void RenderSlot(const SlotImages& slot, const LevelAsset& level, bool present, engine::Color tint,
                  const engine::SpriteRef& symbol, const engine::SpriteRef& secondDigit, bool twoDigit);
  engine::Color LevelColor(int index) const;

  std::shared_ptr<ItemData> mItemData;
};
