/*
 * Maps shape records and settings to preference keys and converts their values both ways. Savers
 * and getters build keys through the same helpers, so a value is found again only with the same
 * prefix and numbers. The manager argument supplies the shape prefix, and for the star total the
 * record count; its records are not changed, so saving does not update stars or locks already
 * loaded into them.
 */
#include "games/tracing/model/data_manager.h"

#include "engine/prefs.h"
#include "games/tracing/maths/tracing_text.h"

#include <cstddef>
#include <optional>

namespace {

// The ID is a position in the manager's list, so removing or reordering records attaches saved
// data to other items. Changing a literal here orphans values already stored.
std::string ShapeKeyStem(std::string_view shapePrefix, int ID) {
  std::string key(DataManager::prefix);
  key += shapePrefix;
  key += "-Shape-";
  key += std::to_string(ID);
  return key;
}

// Each call writes the store, so a run of saves costs one write per value.
void SaveInt(const std::string& key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace

std::string DataManager::ShapeStarsKey(std::string_view shapePrefix, int ID) {
  return ShapeKeyStem(shapePrefix, ID) + "-Stars";
}

// Shape 3, compound 0, stroke 1 to 2 with shapePrefix "Shape" gives
// "Quillfen-Shape-Shape-3-Compound-0-Path-1-2". Swapping from and to gives a different key.
std::string DataManager::ShapePathColorKey(std::string_view shapePrefix, int shapeID, int compundID, int from,
                                           int to) {
  return ShapeKeyStem(shapePrefix, shapeID) + "-Compound-" + std::to_string(compundID) + "-Path-" +
         std::to_string(from) + "-" + std::to_string(to);
}

std::string DataManager::ShapeLockedKey(std::string_view shapePrefix, int ID) {
  return ShapeKeyStem(shapePrefix, ID) + "-isLocked";
}

std::string DataManager::SettingKey(std::string_view setting) {
  std::string key(prefix);
  key += setting;
  return key;
}

void DataManager::SaveShapeStars(int ID, ShapesManager::Shape::StarsNumber stars, const ShapesManager& manager) {
  // The enumerator's number is what gets stored, so renumbering StarsNumber would change the
  // meaning of saved data.
  SaveInt(ShapeStarsKey(manager.shapePrefix, ID), static_cast<int>(stars));
}

void DataManager::SaveShapePathColor(int shapeID, int compundID, int from, int to, engine::Color color,
                                     const ShapesManager& manager) {
  engine::PlayerPrefs::SetString(ShapePathColorKey(manager.shapePrefix, shapeID, compundID, from, to),
                                 tracing::FormatColor(color));
  engine::PlayerPrefs::Save();
}

void DataManager::SaveShapeLockedStatus(int ID, bool isLocked, const ShapesManager& manager) {
  SaveInt(ShapeLockedKey(manager.shapePrefix, ID), isLocked ? 1 : 0);
}

bool DataManager::IsShapeLocked(int ID, const ShapesManager& manager) {
  const std::string key = ShapeLockedKey(manager.shapePrefix, ID);
  // Presence is tested first because an absent key must mean locked, while a stored value other
  // than 1 means open.
  if (!engine::PlayerPrefs::HasKey(key)) return true;
  return engine::PlayerPrefs::GetInt(key) == 1;
}

ShapesManager::Shape::StarsNumber DataManager::GetShapeStars(int ID, const ShapesManager& manager) {
  using Stars = ShapesManager::Shape::StarsNumber;
  // An unexpected stored number, such as 4, falls to ZERO instead of becoming an invalid
  // enumerator.
  switch (engine::PlayerPrefs::GetInt(ShapeStarsKey(manager.shapePrefix, ID))) {
    case 1: return Stars::ONE;
    case 2: return Stars::TWO;
    case 3: return Stars::THREE;
    default: return Stars::ZERO;
  }
}

engine::Color DataManager::GetShapePathColor(int shapeID, int compundID, int from, int to,
                                             const ShapesManager& manager) {
  const std::string key = ShapePathColorKey(manager.shapePrefix, shapeID, compundID, from, to);
  if (!engine::PlayerPrefs::HasKey(key)) return engine::Color::white;
  return tracing::ParseColor(engine::PlayerPrefs::GetString(key)).value_or(engine::Color::white);
}

// Sums what the store holds, not the records' starsNumber fields. Three records stored as 3,
// nothing and 2 give 5.
int DataManager::GetCollectedStars(const ShapesManager& manager) {
  int sum = 0;
  for (std::size_t i = 0; i < manager.shapes.size(); ++i) {
    sum += static_cast<int>(GetShapeStars(static_cast<int>(i), manager));
  }
  return sum;
}

void DataManager::SaveMusicMuteValue(int value) { SaveInt(SettingKey("-MusicMute"), value); }
void DataManager::SaveSFXMuteValue(int value) { SaveInt(SettingKey("-SFXMute"), value); }
void DataManager::SaveHelpCountValue(int value) { SaveInt(SettingKey("-HelpCount"), value); }
void DataManager::SaveTracingModeValue(int value) { SaveInt(SettingKey("-TracingMode"), value); }
// Only a stored 1 counts as muted; other numbers read as not muted.
bool DataManager::GetMusicMuteValue() { return engine::PlayerPrefs::GetInt(SettingKey("-MusicMute"), 0) == 1; }
bool DataManager::GetSFXMuteValue() { return engine::PlayerPrefs::GetInt(SettingKey("-SFXMute"), 0) == 1; }
// The default of -1 lets a caller tell a count that was never saved from a saved 0.
int DataManager::GetHelpCountValue() { return engine::PlayerPrefs::GetInt(SettingKey("-HelpCount"), -1); }
int DataManager::GetTracingModeValue() { return engine::PlayerPrefs::GetInt(SettingKey("-TracingMode"), 1); }
