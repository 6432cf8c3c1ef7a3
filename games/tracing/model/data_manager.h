#pragma once
// DataManager: the stored preferences of the tracing model, over the engine's stored preferences. Every key
// begins with `prefix` ("Quillfen-"); numbers in keys are plain decimal.
//
// | what                    | key                                                                        | value       |
// | stars of record ID      | prefix + shapePrefix + "-Shape-" + ID + "-Stars"                           | int 0..3    |
// | colour of a stroke      | prefix + shapePrefix + "-Shape-" + ID + "-Compound-" + c + "-Path-" + from + "-" + to | "r,g,b,a" |
// | lock of record ID       | prefix + shapePrefix + "-Shape-" + ID + "-isLocked"                        | 1 / 0       |
// | settings                | prefix + "-MusicMute", "-SFXMute", "-HelpCount", "-TracingMode"            | int         |
//
// So record 3 of a manager with shapePrefix "Shape" keeps its stars under "Quillfen-Shape-Shape-3-Stars" and the
// music setting is "Quillfen--MusicMute" (the prefix ends with '-', so the settings keys hold a double hyphen).
// Every save is followed by a write of the store. Missing keys read as: locked, ZERO stars, white colour, music
// and effects not muted, help count -1, tracing mode 1. A stored colour that does not read as four numbers reads
// as white; colours are always written with '.' decimals (tracing_text.h).
//
// Only the controllers' SaveShapesData writes the per-record keys; the settings keys are kept for the screens
// that would use them.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "games/tracing/model/shapes_manager.h"

class DataManager {
 public:
  DataManager() = delete;

  static constexpr std::string_view prefix = "Quillfen-";

  static std::string ShapeStarsKey(std::string_view shapePrefix, int ID);
  static std::string ShapePathColorKey(std::string_view shapePrefix, int shapeID, int compundID, int from, int to);
  static std::string ShapeLockedKey(std::string_view shapePrefix, int ID);
  static std::string SettingKey(std::string_view setting);  // prefix + setting ("-MusicMute", ...)

  static void SaveShapeStars(int ID, ShapesManager::Shape::StarsNumber stars, const ShapesManager& manager);
  static void SaveShapePathColor(int shapeID, int compundID, int from, int to, engine::Color color,
                                 const ShapesManager& manager);
  static void SaveShapeLockedStatus(int ID, bool isLocked, const ShapesManager& manager);
  static bool IsShapeLocked(int ID, const ShapesManager& manager);
  static ShapesManager::Shape::StarsNumber GetShapeStars(int ID, const ShapesManager& manager);
  static engine::Color GetShapePathColor(int shapeID, int compundID, int from, int to, const ShapesManager& manager);
  static int GetCollectedStars(const ShapesManager& manager);

  static void SaveMusicMuteValue(int value);
  static void SaveSFXMuteValue(int value);
  static void SaveHelpCountValue(int value);
  static void SaveTracingModeValue(int value);
  static bool GetMusicMuteValue();
  static bool GetSFXMuteValue();
  static int GetHelpCountValue();
  static int GetTracingModeValue();
};
