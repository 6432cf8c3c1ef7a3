#pragma once
// Memorize_FlyWordGame_Baloon: a balloon of the shape-bubbles game, one per shape. The liquid's vertical scale is
// its height, between MinMaxLiquid.x and .y; the character's animator sits under KhersPos (trigger "win").
// Designer fields: KhersPos, LiqiudTransform, MinMaxLiquid.

#include "engine/behaviour.h"
#include "engine/math/vector2.h"
#include "engine/transform.h"

class Memorize_FlyWordGame_Baloon : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_FlyWordGame_Baloon, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_FlyWordGame_Baloon>& t) {
    t.Field("KhersPos", &Memorize_FlyWordGame_Baloon::KhersPos);
    t.Field("LiqiudTransform", &Memorize_FlyWordGame_Baloon::LiqiudTransform);
    t.Field("MinMaxLiquid", &Memorize_FlyWordGame_Baloon::MinMaxLiquid);
  }

  engine::Ref<engine::Transform> KhersPos;
  engine::Ref<engine::Transform> LiqiudTransform;
  engine::Vector2 MinMaxLiquid{0.1f, 0.85f};
};
