/*
 * Registers no fields or methods, as the component has none.
 */
#include "levels/list/games_menu_controller.h"

void GamesMenuController::Describe(engine::TypeBuilder<GamesMenuController>& /*t*/) {}
