#pragma once
// AudioShapeSelect: one shape item of the shape-choice games, set by the designer: the item's spoken clip, its
// picture and the scale of that picture. A plain record with no operations; missing values stay null (no clip, no
// sprite) and the scale stays (1, 1, 1), so an item without a scale shows its picture at its own size.
//
//   {"audio": {"asset": "circleVoice"}, "sprite": {"asset": "circle"}, "scale": [0.8, 0.8, 1]}

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/math/vector3.h"

struct AudioShapeSelect {
  engine::AudioClipRef audio;
  engine::SpriteRef sprite;
  engine::Vector3 scale{1.0f, 1.0f, 1.0f};

  static void Describe(engine::RecordBuilder<AudioShapeSelect>& r) {
    r.Field("audio", &AudioShapeSelect::audio)
        .Field("sprite", &AudioShapeSelect::sprite)
        .Field("scale", &AudioShapeSelect::scale);
  }
};
