#include "engine/assets/audio_clip.h"

#include <cmath>

#include "engine/assets/json_values.h"
#include "engine/assets/package_path.h"

namespace engine {

long long AudioClip::samples() const { return std::llround(static_cast<double>(length) * frequency); }

AudioClip ReadAudioClip(const content::JsonNode& node) {
  node.AllowOnly({"kind", "name", "length", "file", "channels", "frequency"});
  CheckAssetKind(node, "audioClip");
  AudioClip clip;
  clip.name = ReadName(node["name"]);
  // A clip naming a file may leave its length to the file's header (read when the package's files are placed).
  const auto file = node.Find("file");
  if (node.Find("length") || !file) clip.length = ReadNonNegative(node["length"]);
  if (file) clip.file = ReadPackagePath(*file);
  if (auto channels = node.Find("channels")) {
    clip.channels = channels->Int();
    if (clip.channels < 1 || clip.channels > 8) channels->Fail("expected 1 to 8 channels");
  }
  if (auto frequency = node.Find("frequency")) {
    clip.frequency = frequency->Int();
    if (clip.frequency <= 0) frequency->Fail("expected a frequency > 0");
  }
  return clip;
}

}  // namespace engine
