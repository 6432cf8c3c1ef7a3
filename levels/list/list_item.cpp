/*
 * Draws a data record into a reusable row widget and passes the row's clicks on. Awake connects
 * the buttons once; after that each SetItemData call swaps the record and redraws according to
 * scroolMode. For level rows, RenderLevelRow settles which level each slot holds, keeps both in
 * levelAsset1 and levelAsset2, and draws each slot through RenderSlot. The click methods later
 * work from those two fields, and they look up the handler or download manager at the moment of
 * the click, so either may appear after the row wakes.
 */
#include "levels/list/list_item.h"

#include "engine/log.h"
#include "levels/download/level_download_manager.h"
#include "levels/list/level_row_handler.h"
#include "levels/list/solar_month_names.h"

namespace {

// These helpers accept null so that RenderSlot can pass optional parts without testing each one.
// This overload switches the component's whole game object, not the component alone.
void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject().SetActive(shown);
}
void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}
void SetSprite(engine::Image* image, const engine::SpriteRef& sprite) {
  if (image != nullptr) image->SetSprite(sprite);
}
void SetColor(engine::Image* image, engine::Color color) {
  if (image != nullptr) image->SetColor(color);
}

}  // namespace

void ListItem::Describe(engine::TypeBuilder<ListItem>& t) {
  // levelAsset1, levelAsset2, solarMonth and the current record are not listed; they are filled by
  // construction or by rendering.
  t.Field("counter", &ListItem::counter)
      .Field("isVisible", &ListItem::isVisible)
      .Field("mItemDataIndex", &ListItem::mItemDataIndex)
      .Field("mContentRootObj", &ListItem::mContentRootObj)
      .Field("LevelColors", &ListItem::LevelColors)
      .Field("scroolMode", &ListItem::scroolMode)
      .Field("levelDownloadTop", &ListItem::levelDownloadTop)
      .Field("levelDownloadBot", &ListItem::levelDownloadBot)
      .Field("button1", &ListItem::button1)
      .Field("button2", &ListItem::button2)
      .Field("backGrounds1", &ListItem::backGrounds1)
      .Field("LevelLogoes1", &ListItem::LevelLogoes1)
      .Field("symbolIcons1", &ListItem::symbolIcons1)
      .Field("playicon1", &ListItem::playicon1)
      .Field("backSymbol1", &ListItem::backSymbol1)
      .Field("symbolIcons1_1", &ListItem::symbolIcons1_1)
      .Field("symbolIcons1_2", &ListItem::symbolIcons1_2)
      .Field("backSymbol2", &ListItem::backSymbol2)
      .Field("backGrounds2", &ListItem::backGrounds2)
      .Field("LevelLogoes2", &ListItem::LevelLogoes2)
      .Field("symbolIcons2", &ListItem::symbolIcons2)
      .Field("playicon2", &ListItem::playicon2)
      .Field("symbolIcons2_1", &ListItem::symbolIcons2_1)
      .Field("symbolIcons2_2", &ListItem::symbolIcons2_2)
      .Field("LockIconsprite", &ListItem::LockIconsprite)
      .Field("playeIconSprite", &ListItem::playeIconSprite)
      .Field("maskImage1", &ListItem::maskImage1)
      .Field("maskImage2", &ListItem::maskImage2)
      .Field("topLevelButton", &ListItem::topLevelButton)
      .Field("botLevelButton", &ListItem::botLevelButton)
      .Field("mNameText", &ListItem::mNameText)
      .Field("mDescText", &ListItem::mDescText)
      .Field("lockObj", &ListItem::lockObj)
      .Field("colorfontLock", &ListItem::colorfontLock)
      .Field("flagCountries", &ListItem::flagCountries)
      .Field("bgBox", &ListItem::bgBox)
      .Field("countryName", &ListItem::countryName)
      .Field("calendarText", &ListItem::calendarText)
      .Field("screens", &ListItem::screens)
      .Field("canvasTransform", &ListItem::canvasTransform)
      .Field("leftBg", &ListItem::leftBg)
      .Field("rightBg", &ListItem::rightBg);
  t.Method("Init", &ListItem::Init)
      .Method("SetStarCount", &ListItem::SetStarCount)
      .Method("OnStarClicked", &ListItem::OnStarClicked)
      .Method("TopButtonClick", &ListItem::TopButtonClick)
      .Method("BotButtonClick", &ListItem::BotButtonClick)
      .Method("TopButtonDownloadClick", &ListItem::TopButtonDownloadClick)
      .Method("BotButtonDownloadClick", &ListItem::BotButtonDownloadClick);
}

void ListItem::Awake() {
  if (scroolMode == ScroolMode::Course) LayoutCourseRow();
  const engine::Ref<engine::Object> self(this);
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (ListItem::*action)()) {
    engine::Button* target = button.Get();
    if (target == nullptr) return;
    // The listener copies self and action, since both locals are gone once Awake returns. It
    // resolves the handle on each click, so a click that arrives after the row is destroyed does
    // nothing.
    target->onClick().AddListener(self, [self, action] {
      if (auto* row = dynamic_cast<ListItem*>(self.Get())) (row->*action)();
    });
  };
  bind(topLevelButton, &ListItem::TopButtonClick);
  bind(botLevelButton, &ListItem::BotButtonClick);
  // The widget is resolved here once; one assigned after Awake gets no click binding.
  if (GameLevelDownloadItem* top = levelDownloadTop.Get()) bind(top->downloadButton, &ListItem::TopButtonDownloadClick);
  if (GameLevelDownloadItem* bot = levelDownloadBot.Get()) bind(bot->downloadButton, &ListItem::BotButtonDownloadClick);
}

void ListItem::SetItemData(std::shared_ptr<ItemData> itemData, int itemIndex) {
  // The widget keeps its previous record and picture in this case.
  if (itemData == nullptr) return;
  mItemData = std::move(itemData);
  mItemDataIndex = itemIndex;
  // Read through mItemData because itemData is empty after the move.
  counter = mItemData->mId;
  switch (scroolMode) {
    case ScroolMode::Game1: RenderLevelRow(*mItemData); break;
    case ScroolMode::Country: RenderCountryRow(*mItemData, itemIndex); break;
    case ScroolMode::Day:
    case ScroolMode::Year: RenderCalendarRow(*mItemData); break;
    case ScroolMode::Month: RenderMonthRow(*mItemData); break;
    case ScroolMode::Game: RenderGameRow(*mItemData); break;
    case ScroolMode::Course: RenderCourseRow(*mItemData); break;
    case ScroolMode::Test: break;
  }
}

engine::Color ListItem::LevelColor(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= LevelColors.size()) return engine::Color::white;
  return LevelColors[static_cast<std::size_t>(index)];
}

void ListItem::RenderLevelRow(const ItemData& data) {
  counter = data.mId;
  isVisible = data.isViible;
  if (engine::Text* text = button1.Get()) text->SetText(data.button1);
  if (engine::Text* text = button2.Get()) text->SetText(data.button2);
  SetSprite(backGrounds1.Get(), data.backGround1);
  SetSprite(backGrounds2.Get(), data.backGround2);
  SetSprite(LevelLogoes1.Get(), data.LevelLogo1);
  SetSprite(LevelLogoes2.Get(), data.LevelLogo2);

  const bool hasTop = data.levelAsset1 != nullptr;
  // Both tests are needed: isshow may be set on a record without a level, and a level may be
  // present on a record that hides its bottom slot.
  const bool hasBottom = data.isshow && data.levelAsset2 != nullptr;
  // An empty asset stands for an absent level, so the dereferences below hold. It is new each
  // time, which also removes the level a recycled row showed before.
  levelAsset1 = hasTop ? data.levelAsset1 : std::make_shared<LevelAsset>();
  levelAsset2 = hasBottom ? data.levelAsset2 : std::make_shared<LevelAsset>();

  // The braces fill SlotImages by position, so the order must match the struct. Seven of its
  // members have the same type, so swapping two would still compile.
  RenderSlot({backGrounds1.Get(), LevelLogoes1.Get(), symbolIcons1.Get(), symbolIcons1_1.Get(), symbolIcons1_2.Get(),
              playicon1.Get(), backSymbol1.Get(), maskImage1.Get()},
             *levelAsset1, hasTop, LevelColor(data.index), data.symbolIcon1, data.symbolIcon1_1, data.ismathSymbol1);
  // The bottom slot takes the next colour: a row with index 6 uses colours 6 and 7.
  RenderSlot({backGrounds2.Get(), LevelLogoes2.Get(), symbolIcons2.Get(), symbolIcons2_1.Get(), symbolIcons2_2.Get(),
              playicon2.Get(), backSymbol2.Get(), maskImage2.Get()},
             *levelAsset2, hasBottom, LevelColor(data.index + 1), data.symbolIcon2, data.symbolIcon2_1,
             data.ismathSymbol2);

  // Done after the levels are settled, so an absent slot passes on the empty asset's references
  // and not those of the row shown before.
  if (GameLevelDownloadItem* top = levelDownloadTop.Get()) top->levelAssetReference = levelAsset1->assetReferences;
  if (GameLevelDownloadItem* bot = levelDownloadBot.Get()) bot->levelAssetReference = levelAsset2->assetReferences;
}

void ListItem::RenderSlot(const SlotImages& slot, const LevelAsset& level, bool present, engine::Color tint,
                          const engine::SpriteRef& symbol, const engine::SpriteRef& secondDigit, bool twoDigit) {
  SetShown(slot.background, present);
  // This tint lasts only for a played or absent slot; the branch for an unplayed level overwrites
  // it with white, so it must come first.
  SetColor(slot.background, tint);

  const bool showDigits = present && twoDigit && symbol != nullptr && secondDigit != nullptr;
  // The !twoDigit test matters when one digit sprite is missing: the slot then shows no symbol,
  // where 12 would otherwise appear as 1.
  const bool showSingle = present && !showDigits && !twoDigit && symbol != nullptr;
  SetShown(slot.symbol, showSingle);
  SetShown(slot.symbolFirstDigit, showDigits);
  SetShown(slot.symbolSecondDigit, showDigits);
  if (showDigits) {
    SetSprite(slot.symbolFirstDigit, symbol);
    SetSprite(slot.symbolSecondDigit, secondDigit);
  } else if (showSingle) {
    SetSprite(slot.symbol, symbol);
  }

  if (slot.playIcon != nullptr) slot.playIcon->SetSprite(playeIconSprite);
  if (!present) {
    // Nothing to play here: the slot's markers go with it (they need not be children of the background).
    SetShown(slot.playIcon, false);
    SetShown(slot.mask, false);
  } else if (level.isPlayed) {
    SetShown(slot.playIcon, false);
    SetColor(slot.symbolBack, kPlayedSymbolBackColor);
    SetShown(slot.mask, false);
  } else {
    // Both this branch and the played one set the symbol back, play icon and mask, because a
    // reused widget still carries the state of its last level.
    SetColor(slot.background, engine::Color::white);
    SetColor(slot.symbolBack, engine::Color::white);
    SetShown(slot.playIcon, true);
    SetShown(slot.mask, true);
  }
}

void ListItem::OnStarClicked() {
  if (mItemData == nullptr) return;
  // Counts 0 to 5 and then starts again: 4 becomes 5, 5 becomes 0. The count lives in the shared
  // record, so it outlasts the row's reuse; nothing is redrawn here.
  mItemData->mStarCount = mItemData->mStarCount >= 5 ? 0 : mItemData->mStarCount + 1;
}

void ListItem::TopButtonClick() {
  // Looked up per click and not cached, so a controller replaced since Awake is not called.
  if (ILevelRowHandler* handler = LevelRowHandlers::Live()) {
    handler->OnclickLevelBtnUp(*this);
  } else {
    engine::Debug::LogWarning("ListItem: no level controller registered for the top level button");
  }
}

void ListItem::BotButtonClick() {
  if (ILevelRowHandler* handler = LevelRowHandlers::Live()) {
    // The handler receives the row, not a level, so it acts on what the row holds at the click.
    // After a level render levelAsset2 is non-null even when the bottom slot is absent.
    handler->OnclickLevelBtnDown(*this);
  } else {
    engine::Debug::LogWarning("ListItem: no level controller registered for the bottom level button");
  }
}

void ListItem::TopButtonDownloadClick() {
  if (LevelDownloadManager* manager = LevelDownloadManager::Instance()) {
    // Before the first render this is the empty asset made at construction, so a pointer to a real
    // object is passed even then.
    manager->Download(levelAsset1);
  } else {
    engine::Debug::LogWarning("ListItem: no download manager for the top download button");
  }
}

void ListItem::BotButtonDownloadClick() {
  if (LevelDownloadManager* manager = LevelDownloadManager::Instance()) {
    // Uses the level last rendered into the bottom slot, so a recycled row downloads its new level
    // without binding the button again.
    manager->Download(levelAsset2);
  } else {
    engine::Debug::LogWarning("ListItem: no download manager for the bottom download button");
  }
}
