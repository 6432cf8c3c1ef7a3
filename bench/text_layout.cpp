// Text layout cost: a Persian sentence of 16 words (joined letters, lam-alef ligatures, a ZWNJ, digits) made into
// its right-to-left layout alone (BM_RtlLayout: fribidi shaping and reordering, the records), and that layout
// placed with the default font into rows wrapped at 600 units (BM_TextBlock: HarfBuzz shaping, rows, cells,
// quads). The font is found before timing. Budget: BM_TextBlock <= 3x BM_RtlLayout, so measuring with real
// glyphs stays a small multiple of what the text service already did on every text change.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/font.h"
#include "platform/rtl_text.h"
#include "platform/text_block.h"

namespace {

const std::string kSentence =
    "بابا آب داد و مادر نان آورد، بچه‌ها در کلاس با لاله و لیلا بازی کردند و ۱۲ گل کاشتند";

void BM_RtlLayout(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::LayOutRtlText(kSentence));
}
BENCHMARK(BM_RtlLayout);

void BM_TextBlock(benchmark::State& state) {
  const platform::FontRef font = platform::Font::Find("");
  const platform::RtlLayout layout = platform::LayOutRtlText(kSentence);
  platform::TextBlockOptions options;
  options.fontSize = 32.0f;
  options.wrapWidth = 600.0f;
  platform::TextBlock block;
  for (auto _ : state) {
    platform::LayOutTextBlock(layout, *font, options, block);
    benchmark::DoNotOptimize(block.height);
  }
}
BENCHMARK(BM_TextBlock);

}  // namespace

BENCHMARK_MAIN();
