/*
 * Registers the component's three content fields with the type builder under their names; nothing
 * else runs here.
 */
#include "gamekit/scene/alphabet_ui_asset_reference.h"

void AlphabetUiAssetReference::Describe(engine::TypeBuilder<AlphabetUiAssetReference>& t) {
  t.Field("assetReferences", &AlphabetUiAssetReference::assetReferences)
      .Field("uiClassroom", &AlphabetUiAssetReference::uiClassroom)
      .Field("levelnames", &AlphabetUiAssetReference::levelnames);
}
