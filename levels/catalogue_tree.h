#pragma once
// The designer-built catalogue tree of one course: terms, their items, the items' levels.
//
// Every node is held by std::shared_ptr so that the one record is shared by all who use it (the rule is written in
// level_asset.h): the level list, the level controller and the games hold the same LevelAsset pointer that the
// tree holds. Lists are in play order. A list may hold a null entry only through bad designer data; readers skip
// null entries and check every index.

#include "levels/level_asset.h"

#include <memory>
#include <string>
#include <vector>

// An item (a letter, a number or a shape) of a term. Every item of a term is expected to have as many levels as the
// term's first item; the level list takes the count from the first item.
struct ItemAsset {
  std::vector<std::shared_ptr<LevelAsset>> levelAssets;
  static void Describe(engine::RecordBuilder<ItemAsset>& r) { r.Field("levelAssets", &ItemAsset::levelAssets); }
};

// A term of a course: its items in list order.
struct TermAsset {
  std::vector<std::shared_ptr<ItemAsset>> itemAssets;
  static void Describe(engine::RecordBuilder<TermAsset>& r) { r.Field("itemAssets", &TermAsset::itemAssets); }
};

// A record of a term's name and counts. Nothing fills it; it is kept for content that names the type.
struct TermsData {
  std::string Name;
  int SubTermsCount = 0;
  int levelCount = 0;
};
