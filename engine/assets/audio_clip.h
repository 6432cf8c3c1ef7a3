#pragma once
// An audio clip: a sound of `length` seconds. Headless playback runs on the frame clock and needs only the
// length; the sound file is optional. Shared immutable data (AudioClipRef).
//
// JSON: {"name": "tap", "length": 0.4, "file": "sounds/tap.ogg", "channels": 1, "frequency": 44100}
// - length: seconds, >= 0 (0 is a silent clip that ends at once).
// - file: optional, relative to the package folder (see package_path.h). Loaded from a package, it is joined to
//   the package's folder, and when the file is found and is a WAV file its header gives the clip's length,
//   channels and frequency (engine/assets/package_files.h); the JSON's values stand when it is not.
// - channels: 1..8, default 1. frequency: samples per second per channel, whole, > 0, default 44100.

#include <string>

#include "engine/assets/asset.h"
#include "engine/content/json_node.h"

namespace engine {

class AudioClip : public Asset {
 public:
  AssetKind kind() const override { return AssetKind::AudioClip; }

  float length = 0.0f;  // seconds
  std::string file;     // "" = none
  int channels = 1;
  int frequency = 44100;

  // Sample frames in the clip (length x frequency, rounded).
  long long samples() const;
};

using AudioClipRef = AssetRef<const AudioClip>;

// Reads one audio clip object; throws content::ContentError at the bad member.
AudioClip ReadAudioClip(const content::JsonNode& node);

}  // namespace engine
