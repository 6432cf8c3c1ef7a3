#pragma once
// Number::AssetKind: the attachment kind of a numeral, its last digit - 1 (Shoe for 1 ... Baloon for 9); a last
// digit 0 leaves -1, which selects no attachment. The kind is also the slot group of a digit's attachment holder.

#include "engine/fields.h"

#include <cstdint>

namespace numerals {

enum class AssetKind : std::int32_t {
  Shoe = 0, Choper = 1, Wing = 2, Choper2 = 3, Leg = 4, Capsule = 5, Hand = 6, Tentacle = 7, Baloon = 8
};
ENGINE_ENUM_NAMES(AssetKind, {AssetKind::Shoe, "Shoe"}, {AssetKind::Choper, "Choper"}, {AssetKind::Wing, "Wing"},
                  {AssetKind::Choper2, "Choper2"}, {AssetKind::Leg, "Leg"}, {AssetKind::Capsule, "Capsule"},
                  {AssetKind::Hand, "Hand"}, {AssetKind::Tentacle, "Tentacle"}, {AssetKind::Baloon, "Baloon"})

}  // namespace numerals
