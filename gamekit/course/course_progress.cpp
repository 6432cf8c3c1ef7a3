/*
 * Copies server progress into a catalogue tree, joining the two sides by name within each term.
 * Terms pair up by position, while items and levels are found through name tables whose positions
 * are the catalogue's indexes. Lookups that fail give -1 or null and the entry is skipped, so a
 * partial answer updates only what it matches.
 */
#include "gamekit/course/course_progress.h"

#include <algorithm>
#include <cstddef>

namespace {

// With a repeated name the first position wins.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The entry at `index`, or nullptr outside the list. The tree's entries are shared pointers, so a const entry
// still reaches a writable record.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// Walks the name table, not the server's levels, because k is also the catalogue slot. With names
// {"a", "b"} and a server item holding only "b", slot 0 is left alone and slot 1 is written.
void CopyItem(const Data::User::Course::Item& serverItem, const std::vector<std::string>& levelNames,
              ItemAsset& catalogueItem) {
  for (std::size_t k = 0; k < levelNames.size(); ++k) {
    const auto match = std::find_if(serverItem.levelAssets.begin(), serverItem.levelAssets.end(),
                                    [&](const LevelAsset& level) { return level.levelserver == levelNames[k]; });
    if (match == serverItem.levelAssets.end()) continue;
    auto* slot = At(catalogueItem.levelAssets, static_cast<int>(k));
    // Two separate cases: the index lies past the list, or the slot exists but holds no record.
    if (slot == nullptr || *slot == nullptr) continue;
    LevelAsset& target = **slot;
    target.isPlayed = match->isPlayed;
    target.StarCount = match->StarCount;
    target.hardshiplevel = match->hardshiplevel;
  }
}

}  // namespace

void CopyCourseProgress(const Data::User::Course& source, const std::vector<std::shared_ptr<TermAsset>>& tree,
                        const CourseTablesForTerm& tablesForTerm) {
  for (std::size_t t = 0; t < source.terms.size(); ++t) {
    const auto* termSlot = At(tree, static_cast<int>(t));
    if (termSlot == nullptr || *termSlot == nullptr) continue;
    const TermAsset* catalogueTerm = termSlot->get();
    const CourseNameTables tables = tablesForTerm(static_cast<int>(t));
    if (tables.itemNames == nullptr || tables.levelNames == nullptr) continue;
    for (const auto& serverItem : source.terms[t].items) {
      // An unknown name gives -1, which At turns into null. If two server items share a name, both
      // are copied to the same slot and the later one overwrites.
      auto* item = At(catalogueTerm->itemAssets, IndexOf(*tables.itemNames, serverItem.itemName));
      if (item == nullptr || *item == nullptr) continue;
      CopyItem(serverItem, *tables.levelNames, **item);
    }
  }
}

// The result points into the user's own course list, so it is valid only while that user data
// lives and its lists stay unchanged.
const Data::User::Course* FirstChildCourse(const Data::User::UserData& user, int courseIndex) {
  if (user.players.empty()) return nullptr;
  return At(user.players.front().courses, courseIndex);
}
