// The bundled content after the build's asset step: every sprite names a picture and every clip a sound, every
// picture and sound file a package or scene names is there (in the content folder or the generated tree) and
// readable, no tint darkens a text picture drawn in the dark ink, and the sounds leave headroom, the voices at one
// loudness and the music under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ebur128.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/package_files.h"
#include "engine/assets/wav_info.h"

namespace {

namespace fs = std::filesystem;

struct NamedFile {
  std::string at;    // "file: $.assets[i].member"
  std::string file;  // joined to the package's folder
  bool sound = false;
  double length = -1.0;  // a clip's own length in the JSON; < 0: none (the file gives it)
};

struct Scan {
  std::vector<NamedFile> files;
  int sprites = 0;
  std::vector<std::string> bare;    // "file: $.assets[i] (name)" of each sprite without an image
  std::vector<std::string> silent;  // the same of each audio clip without a sound file
};

Scan ScanContent(const fs::path& content) {
  Scan scan;
  std::vector<fs::path> documents;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 13 && (name.ends_with(".package.json") || name.ends_with(".scene.json"))) {
      documents.push_back(entry.path());
    }
  }
  std::sort(documents.begin(), documents.end());
  for (const fs::path& document : documents) {
    std::ifstream in(document);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("assets")) continue;
    const std::string relative = document.lexically_relative(content).generic_string();
    for (std::size_t i = 0; i < json["assets"].size(); ++i) {
      const nlohmann::json& asset = json["assets"][i];
      const std::string kind = asset.value("kind", "");
      const char* member = kind == "sprite" ? "image" : kind == "audioClip" ? "file" : nullptr;
      if (member == nullptr) continue;
      if (kind == "sprite") {
        ++scan.sprites;
        if (!asset.contains("image")) {
          scan.bare.push_back(relative + ": $.assets[" + std::to_string(i) + "] (" + asset.value("name", "") + ")");
        }
      }
      if (kind == "audioClip" && !asset.contains("file")) {
        scan.silent.push_back(relative + ": $.assets[" + std::to_string(i) + "] (" + asset.value("name", "") + ")");
      }
      if (!asset.contains(member)) continue;
      scan.files.push_back({relative + ": $.assets[" + std::to_string(i) + "]." + member,
                            engine::JoinPackageFolder(relative, asset[member].get<std::string>()), kind == "audioClip",
                            asset.contains("length") ? asset["length"].get<double>() : -1.0});
    }
  }
  return scan;
}

bool IsPng(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

TEST(BundledAssetsTest, EveryNamedPictureAndSoundIsThere) {
  engine::SetPackageFileRoots({KIDLEARN_CONTENT_DIR, KIDLEARN_ASSET_DIR});
  const Scan scan = ScanContent(KIDLEARN_CONTENT_DIR);
  int standIns = 0;  // clips whose own length is not their sound's (the loader takes the sound's)
  for (const NamedFile& named : scan.files) {
    const std::string found = engine::FindPackageFile(named.file);
    if (found.empty()) {
      ADD_FAILURE() << named.at << ": " << named.file << " is neither in the content folder nor generated";
    } else if (named.sound) {
      const auto wav = engine::ReadWavInfo(found);
      EXPECT_TRUE(wav.has_value()) << named.at << ": " << found << " is not a WAV file";
      if (wav && named.length >= 0.0 && std::abs(named.length - wav->seconds()) > 0.05) ++standIns;
    } else {
      EXPECT_TRUE(IsPng(found)) << named.at << ": " << found << " is not a PNG file";
    }
  }
  engine::SetPackageFileRoots({});
  std::cout << "bundled content: " << scan.sprites << " sprites, " << scan.files.size()
            << " named picture and sound files; " << standIns
            << " clips give a length of their own that is not their sound's\n";
}

// Whether `image` ("art/<key>.png") is a text picture in the dark ink: a text-<style>-<code points> key without
// the white or rimmed ink, or a table text recipe whose colour is dark.
bool IsDarkText(const std::string& image, const nlohmann::json& pictures) {
  if (!image.starts_with("art/") || !image.ends_with(".png")) return false;
  const std::string key = image.substr(4, image.size() - 8);
  if (key.starts_with("text-")) {
    return key.find("-white-") == std::string::npos && key.find("-rimmed-") == std::string::npos;
  }
  const auto recipe = pictures.find(key);
  if (recipe == pictures.end() || !recipe->contains("text")) return false;
  const std::string colour = recipe->value("color", "#2E3B59");
  if (colour.size() < 7) return true;
  const auto channel = [&colour](int at) { return std::stoi(colour.substr(at, 2), nullptr, 16); };
  return channel(1) + channel(3) + channel(5) < 3 * 128;
}

// A colour far from white: one of its channels well below full ("#RRGGBB" or "#RRGGBBAA"; the opacity aside).
bool Darkens(const std::string& colour) {
  if (colour.size() < 7 || colour[0] != '#') return false;
  for (int at = 1; at < 7; at += 2) {
    if (std::stoi(colour.substr(at, 2), nullptr, 16) < 0xC0) return true;
  }
  return false;
}

// Every {"sprite": {"asset": A}, "color": C} fields object under `json`, as (A, C).
void CollectTints(const nlohmann::json& json, std::vector<std::pair<std::string, std::string>>& tints) {
  if (json.is_object()) {
    const auto sprite = json.find("sprite");
    const auto colour = json.find("color");
    if (sprite != json.end() && sprite->is_object() && sprite->contains("asset") && (*sprite)["asset"].is_string() &&
        colour != json.end() && colour->is_string()) {
      tints.emplace_back((*sprite)["asset"].get<std::string>(), colour->get<std::string>());
    }
  }
  if (json.is_structured()) {
    for (const nlohmann::json& member : json) CollectTints(member, tints);
  }
}

TEST(BundledAssetsTest, NoTintDarkensADarkInkText) {
  const fs::path content = KIDLEARN_CONTENT_DIR;
  std::ifstream table(content / "art/pictures.json");
  const nlohmann::json pictures = nlohmann::json::parse(table, nullptr, false);
  ASSERT_TRUE(pictures.is_object());
  // Every document's sprites by "<package key>/<name>" (a package's key is its path without ".package.json").
  struct Document {
    std::string relative, key;
    nlohmann::json json;
  };
  std::vector<Document> documents;
  std::map<std::string, std::string> images;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".package.json") && !name.ends_with(".scene.json")) continue;
    std::ifstream in(entry.path());
    Document document{entry.path().lexically_relative(content).generic_string(), "", nlohmann::json::parse(in, nullptr, false)};
    if (!document.json.is_object() || !document.json.contains("assets")) continue;
    document.key = document.relative.substr(0, document.relative.rfind(name.ends_with(".scene.json") ? ".scene.json"
                                                                                                      : ".package.json"));
    for (const nlohmann::json& asset : document.json["assets"]) {
      if (asset.value("kind", "") == "sprite" && asset.contains("image")) {
        images[document.key + "/" + asset.value("name", "")] = asset["image"].get<std::string>();
      }
    }
    documents.push_back(std::move(document));
  }
  int checked = 0;
  for (const Document& document : documents) {
    std::vector<std::pair<std::string, std::string>> tints;
    CollectTints(document.json, tints);
    for (const auto& [asset, colour] : tints) {
      const std::string qualified = asset.find('/') == std::string::npos ? document.key + "/" + asset : asset;
      const auto image = images.find(qualified);
      if (image == images.end()) continue;
      ++checked;
      EXPECT_FALSE(Darkens(colour) && IsDarkText(image->second, pictures))
          << document.relative << ": sprite " << asset << " (" << image->second << ") is tinted " << colour
          << " over the dark ink; name the white ink (text-<style>-white-...)";
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(BundledAssetsTest, EverySpriteNamesAPicture) {
  const Scan scan = ScanContent(KIDLEARN_CONTENT_DIR);
  EXPECT_GT(scan.sprites, 0);
  for (const std::string& sprite : scan.bare) ADD_FAILURE() << sprite << " names no picture";
}

// The 16-bit mono samples of a PCM WAV file, or none when it is not one.
std::vector<std::int16_t> ReadSamples(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char riff[12] = {};
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return {};
  bool pcm16mono = false;
  for (char head[8]; in.read(head, 8);) {
    const std::uint32_t size = std::uint8_t(head[4]) | std::uint8_t(head[5]) << 8 | std::uint8_t(head[6]) << 16 |
                               std::uint32_t(std::uint8_t(head[7])) << 24;
    std::string body(size, '\0');
    if (!in.read(body.data(), size)) return {};
    if (size % 2 == 1) in.ignore(1);
    const std::string id(head, 4);
    if (id == "fmt " && size >= 16) pcm16mono = body[0] == 1 && body[1] == 0 && body[2] == 1 && body[14] == 16;
    if (id != "data") continue;
    if (!pcm16mono) return {};
    std::vector<std::int16_t> samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<std::int16_t>(std::uint8_t(body[2 * i]) | std::uint8_t(body[2 * i + 1]) << 8);
    }
    return samples;
  }
  return {};
}

// EBU R128 integrated loudness (LUFS) of 16-bit mono samples; a clip shorter than one 0.4 s gating block is
// measured over its whole length (the library's window over the last 0.4 s it keeps). -infinity when it cannot be
// measured.
double LoudnessOf(const std::vector<std::int16_t>& samples, int frequency) {
  double loudness = -INFINITY;
  ebur128_state* state = ebur128_init(1, static_cast<unsigned long>(frequency), EBUR128_MODE_I);
  if (state == nullptr) return loudness;
  const unsigned long milliseconds = static_cast<unsigned long>(samples.size() * 1000 / frequency);
  ebur128_add_frames_short(state, samples.data(), samples.size());
  if (milliseconds < 400) ebur128_loudness_window(state, std::max(1ul, milliseconds), &loudness);
  else ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

// Every voice, effect and tune a package names keeps its loudest sample at or under -1 dBFS; every voice is as loud
// as every other (within 1 LU), so no word is heard quieter than the rest; and in every package folder the music
// plays about 10 dB under the voices (the median of that folder's), so a child hears the words over the tune; every
// effect plays at or under the quietest voice, so an effect that starts with a voice (the "right" under a praise)
// never covers the words.
TEST(BundledAssetsTest, SoundsLeaveHeadroomTheVoicesShareOneLoudnessAndTheMusicPlaysUnder) {
  const double kHeadroom = std::pow(10.0, -1.0 / 20);
  std::ifstream table(fs::path(KIDLEARN_CONTENT_DIR) / "art/voices.json");
  const nlohmann::json voices = nlohmann::json::parse(table, nullptr, false);
  ASSERT_TRUE(voices.is_object());
  engine::SetPackageFileRoots({KIDLEARN_CONTENT_DIR, KIDLEARN_ASSET_DIR});
  struct Folder {
    std::vector<double> speech;                    // LUFS
    std::map<std::string, double> music;           // file -> LUFS
  };
  std::map<std::string, Folder> folders;  // the folder of the found files
  std::map<std::string, bool> measured;
  std::map<double, std::string> speech;  // LUFS -> a voice file that loud
  std::map<std::string, double> effects;  // file -> LUFS
  for (const NamedFile& named : ScanContent(KIDLEARN_CONTENT_DIR).files) {
    if (!named.sound) continue;
    const std::string found = engine::FindPackageFile(named.file);
    if (found.empty() || measured[found]) continue;
    measured[found] = true;
    const std::vector<std::int16_t> samples = ReadSamples(found);
    const auto info = engine::ReadWavInfo(found);
    if (samples.empty() || !info) {
      ADD_FAILURE() << named.at << ": " << found << " holds no 16-bit mono samples";
      continue;
    }
    double peak = 0;
    for (std::int16_t sample : samples) peak = std::max(peak, std::abs(sample / 32768.0));
    EXPECT_LE(peak, kHeadroom) << named.at << ": " << found << " peaks at " << peak << " of full scale";
    const std::string key = fs::path(found).stem().string();
    const double loudness = LoudnessOf(samples, info->frequency);
    Folder& folder = folders[fs::path(found).parent_path().string()];
    const nlohmann::json recipe = voices.value(key, nlohmann::json::object());
    if (recipe.contains("tune")) {
      folder.music[found] = loudness;
    } else if (recipe.contains("effect")) {
      effects[found] = loudness;
    } else if (recipe.contains("say") || key.starts_with("word-")) {
      EXPECT_TRUE(std::isfinite(loudness)) << found << ": no loudness";
      folder.speech.push_back(loudness);
      speech.emplace(loudness, found);
    }
  }
  engine::SetPackageFileRoots({});
  ASSERT_FALSE(speech.empty());
  const auto& [quietest, quiet] = *speech.begin();
  const auto& [loudest, loud] = *speech.rbegin();
  EXPECT_LE(loudest - quietest, 1.0) << quiet << " is " << quietest << " LUFS, " << loud << " " << loudest;
  EXPECT_FALSE(effects.empty());
  for (const auto& [file, loudness] : effects) {
    EXPECT_LE(loudness, quietest) << file << " plays at " << loudness << " LUFS, over the voices (" << quiet << " "
                                  << quietest << ")";
  }
  int tunes = 0;
  for (auto& [path, folder] : folders) {
    if (folder.music.empty() || folder.speech.empty()) continue;
    std::sort(folder.speech.begin(), folder.speech.end());
    const double voice = folder.speech[folder.speech.size() / 2];
    for (const auto& [file, music] : folder.music) {
      ++tunes;
      EXPECT_NEAR(voice - music, 10.0, 1.5) << file << " plays " << voice - music << " LU under its voices";
    }
  }
  EXPECT_GT(tunes, 0);
}

// A clip the content names plays a sound: a voice, an effect or a tune (content/art/voices.json).
TEST(BundledAssetsTest, EveryClipHasASound) {
  const Scan scan = ScanContent(KIDLEARN_CONTENT_DIR);
  for (const std::string& clip : scan.silent) ADD_FAILURE() << clip << " names no sound file";
}

}  // namespace
