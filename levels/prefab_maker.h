#pragma once
// PrefabMaker: the asynchronous instantiation helper that games use for content they load themselves (a picture
// set, a character, a part of their scene), next to LevelsData's name tables.
//
//   PrefabMaker(this, [this](engine::GameObject* o) { board = o; }, boardReference, {0, -1}, true);
//
// The call asks the requester's world content system to instantiate `asset` at world (pos.x, pos.y, 0) with no
// rotation and no parent, and returns the operation (nullptr, nothing asked, when the requester is already gone).
// The arrival runs in the platform-pump phase of a later frame (engine/content/content_system.h):
// 1. Failed instantiation (unknown or invalid key, unreadable package, ...): logged as an error; nothing else is
//    called.
// 2. Requester gone (destroyed, or it, its object or a parent of that object marked for destroy): the new object
//    is destroyed (as in 5) and `Level` is not called; logged.
// 3. The live level-loading host's ShowLoading(false) (levels/level_loading_host.h; no host: skipped).
// 4. `localscale`, when given, becomes the object's local scale (else the template's own scale stays); then the
//    object is set active as `isActive`; then `Level(object)` runs (an empty function is skipped).
// 5. When `Level` throws, the error is logged once and goes no further, and the object is destroyed through the
//    host's DestroyObject (no host: engine Destroy, at the end of the frame).
// An error thrown by the host's own calls is logged and ends only that call. Main thread only.

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/content/content_operation.h"
#include "engine/content/content_reference.h"
#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ref.h"

using PrefabArrival = std::function<void(engine::GameObject* instance)>;

engine::ContentHandle<engine::GameObject*> PrefabMaker(engine::Ref<engine::Component> requester,
                                                       PrefabArrival Level, const engine::ContentReference& asset,
                                                       engine::Vector2 pos, bool isActive,
                                                       std::optional<engine::Vector3> localscale = std::nullopt);
