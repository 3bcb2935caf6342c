// Decoding every image of a large animated GIF: 50 images of 800 x 600 (every third one
// interlaced, 256 colours, pictures with runs and noise) with the banner's decoder against
// giflib's DGifSlurp on the same bytes in memory. Prints both times and the ratio.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/native/times_reporter.h"
#include "bench/win/ratio_line.h"
#include "controls/gif_decoder.h"
#include "tools/gifgen/gif_writer.h"

namespace {

using namespace velkor;

constexpr int kWidth = 800, kHeight = 600, kImages = 50;

// Built on the first call and kept for the run. main's printf makes that call before the
// benchmarks start, so neither decoder's time includes building the file.
const std::vector<uint8_t>& File() {
  static const std::vector<uint8_t> file = [] {
    gifgen::CGifWriter w(kWidth, kHeight, gifgen::MakePalette(256, 1));
    gifgen::CRandom r(2);
    for (int i = 0; i < kImages; ++i) {
      // Bands of colour with a sprinkle of noise: long strings as well as full tables.
      std::vector<uint8_t> px(size_t(kWidth) * kHeight);
      // Each image moves the bands 3 pixels left. At x = 14, y = 10 image 0 gives 2 + 26 + 0 = 28;
      // larger sums wrap into the 256 colours.
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          px[size_t(y) * kWidth + x] = static_cast<uint8_t>(((x + 3 * i) / 7 + (y / 5) * 13 + ((x * y) >> 12)) & 0xFF);
      // 24000 writes, 5 percent of the pixels; some may hit the same pixel twice.
      for (int k = 0; k < kWidth * kHeight / 20; ++k) px[r.Below(kWidth * kHeight)] = static_cast<uint8_t>(r.Below(256));
      gifgen::ImageOptions o;
      o.interlaced = i % 3 == 0;
      w.GraphicControl(0, false, 0, 4);
      w.Image(0, 0, kWidth, kHeight, px, o);
    }
    w.Trailer();
    return w.bytes();
  }();
  return file;
}

void OurDecoder(benchmark::State& state) {
  const std::vector<uint8_t>& file = File();
  for (auto _ : state) {
    // Header and decoder are made anew in each iteration, so every pass starts at the first image
    // and pays for its set-up, as DGifOpen does below.
    GifHeader h;
    ParseGifHeader(file.data(), file.size(), &h);
    CGifDecoder d;
    // Start and length both move past the header. The table holds three bytes a colour: 768 bytes
    // give 256.
    d.Reset(file.data() + h.dataOffset, file.size() - h.dataOffset, h.globalTable.data(),
            int(h.globalTable.size() / 3));
    int images = 0;
    GifImage image;
    while (images < kImages) images += d.NextFrame(&image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}

struct Source {
  const uint8_t* data;
  size_t size, pos;
};

int Read(GifFileType* gif, GifByteType* buf, int n) {
  Source* s = static_cast<Source*>(gif->UserData);
  // pos never passes size, so the subtraction cannot wrap. With 10 bytes left and 255 asked for,
  // 10 are copied and the next call returns 0.
  const size_t take = std::min<size_t>(n, s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, take);
  s->pos += take;
  return static_cast<int>(take);
}

void Giflib(benchmark::State& state) {
  const std::vector<uint8_t>& file = File();
  for (auto _ : state) {
    // Reading advances pos, so each iteration needs a new Source; it outlives gif, which points to
    // it.
    Source src{file.data(), file.size(), 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, Read, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount != kImages) state.SkipWithError("giflib failed");
    if (gif) DGifCloseFile(gif, &error);
  }
}

BENCHMARK(OurDecoder)->Unit(benchmark::kMillisecond);
BENCHMARK(Giflib)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("file: %d images of %d x %d, %zu bytes\n", kImages, kWidth, kHeight, File().size());
  velkor::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark filter can leave either one out; looking first keeps operator[] from inserting a
  // zero time.
  if (reporter.times.count("OurDecoder") && reporter.times.count("Giflib"))
    velkor::bench::PrintRatio("decoding 50 images of 800 x 600", reporter.times["OurDecoder"],
                              reporter.times["Giflib"], "ms");
  benchmark::Shutdown();
  return 0;
}
