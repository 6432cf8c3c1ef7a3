// Package files: a name joined to its package's folder, looked for in the content folder and then the generated
// tree, and a clip's length, channels and frequency taken from its WAV header when the file is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/audio_clip.h"
#include "engine/assets/package_files.h"
#include "engine/assets/sprite.h"
#include "engine/assets/wav_info.h"
#include "engine/content/package.h"

namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first, as WAV headers need: 22050 is 0x5622, so two bytes come out as 22
// 56. Higher bytes that do not fit are dropped, and bytes must not exceed 4, since a 32-bit value
// cannot be shifted by 32.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV file of `frames` sample frames; `extraChunk` goes between the format and the data.
std::string Wav(int channels, int frequency, int bits, std::uint32_t frames, const std::string& extraChunk = "") {
  // The length in seconds follows from this size over the byte rate: 33075 stereo frames of 16
  // bits make 132300 bytes, and at 88200 bytes a second that is 1.5 s.
  const std::uint32_t data = frames * channels * (bits / 8);
  std::string fmt = "fmt ";
  // The size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes. Adding a field means
  // changing this number.
  Put(fmt, 16, 4);
  Put(fmt, 1, 2);
  Put(fmt, channels, 2);
  Put(fmt, frequency, 4);
  Put(fmt, frequency * channels * bits / 8, 4);
  Put(fmt, channels * bits / 8, 2);
  Put(fmt, bits, 2);
  std::string body = "WAVE" + fmt + extraChunk + "data";
  Put(body, data, 4);
  body += std::string(data, '\0');
  std::string file = "RIFF";
  // The RIFF size counts what comes after it, from WAVE to the last sample, so the body has to be
  // complete first.
  Put(file, static_cast<std::uint32_t>(body.size()), 4);
  return file + body;
}

class PackageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::path(::testing::TempDir()) / ("package_files_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    content_ = root_ / "content";
    generated_ = root_ / "generated";
    // The order is the search order, content before generated. Neither folder exists yet; Write
    // creates what a test needs.
    engine::SetPackageFileRoots({content_, generated_});
  }
  void TearDown() override {
    // The roots outlive the fixture, so they are cleared before the folders they name are deleted.
    engine::SetPackageFileRoots({});
    fs::remove_all(root_);
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next look-up reads it. Binary mode keeps newline bytes unchanged.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The file name supplies the folder for joining, while the content comes from text, so no
  // package file is needed on disk. A failure is recorded here without stopping the test, so
  // callers assert on the pointer before using it.
  std::shared_ptr<const engine::content::LoadedPackage> Parse(const std::string& fileName, const std::string& text) {
    std::string error;
    auto package = engine::content::ParsePackage(text, fileName, {}, &error);
    EXPECT_NE(package, nullptr) << error;
    return package;
  }
  // The asset must exist in the package. One of another kind throws bad_cast, and the reference is
  // good for as long as the package lives.
  template <class T>
  static const T& AssetOf(const engine::content::LoadedPackage& package, const std::string& name) {
    return dynamic_cast<const T&>(*package.FindAsset(name));
  }

  fs::path root_, content_, generated_;
};

TEST_F(PackageFilesTest, NamesAreJoinedToThePackagesFolder) {
  EXPECT_EQ(engine::JoinPackageFolder("levels/letters/a.package.json", "art/cat.png"), "levels/letters/art/cat.png");
  EXPECT_EQ(engine::JoinPackageFolder("a.package.json", "art/cat.png"), "art/cat.png");
  EXPECT_EQ(engine::JoinPackageFolder("/c/scenes/start.scene.json", "art/x.png"), "/c/scenes/art/x.png");
  auto package = Parse("levels/a.package.json", R"({"format": 1, "assets": [
      {"kind": "sprite", "name": "cat", "width": 4, "height": 4, "image": "art/cat.png"},
      {"kind": "sprite", "name": "plain", "width": 4, "height": 4}]})");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(AssetOf<engine::Sprite>(*package, "cat").image, "levels/art/cat.png");
  // An asset without an image keeps an empty name; joining it would leave the bare folder, which
  // looks like a file to load.
  EXPECT_EQ(AssetOf<engine::Sprite>(*package, "plain").image, "");
}

TEST_F(PackageFilesTest, TheContentFolderComesBeforeTheGeneratedTree) {
  Write(generated_ / "levels/art/cat.png", "generated");
  EXPECT_EQ(engine::FindPackageFile("levels/art/cat.png"), (generated_ / "levels/art/cat.png").string());
  Write(content_ / "levels/art/cat.png", "drawn by hand");
  // The same look-up now gives another answer with the roots unchanged, so the earlier result must
  // not be remembered.
  EXPECT_EQ(engine::FindPackageFile("levels/art/cat.png"), (content_ / "levels/art/cat.png").string());
  // A scene read by its path names its files inside the content folder: looked for at the same place in each root.
  Write(generated_ / "scenes/art/sky.png", "generated");
  EXPECT_EQ(engine::FindPackageFile((content_ / "scenes/art/sky.png").string()),
            (generated_ / "scenes/art/sky.png").string());
  EXPECT_EQ(engine::FindPackageFile("levels/art/dog.png"), "");
  EXPECT_EQ(engine::FindPackageFile((root_ / "elsewhere.png").string()), "");
}

TEST_F(PackageFilesTest, AClipTakesItsLengthFromItsWavFileAndKeepsItsOwnWithout) {
  Write(generated_ / "levels/voices/hello.wav", Wav(2, 22050, 16, 33075));
  // Starts like a WAV file but has no usable chunks, so the clip below falls back to its own 0.25.
  Write(content_ / "levels/voices/broken.wav", "RIFF....WAVEjunk");
  auto package = Parse("levels/a.package.json", R"({"format": 1, "assets": [
      {"kind": "audioClip", "name": "hello", "length": 9, "file": "voices/hello.wav"},
      {"kind": "audioClip", "name": "unsized", "file": "voices/hello.wav"},
      {"kind": "audioClip", "name": "unsizedAbsent", "file": "voices/absent.wav"},
      {"kind": "audioClip", "name": "absent", "length": 0.5, "file": "voices/absent.wav", "frequency": 8000},
      {"kind": "audioClip", "name": "broken", "length": 0.25, "file": "voices/broken.wav"}]})");
  ASSERT_NE(package, nullptr);
  const auto& hello = AssetOf<engine::AudioClip>(*package, "hello");
  // The header wins over the 9 written in the package.
  EXPECT_FLOAT_EQ(hello.length, 1.5f);
  EXPECT_EQ(hello.channels, 2);
  EXPECT_EQ(hello.frequency, 22050);
  EXPECT_FLOAT_EQ(AssetOf<engine::AudioClip>(*package, "unsized").length, 1.5f);  // no length of its own
  // With neither a file nor a length of its own, the clip ends up at 0.
  EXPECT_FLOAT_EQ(AssetOf<engine::AudioClip>(*package, "unsizedAbsent").length, 0.0f);
  EXPECT_FLOAT_EQ(AssetOf<engine::AudioClip>(*package, "absent").length, 0.5f);
  EXPECT_EQ(AssetOf<engine::AudioClip>(*package, "absent").frequency, 8000);
  EXPECT_FLOAT_EQ(AssetOf<engine::AudioClip>(*package, "broken").length, 0.25f);
}

struct WavCase {
  const char* name;
  std::string bytes;
  double seconds;  // < 0: not readable
};

// Lets the test framework print a failing case by its name instead of dumping the struct's raw
// bytes.
void PrintTo(const WavCase& c, std::ostream* out) { *out << c.name; }

// Adds just the parameter interface, because PackageFilesTest already brings in the test base
// class and TestWithParam would bring in a second one.
class WavInfoTest : public PackageFilesTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavInfoTest, ReadsTheLengthFromTheHeader) {
  const WavCase& c = GetParam();
  Write(root_ / "sound.wav", c.bytes);
  const auto info = engine::ReadWavInfo((root_ / "sound.wav").string());
  if (c.seconds < 0) {
    EXPECT_FALSE(info.has_value());
  } else {
    // Asserted, not expected, because the next line reads through the optional.
    ASSERT_TRUE(info.has_value());
    EXPECT_DOUBLE_EQ(info->seconds(), c.seconds);
  }
}

// The size field says 3 and leaves out the padding byte. A reader that skips 3 bytes instead of 4
// lands on the padding and misses the data chunk.
std::string ListChunk() {
  std::string chunk = "LIST";
  Put(chunk, 3, 4);
  return chunk + "abc" + '\0';  // an odd size is padded to even
}

// The readable cases divide frames by frequency: 2000 / 8000 is 0.25 and 500 / 1000 is 0.5.
// Truncated stops at byte 30, inside the format fields, and NoFrequency would divide by zero. The
// names become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, WavInfoTest,
    ::testing::Values(WavCase{"Mono16", Wav(1, 44100, 16, 44100), 1.0},
                      WavCase{"Stereo8", Wav(2, 8000, 8, 2000), 0.25},
                      WavCase{"ChunkBeforeTheData", Wav(1, 1000, 16, 500, ListChunk()), 0.5},
                      WavCase{"NotRiff", "OggS" + std::string(40, '\0'), -1},
                      WavCase{"Truncated", Wav(1, 44100, 16, 10).substr(0, 30), -1},
                      WavCase{"NineChannels", Wav(9, 44100, 16, 10), -1},
                      WavCase{"NoFrequency", Wav(1, 0, 16, 10), -1}),
    [](const ::testing::TestParamInfo<WavCase>& p) { return std::string(p.param.name); });

}  // namespace
