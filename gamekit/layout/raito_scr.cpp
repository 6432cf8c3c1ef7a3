/*
 * Registers the ratio field and its measuring method by name, and leaves the calculation itself to
 * GameManager.
 */
#include "gamekit/layout/raito_scr.h"

#include "engine/screen.h"
#include "levels/game_manager.h"

void RaitoScr::Describe(engine::TypeBuilder<RaitoScr>& t) {
  t.Field("SRRatio", &RaitoScr::SRRatio);
  t.Method("GetRatio", &RaitoScr::GetRatio);
}

void RaitoScr::GetRatio() { SRRatio = GameManager::MeasureScreenRatio(engine::Screen::width(), engine::Screen::height()); }
