#pragma once
// AlphabetUiAssetReference: holds the content references of the alphabet screens; no behaviour of its own.
//
// - Start (first frame): empties `levelnames` (nothing reads them).
//
// Designer fields: assetReferences (content references), uiClassroom (a content reference), levelnames
// (texts). No entry points.

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"

class AlphabetUiAssetReference : public engine::Behaviour {
  ENGINE_COMPONENT(AlphabetUiAssetReference, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<AlphabetUiAssetReference>& t);

  std::vector<engine::ContentReference> assetReferences;
  engine::ContentReference uiClassroom;
  std::vector<std::string> levelnames;

 protected:
  void Start() override { levelnames.clear(); }
};
