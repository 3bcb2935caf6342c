// The GIF decoder and the canvas composition against giflib, pixel by pixel, over a corpus
// that the generator writes; then the rules of the walker, the refusals and the bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "controls/gif_decoder.h"
#include "controls/gif_player_core.h"
#include "tests/native/controls/gif_oracle.h"
#include "tools/gifgen/gif_corpus.h"
#include "tools/gifgen/gif_writer.h"

namespace velkor {
namespace {

using gifgen::Bytes;
using gifgen::CGifWriter;
using gifgen::ImageOptions;
using gifgen::Global;
using gifgen::Local;
using gifgen::MakePalette;
using gifgen::Noise;

constexpr uint32_t kBackground = 0x00123456;

// Compares our decoding of a file with giflib's decoding of reference (the same file, or
// the file with a trailer); giflib must accept it.
void ExpectSameAsGiflib(const Bytes& file, const Bytes& reference) {
  const giforacle::File ref = giforacle::Decode(reference.data(), reference.size());
  ASSERT_TRUE(ref.accepted);
  ASSERT_TRUE(ref.regular);
  ASSERT_FALSE(ref.frames.empty());
  EXPECT_EQ(giforacle::Difference(file, ref), "");
}

TEST(GifDecoderTest, CorpusMatchesGiflibPixelByPixel) {
  for (const gifgen::CorpusFile& c : gifgen::MakeCorpus()) {
    SCOPED_TRACE(c.name);
    Bytes reference = c.bytes;
    if (c.giflibNeedsTrailer) reference.push_back(0x3B);
    ExpectSameAsGiflib(c.bytes, reference);
  }
}

TEST(GifDecoderTest, TheProgramsBannerMatchesGiflib) {
  std::ifstream in(std::string(VELKOR_SOURCE_DIR) + "/res/images/velkor.gif", std::ios::binary);
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(file.size(), 1000u);
  ExpectSameAsGiflib(file, file);
}

TEST(GifDecoderTest, HeaderRefusals) {
  CGifWriter ok(4, 4, MakePalette(4, 1));
  ok.Image(0, 0, 4, 4, Noise(16, 4, 2), Global(4));
  ok.Trailer();
  const Bytes good = ok.bytes();
  struct Case {
    const char* name;
    std::function<Bytes()> make;
    GifLoadStatus status;
  };
  const Case cases[] = {
      {"whole file", [&] { return good; }, GifLoadStatus::kOk},
      {"12 bytes", [&] { return Bytes(good.begin(), good.begin() + 12); }, GifLoadStatus::kShortHeader},
      {"empty", [] { return Bytes(); }, GifLoadStatus::kShortHeader},
      {"GIF88a", [&] { Bytes b = good; b[4] = '8'; return b; }, GifLoadStatus::kBadSignature},
      {"GIF89b", [&] { Bytes b = good; b[5] = 'b'; return b; }, GifLoadStatus::kBadSignature},
      {"gif89a", [&] { Bytes b = good; b[0] = 'g'; return b; }, GifLoadStatus::kBadSignature},
      {"table cut by one byte", [&] { return Bytes(good.begin(), good.begin() + 13 + 11); },
       GifLoadStatus::kShortColourTable},
      {"table and nothing after it", [&] { return Bytes(good.begin(), good.begin() + 13 + 12); },
       GifLoadStatus::kOk},
      {"65535 x 65535 screen", [&] { Bytes b = good; b[6] = b[7] = b[8] = b[9] = 0xFF; return b; },
       GifLoadStatus::kCanvasTooLarge},
      {"4097 x 4096 screen", [&] { Bytes b = good; b[6] = 1; b[7] = 0x10; b[8] = 0; b[9] = 0x10; return b; },
       GifLoadStatus::kCanvasTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGifPlayerCore core;
    EXPECT_EQ(core.Load(c.make()), c.status);
    EXPECT_EQ(core.HasData(), c.status == GifLoadStatus::kOk);
  }
}

// Steps the player until it drew `images` images; returns the canvas.
std::vector<uint32_t> Play(const Bytes& file, int images, std::vector<int>* delays = nullptr,
                           int* steps = nullptr) {
  CGifPlayerCore core;
  EXPECT_EQ(core.Load(file), GifLoadStatus::kOk);
  std::vector<uint32_t> canvas(size_t(core.ScreenWidth()) * core.ScreenHeight(), kBackground);
  core.Start(canvas.data());
  int drawn = 0, n = 0;
  while (drawn < images && n < 1000) {
    bool drew = false;
    const int ms = core.Step(&drew);
    if (delays) delays->push_back(ms);
    drawn += drew;
    ++n;
  }
  if (steps) *steps = n;
  return canvas;
}

TEST(GifDecoderTest, TransparentImageAfterDisposal3ShowsTheCanvasFromBefore) {
  std::vector<uint8_t> pal = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  CGifWriter w(4, 1, pal);
  w.Image(0, 0, 4, 1, {1, 1, 1, 1}, Global(4));  // red
  w.GraphicControl(3, false, 0, 0);
  w.Image(0, 0, 4, 1, {2, 2, 2, 2}, Global(4));  // green, put back afterwards
  w.GraphicControl(0, true, 0, 0);
  w.Image(0, 0, 4, 1, {0, 3, 0, 0}, Global(4));  // black is the key: only blue lands
  w.Trailer();
  const std::vector<uint32_t> canvas = Play(w.bytes(), 3);
  EXPECT_EQ(canvas, (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0xFF0000, 0xFF0000}));
}

TEST(GifDecoderTest, TransparentIndexBeyondTheTableDrawsTheImageWhole) {
  CGifWriter w(3, 1, {});
  ImageOptions o = Local(2, 3);
  o.localTable = {10, 20, 30, 40, 50, 60};
  w.GraphicControl(0, true, 200, 0);
  w.Image(0, 0, 3, 1, {0, 1, 0}, o);
  w.Trailer();
  EXPECT_EQ(Play(w.bytes(), 1), (std::vector<uint32_t>{0x0A141E, 0x28323C, 0x0A141E}));
}

TEST(GifDecoderTest, DelaysAndStepsWithoutAnImage) {
  CGifWriter w(2, 2, MakePalette(4, 5));
  w.GraphicControl(0, false, 0, 0);
  w.Image(0, 0, 2, 2, {0, 1, 2, 3}, Global(4));
  w.GraphicControl(0, false, 0, 7);
  w.Image(0, 0, 2, 2, {3, 2, 1, 0}, Global(4));
  w.Raw({0x77});  // a stray byte: one step without an image, at the delay in force
  w.Image(0, 0, 1, 1, {1}, Global(4));
  // no trailer: one more step without an image, then the first image again
  std::vector<int> delays;
  int steps = 0;
  Play(w.bytes(), 4, &delays, &steps);
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(delays, (std::vector<int>{50, 70, 70, 70, 70, 50}));
}

TEST(GifDecoderTest, DataWithoutImagesEndsEachStep) {
  // Only trailers, zeros and extensions: every step ends without an image, none hangs.
  for (const Bytes& tail : {Bytes{0x3B}, Bytes{0, 0, 0x3B, 0}, Bytes{0x21, 0xFE, 1, 'x', 0, 0x3B}, Bytes{}}) {
    CGifWriter w(2, 2, MakePalette(2, 1));
    w.Raw(tail);
    CGifPlayerCore core;
    ASSERT_EQ(core.Load(w.bytes()), GifLoadStatus::kOk);
    std::vector<uint32_t> canvas(4, kBackground);
    core.Start(canvas.data());
    for (int i = 0; i < 5; ++i) {
      bool drew = true;
      core.Step(&drew);
      EXPECT_FALSE(drew);
    }
    EXPECT_EQ(canvas, std::vector<uint32_t>(4, kBackground));
  }
}

TEST(GifDecoderTest, HugeImageRectanglesGiveNoImageAndTheNextOneStillPlays) {
  CGifWriter w(8, 8, MakePalette(4, 6));
  w.Image(0, 0, 65535, 65535, Noise(16, 4, 7), Global(4));  // data far shorter than the rectangle
  w.Image(60000, 60000, 4000, 4000, Noise(16, 4, 8), Global(4));
  w.Image(1, 1, 2, 2, {1, 2, 3, 0}, Global(4));
  w.Trailer();
  const Bytes file = w.bytes();
  GifHeader h;
  ASSERT_EQ(ParseGifHeader(file.data(), file.size(), &h), GifHeaderStatus::kOk);
  CGifDecoder d;
  d.Reset(file.data() + h.dataOffset, file.size() - h.dataOffset, h.globalTable.data(), 4);
  GifImage image;
  EXPECT_FALSE(d.NextFrame(&image));  // beyond the bound: no buffer at all
  EXPECT_TRUE(image.pixels.empty());
  ASSERT_TRUE(d.NextFrame(&image));  // 16 M pixels exactly: decoded, then clipped away
  EXPECT_EQ(image.pixels.size(), size_t(4000) * 4000);
  ASSERT_TRUE(d.NextFrame(&image));
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 2, 3, 0}));
  std::vector<uint32_t> canvas = Play(file, 1);
  EXPECT_EQ(canvas, std::vector<uint32_t>(64, kBackground));  // the big image lies off the canvas
}

TEST(GifDecoderTest, BrokenCodeStreams) {
  // minimum code size 2: clear 4, end 5, first free 6; 3-bit codes.
  auto pack = [](std::initializer_list<int> codes, int bits) {
    Bytes out;
    uint32_t acc = 0;
    int n = 0;
    for (int c : codes) {
      acc |= uint32_t(c) << n;
      n += bits;
      while (n >= 8) {
        out.push_back(acc & 0xFF);
        acc >>= 8;
        n -= 8;
      }
    }
    if (n) out.push_back(acc & 0xFF);
    out.resize(out.size() + 8);
    return out;
  };
  struct Case {
    const char* name;
    Bytes codes;
    GifLzwResult result;
    std::vector<uint8_t> pixels;  // its size is the image's
  };
  const auto kDecoded = GifLzwResult::kDecoded;
  const Case cases[] = {
      {"clear, 1, 2, 6 (1 2), end", pack({4, 1, 2, 6, 5}, 3), kDecoded, {1, 2, 1, 2, 0, 0}},
      {"no leading clear", pack({1, 2, 6, 5}, 3), kDecoded, {1, 2, 1, 2, 0, 0}},
      {"the next free code", pack({4, 3, 6, 5}, 3), kDecoded, {3, 3, 3, 0, 0, 0}},
      {"a code beyond the next free one", pack({4, 3, 7, 5}, 3), GifLzwResult::kGuessed, {3, 3, 3, 0, 0, 0}},
      {"clear then a table code", pack({4, 6, 5}, 3), GifLzwResult::kFailed, {}},
      {"stream ends before the end code", pack({4, 1, 2, 3}, 3), kDecoded, {1, 2, 3, 0, 0, 0}},
      {"more pixels than the image", pack({4, 1, 2, 6, 5}, 3), kDecoded, {1, 2, 1}},
      {"end code at once", pack({4, 5, 1, 1}, 3), kDecoded, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out(c.pixels.empty() ? 6 : c.pixels.size(), 0xEE);
    EXPECT_EQ(DecodeGifLzw(c.codes.data(), c.codes.size() - 8, 2, out.data(), out.size()), c.result);
    if (c.result != GifLzwResult::kFailed) {
      EXPECT_EQ(out, c.pixels);
    }
  }
  std::vector<uint8_t> out(4);
  for (int m : {0, 9, 11})
    EXPECT_EQ(DecodeGifLzw(pack({1}, 8).data(), 1, m, out.data(), 4), GifLzwResult::kFailed);
}

TEST(GifDecoderTest, CutFilesNeverReadPastTheirEnd) {
  // Every prefix of a file with each kind of block: the walker stays inside the bytes it
  // was given (the sanitizer sees a read past a copy of exactly that length).
  const Bytes whole = gifgen::MakeCorpus()[5].bytes;
  for (size_t n = 13; n <= whole.size(); ++n) {
    CGifPlayerCore core;
    Bytes cut(whole.begin(), whole.begin() + n);
    if (core.Load(cut) != GifLoadStatus::kOk) continue;
    std::vector<uint32_t> canvas(size_t(core.ScreenWidth()) * core.ScreenHeight(), kBackground);
    core.Start(canvas.data());
    for (int i = 0; i < 6; ++i) core.Step();
  }
}

}  // namespace
}  // namespace velkor
