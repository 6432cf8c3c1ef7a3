#pragma once
// Text layout words shared by the text components (TextMesh here, UI Text): where the text sits around its
// anchor point, how lines align, how UI text overflows its rect, the font style.

#include "engine/fields.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                  {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                  {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                  {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                  {TextAnchor::LowerRight, "LowerRight"})

enum class TextAlignment { Left, Center, Right };
ENGINE_ENUM_NAMES(TextAlignment, {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"},
                  {TextAlignment::Right, "Right"})

// UI text: what happens to text wider than its rect (wrapped at white space, or running past the edges) and
// taller than its rect (rows that do not fit are hidden, or run past the edges).
enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM_NAMES(HorizontalWrapMode, {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"})
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM_NAMES(VerticalWrapMode, {VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"})

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM_NAMES(FontStyle, {FontStyle::Normal, "Normal"}, {FontStyle::Bold, "Bold"}, {FontStyle::Italic, "Italic"},
                  {FontStyle::BoldAndItalic, "BoldAndItalic"})

}  // namespace engine
