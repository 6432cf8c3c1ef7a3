#pragma once
// AudioClipContainer: a designer's set of audio clips that games draw a random clip from. A data asset, listed in
// a content package's asset table and loaded by name like any asset:
//
//   {"kind": "data", "type": "AudioClipContainer", "name": "praise",
//    "fields": {"inputs": [{"asset": "wellDone"}, {"asset": "great"}]}}
//
// A component holds one as AudioClipContainerRef (field JSON {"asset": "praise"}). Loaded containers are shared
// immutable data. An entry may be null (JSON null); the getters then hand out no clip for it.

#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/data_asset.h"

class AudioClipContainer : public engine::DataAsset {
  ENGINE_DATA_ASSET(AudioClipContainer)

 public:
  AudioClipContainer() = default;
  explicit AudioClipContainer(std::vector<engine::AudioClipRef> clips) : inputs(std::move(clips)) {}

  static void Describe(engine::RecordBuilder<AudioClipContainer>& r) {
    r.Field("inputs", &AudioClipContainer::inputs);
  }

  // The number of entries.
  int Length() const { return static_cast<int>(inputs.size()); }
  // An entry drawn uniformly with engine::Random::Range(0, Length()) (half-open: every entry can be drawn). An
  // empty container gives no clip (and draws nothing).
  engine::AudioClipRef GetRandomAudioClip() const;
  // The entry at `index`; an index outside 0..Length()-1 gives no clip.
  engine::AudioClipRef GetAudioClipByIndex(int index) const;

 private:
  std::vector<engine::AudioClipRef> inputs;
};

using AudioClipContainerRef = engine::AssetRef<const AudioClipContainer>;
