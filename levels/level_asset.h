#pragma once
// LevelAsset: one level of an item, the record that the level framework hands to a game.
//
// Shared-record rule: a catalogue level exists once, as a std::shared_ptr<LevelAsset> held by its ItemAsset
// (catalogue_tree.h). The level list rows, the level controller, the level parts, the games and LevelResult hold
// that same pointer and never a copy, so a progress mark (isPlayed, StarCount), a game's hardshiplevel overwrite and
// the list's index fields are seen by everyone at once. Copying a LevelAsset value makes an unrelated record; only
// the user records (user_data.h), which own their levels alone, keep them by value.
//
// Main thread only.

#include "app/app_config.h"
#include "engine/content/content_reference.h"
#include "engine/fields.h"
#include "levels/level_enums.h"

#include <string>

struct LevelAsset {
  engine::ContentReference assetReferences;  // the level's content package (designer-set)
  // In the catalogue: the item's number within its term, counted from 0, as decimal text (designer-set). Games and
  // the list parse it; it may be empty or malformed in bad content, so parse it with a checked conversion.
  std::string levelName;
  std::string levelserver;                          // the server's level key ("n"), in records from the user JSON
  Hardshiplevel hardshiplevel = Hardshiplevel::None;  // copied from the server's progress; some games set it
  bool isPlayed = false;                             // played: from the server's progress, or set on start
  int StarCount = 0;                                 // stars earned, from the server's progress
  bool itsDownloading = false;                       // a download of the content runs
  float downloadUpdateTime = 0;                      // game time of the last download-progress update
  int itemIndex = 0;                                 // item position of the level's list row (set by the list)
  int levelCount = 0;                                // levels per item in the level's term (set by the list)
  int termIndex = 0;                                 // the term's position in its course (set by the list)
  bool isShowPlayIcon = false;                       // the row shows its play icon

  // Stars for `mistake` errors, by this level's band and the band limits of `config`:
  // - band A, B or C with limits {min, max} (config.hardshipTypeA/B/C): 3 when mistake <= min, else 2 when
  //   mistake < max, else 1;
  // - band None (and any value outside the enumeration): 3 when mistake <= 0, else 1 (never 2).
  // The limits are 0/0 until the server's configuration arrives, which makes every band behave like None.
  // Callers pass the game manager's current configuration.
  int GetStar(int mistake, const AppConfig& config) const;
  // The same with the live game manager's configuration (the defaults when there is no manager). The first two
  // arguments are not read; games pass their own limits there out of habit.
  int GetStar(int minMistake, int MaxMistake, int mistake) const;

  // Designer fields (the catalogue in the "Games" scene): assetReferences, levelName, hardshiplevel.
  static void Describe(engine::RecordBuilder<LevelAsset>& r);
};
