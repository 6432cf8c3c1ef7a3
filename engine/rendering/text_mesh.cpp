#include "engine/rendering/text_mesh.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text_)
      .Field("fontSize", &TextMesh::fontSize_)
      .Field("characterSize", &TextMesh::characterSize_)
      .Field("lineSpacing", &TextMesh::lineSpacing_)
      .Field("tabSize", &TextMesh::tabSize_)
      .Field("offsetZ", &TextMesh::offsetZ_)
      .Field("color", &TextMesh::color_)
      .Field("anchor", &TextMesh::anchor_)
      .Field("alignment", &TextMesh::alignment_)
      .Field("fontStyle", &TextMesh::fontStyle_)
      .Field("richText", &TextMesh::richText_);
  t.Method("SetText", &TextMesh::SetText);
  t.Method("SetFontSize", &TextMesh::SetFontSize);
}

void TextMesh::SetFontSize(int size) {
  if (size < 0) {
    Debug::LogError(gameObject().Path() + " (TextMesh.SetFontSize): size " + std::to_string(size) +
                    " refused; it must be >= 0");
    return;
  }
  fontSize_ = size;
}

void TextMesh::SetCharacterSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f) {
    Debug::LogError(gameObject().Path() + " (TextMesh.SetCharacterSize): size refused; it must be a finite value > 0");
    return;
  }
  characterSize_ = size;
}

}  // namespace engine
