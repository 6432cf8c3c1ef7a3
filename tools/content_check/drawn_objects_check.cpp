#include "tools/content_check/drawn_objects_check.h"

#include "tools/content_check/canvas_rule.h"
#include "tools/content_check/object_trees.h"
#include "tools/content_check/particle_rule.h"

namespace content_check {

void CheckDrawnObjects(const engine::content::LoadedPackage& package,
                       const std::function<void(const std::string& path, const std::string& what)>& fault) {
  ForEachObject(ReadDocument(package.fileName), [&](const TreeObject& object) {
    CheckGraphicsHaveCanvas(object, fault);
    CheckParticleLooks(object, fault);
  });
}

}  // namespace content_check
