#pragma once
// Data::User::Course: a child's progress in one course as the server's user JSON gives it, with its terms
// (Course::Term), their items (Course::Item) and each item's per-level progress as LevelAsset values.
//
// JSON shape: {"n": "Literature", "terms": [{"n": "Letters", "items": [{"n": "Alef",
//   "levels": [{"n": "PaintFind", "s": 2, "p": true, "h": 1}, ...]}, ...]}, ...]}
//
// Parsing never throws. Each key is read on its own; a missing or unfit value leaves its field at the default. A
// child list ("terms", "items", "levels") that is missing, empty or not an array is replaced by one empty record,
// so every level of the tree has at least one entry and [0] is always safe. An argument that is missing, not an
// object, or an empty object gives the empty record (isCreate... false).
//
// These records own their levels alone (values, not shared pointers); the course progress copy reads them and
// writes into the catalogue's shared records. Main thread only.

#include "levels/level_asset.h"
#include "platform/json.h"

#include <string>
#include <vector>

namespace Data::User {

// One level entry of "levels": "n" -> levelserver (text), "s" -> StarCount (whole number), "p" -> isPlayed (true/
// false, 0/1 or their texts), "h" -> hardshiplevel (1 A, 2 B, 3 C, as a number or decimal text; anything else None).
LevelAsset LevelProgressFromJson(platform::JsonView level);

class Course {
 public:
  struct Item {
    Item();  // the empty item: no name, one new LevelAsset
    explicit Item(platform::JsonView itemData);
    // Replaces levelAssets with one new LevelAsset.
    void SetEmptyActiveItem();

    std::string itemName;                 // "n"
    bool isCreateitem = false;            // a non-empty object was parsed
    std::vector<LevelAsset> levelAssets;  // "levels"; never empty
  };

  struct Term {
    Term();  // the empty term: one empty item
    explicit Term(platform::JsonView termdata);
    // Replaces items with one empty Item.
    void CreateEmptyActiveItem();

    std::string termname;     // "n"
    bool isCreateTerm = false;  // a non-empty object was parsed
    std::vector<Item> items;  // "items"; never empty
    int activeitemCount = 0;  // entries of "items" (0 when missing or empty)
  };

  Course();  // the empty course: one empty term
  explicit Course(platform::JsonView classroom);
  // Replaces terms with one empty Term.
  void CreateEmptyActiveTerm();

  std::string courseName;          // "n"
  bool isCreateClassroom = false;  // a non-empty object was parsed
  int termcount = 0;               // entries of "terms" (0 when missing or empty)
  std::vector<Term> terms;         // "terms"; never empty
};

}  // namespace Data::User
