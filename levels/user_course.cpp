/*
 * Turns the server's course JSON into a tree of plain values: Course builds Terms, Term builds
 * Items, and Item builds LevelAsset records through LevelProgressFromJson(). The three parsing
 * constructors follow one path: an unusable object yields one empty child and leaves the created
 * flag false; otherwise the flag is set, the children are parsed and an empty list gets one empty
 * child. The default constructors nest, so an empty Course already holds a Term, an Item and a
 * LevelAsset.
 */
#include "levels/user_course.h"

#include "app/json_fields.h"

#include <optional>

namespace Data::User {

using app_json::IsNonEmptyObject;
using app_json::ReadText;
using platform::JsonView;

LevelAsset LevelProgressFromJson(JsonView level) {
  LevelAsset asset;
  ReadText(level["n"], asset.levelserver);
  app_json::ReadInt(level["s"], asset.StarCount);
  app_json::ReadLenientFlag(level["p"], asset.isPlayed);
  if (std::optional<std::int64_t> band = level["h"].TryInt64()) asset.hardshiplevel = HardshiplevelFromNumber(*band);
  return asset;
}

// ---- Item ------------------------------------------------------------------------------------------------------

Course::Item::Item() { SetEmptyActiveItem(); }

Course::Item::Item(JsonView itemData) {
  if (!IsNonEmptyObject(itemData)) {
    SetEmptyActiveItem();
    return;
  }
  isCreateitem = true;
  ReadText(itemData["n"], itemName);
  const JsonView levels = itemData["levels"];
  for (JsonView level : levels.Elements()) levelAssets.push_back(LevelProgressFromJson(level));
  // isCreateitem stays true here: an item with a name but no levels counts as parsed, yet gets one
  // default LevelAsset.
  if (levelAssets.empty()) SetEmptyActiveItem();
}

void Course::Item::SetEmptyActiveItem() { levelAssets.assign(1, LevelAsset{}); }

// ---- Term ------------------------------------------------------------------------------------------------------

Course::Term::Term() { CreateEmptyActiveItem(); }

Course::Term::Term(JsonView termdata) {
  if (!IsNonEmptyObject(termdata)) {
    CreateEmptyActiveItem();
    return;
  }
  isCreateTerm = true;
  ReadText(termdata["n"], termname);
  for (JsonView item : termdata["items"].Elements()) items.emplace_back(item);
  // Counted before the placeholder goes in: an empty "items" array gives activeitemCount 0 while
  // items.size() ends as 1. termcount in Course works the same way.
  activeitemCount = static_cast<int>(items.size());
  if (items.empty()) CreateEmptyActiveItem();
}

void Course::Term::CreateEmptyActiveItem() { items.assign(1, Item{}); }

// ---- Course ----------------------------------------------------------------------------------------------------

Course::Course() { CreateEmptyActiveTerm(); }

Course::Course(JsonView classroom) {
  if (!IsNonEmptyObject(classroom)) {
    CreateEmptyActiveTerm();
    return;
  }
  isCreateClassroom = true;
  ReadText(classroom["n"], courseName);
  for (JsonView term : classroom["terms"].Elements()) terms.emplace_back(term);
  termcount = static_cast<int>(terms.size());
  if (terms.empty()) CreateEmptyActiveTerm();
}

void Course::CreateEmptyActiveTerm() { terms.assign(1, Term{}); }

}  // namespace Data::User
