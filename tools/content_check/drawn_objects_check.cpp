/*
 * Runs the asset rules once over a package's JSON, then the object rules on each object of its
 * trees, all reporting through one callback.
 */
#include "tools/content_check/drawn_objects_check.h"

#include "tools/content_check/canvas_rule.h"
#include "tools/content_check/celebration_rule.h"
#include "tools/content_check/object_trees.h"
#include "tools/content_check/particle_rule.h"
#include "tools/content_check/sprite_box_rule.h"
#include "tools/content_check/text_direction_check.h"

namespace content_check {

void CheckDrawnObjects(const engine::content::LoadedPackage& package, const AssetLookup& findAsset,
                       const std::function<void(const std::string& path, const std::string& what)>& fault) {
  // An unknown name and an asset that is no Sprite both come out as null, so the sprite rules have
  // a single case to handle.
  const SpriteLookup findSprite = [&](const std::string& name) {
    return dynamic_cast<const engine::Sprite*>(findAsset(name));
  };
  // If the file cannot be parsed, ForEachObject visits nothing.
  const nlohmann::json document = ReadDocument(package.fileName);
  CheckSpriteAssets(document, findSprite, fault);
  CheckTextPictureAssets(document, fault);
  ForEachObject(document, [&](const TreeObject& object) {
    CheckGraphicsHaveCanvas(object, fault);
    CheckParticleLooks(object, findAsset, fault);
    CheckSpriteBoxes(object, findSprite, fault);
    CheckTextDirection(object, fault);
    CheckCelebrationsArePictures(object, fault);
  });
}

}  // namespace content_check
