#pragma once
// The demonstration an idle-hint hand gives (Memorize_HandHelper_OnHandler::ScriptType): Drag shows a drag from
// a source to its target, Tap shows a tap on a target. Stored by number or by name in scenes and packages.

#include "engine/fields.h"

namespace hints {

enum class ScriptType { Drag = 0, Tap = 1 };
ENGINE_ENUM_NAMES(ScriptType, {ScriptType::Drag, "Drag"}, {ScriptType::Tap, "Tap"})

}  // namespace hints
