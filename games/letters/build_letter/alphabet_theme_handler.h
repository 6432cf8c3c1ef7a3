#pragma once
// Memorize_AlphabetGame_ThemeHandler: one scene theme of the tray build-the-letter game. WordTransparentPlace: the
// outline's anchor (the outline goes under its parent, at the parent's origin). WordDragPlace: its children are
// the tray slots; its parent is the tray, whose animator has the triggers "ShowTray" and "HideTray".

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/transform.h"

class Memorize_AlphabetGame_ThemeHandler : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_AlphabetGame_ThemeHandler, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AlphabetGame_ThemeHandler>& t) {
    t.Field("WordTransparentPlace", &Memorize_AlphabetGame_ThemeHandler::WordTransparentPlace);
    t.Field("WordDragPlace", &Memorize_AlphabetGame_ThemeHandler::WordDragPlace);
  }

  engine::Ref<engine::Transform> WordTransparentPlace;
  engine::Ref<engine::Transform> WordDragPlace;
};
