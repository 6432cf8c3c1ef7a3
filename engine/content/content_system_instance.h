#pragma once
// ContentInstance: the marker the content system puts on the root of every instance it makes (last in the
// component list). When the root is destroyed, by any means, its OnDestroy tells the world's ContentSystem, which
// ends the instance's use of its package; ContentSystem::ReleaseInstance then returns false for it. The marker
// holds nothing itself: the system keeps its own table of instances by object, so a marker on any other object
// (a copy, or one named in content) is ignored. Removing the marker alone ends the tracking too.

#include "engine/component.h"

namespace engine {

class ContentInstance : public Component {
  ENGINE_COMPONENT(ContentInstance, Component)

 protected:
  void OnDestroy() override;
};

}  // namespace engine
