#pragma once
// Layout lookups of the labs: the object reached from a transform by child indexes (child 0 / child 2 / ...), or
// null when any step is missing.
#include "engine/transform.h"

#include <initializer_list>

namespace science {

inline engine::Transform* ChildAt(engine::Transform* at, std::initializer_list<int> path) {
  for (int index : path) {
    if (at == nullptr || index < 0 || index >= at->childCount()) return nullptr;
    at = at->GetChild(index);
  }
  return at;
}

inline engine::GameObject* ChildObjectAt(engine::Transform* at, std::initializer_list<int> path) {
  engine::Transform* found = ChildAt(at, path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

}  // namespace science
