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
#include "tools/gifgen/gif_writer.h"

namespace velkor {
namespace {

using gifgen::Bytes;
using gifgen::CGifWriter;
using gifgen::CRandom;
using gifgen::ImageOptions;
using gifgen::MakePalette;

constexpr uint32_t kBackground = 0x00123456;

std::vector<uint8_t> Noise(int n, int colours, uint32_t seed) {
  CRandom r(seed);
  std::vector<uint8_t> v(n);
  for (auto& x : v) x = static_cast<uint8_t>(r.Below(colours));
  return v;
}

// Runs of a few colours: the kind of picture that makes long table strings.
std::vector<uint8_t> Stripes(int w, int h, int colours, uint32_t seed) {
  CRandom r(seed);
  std::vector<uint8_t> v(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v[size_t(y) * w + x] = static_cast<uint8_t>(((x / 3 + y / 2) ^ (y & 4)) % colours);
  for (int i = 0; i < w * h / 50; ++i) v[r.Below(w * h)] = static_cast<uint8_t>(r.Below(colours));
  return v;
}

struct Corpus {
  const char* name;
  std::function<Bytes()> make;
  bool giflibNeedsTrailer = false;  // giflib refuses a file without one
};

ImageOptions Local(int colours, uint32_t seed) {
  ImageOptions o;
  o.localTable = MakePalette(colours, seed);
  o.lzw.minCodeSize = gifgen::MinCodeSizeFor(colours);
  return o;
}

ImageOptions Global(int colours) {
  ImageOptions o;
  o.lzw.minCodeSize = gifgen::MinCodeSizeFor(colours);
  return o;
}

const Corpus kCorpus[] = {
    {"87a with a global table",
     [] {
       CGifWriter w(37, 23, MakePalette(16, 1), false);
       w.Image(0, 0, 37, 23, Stripes(37, 23, 16, 2), Global(16));
       w.Trailer();
       return w.bytes();
     }},
    {"89a with local tables only",
     [] {
       CGifWriter w(50, 40, {});
       w.GraphicControl(0, false, 0, 5);
       w.Image(3, 4, 20, 10, Noise(200, 4, 3), Local(4, 4));
       w.Image(10, 12, 40, 28, Stripes(40, 28, 256, 5), Local(256, 6));
       w.Trailer();
       return w.bytes();
     }},
    {"interlaced images of every small height",
     [] {
       CGifWriter w(64, 40, MakePalette(64, 7));
       int x = 0;
       for (int h : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 33}) {
         ImageOptions o = Global(64);
         o.interlaced = true;
         w.Image(x % 60, 0, 4, h, Noise(4 * h, 64, 100 + h), o);
         x += 4;
       }
       ImageOptions big = Global(64);
       big.interlaced = true;
       w.Image(0, 0, 64, 40, Stripes(64, 40, 64, 8), big);
       w.Trailer();
       return w.bytes();
     }},
    {"transparency and every disposal method",
     [] {
       std::vector<uint8_t> pal = MakePalette(16, 9);
       pal[3 * 5] = pal[3 * 2];  // entries 2 and 5 share a colour: both are keyed out
       pal[3 * 5 + 1] = pal[3 * 2 + 1];
       pal[3 * 5 + 2] = pal[3 * 2 + 2];
       CGifWriter w(40, 30, pal);
       w.Image(0, 0, 40, 30, Stripes(40, 30, 16, 10), Global(16));
       for (int d = 0; d < 8; ++d) {
         w.GraphicControl(d, d % 2 == 1, 2, d);
         w.Image(2 * d, d, 12 + d, 10, Noise((12 + d) * 10, 16, 20 + d), Global(16));
         w.Image(1 + d, 3 + d, 9, 9, Noise(81, 16, 40 + d), Global(16));  // under earlier values
       }
       w.GraphicControl(3, true, 5, 0);
       w.Image(0, 0, 40, 30, Noise(1200, 16, 11), Global(16));
       w.GraphicControl(2, false, 0, 0);
       w.Image(5, 5, 10, 10, Noise(100, 16, 12), Global(16));
       w.Image(0, 0, 20, 20, Noise(400, 16, 13), Global(16));
       w.Trailer();
       return w.bytes();
     }},
    {"no trailer",
     [] {
       CGifWriter w(20, 20, MakePalette(8, 14));
       w.Image(0, 0, 20, 20, Noise(400, 8, 15), Global(8));
       w.Image(5, 5, 5, 5, Noise(25, 8, 16), Global(8));
       return w.bytes();
     },
     true},
    {"comment, plain text, application and unknown extensions",
     [] {
       CGifWriter w(30, 20, MakePalette(32, 17));
       w.Application("NETSCAPE2.0", {1, 0, 0});
       w.Comment("made for the banner's tests");
       w.Image(0, 0, 30, 20, Noise(600, 32, 18), Global(32));
       w.PlainText("plain text that nobody draws");
       w.Extension(0x99, {0x2C, 0x21, 0xF9, 0x3B, 0x00, 0x2C});  // looks like blocks inside
       w.Extension(0x02, Bytes(300, 0x2C));
       w.GraphicControl(0, false, 0, 3);
       w.Image(4, 4, 10, 10, Noise(100, 32, 19), Global(32));
       w.Trailer();
       return w.bytes();
     }},
    {"codes at the 12-bit limit with a clear code when full",
     [] {
       CGifWriter w(160, 120, MakePalette(256, 20));
       w.Image(0, 0, 160, 120, Noise(160 * 120, 256, 21), Global(256));
       w.Image(0, 0, 160, 120, Stripes(160, 120, 200, 22), Global(256));
       w.Trailer();
       return w.bytes();
     }},
    {"codes at the 12-bit limit with the full table kept",
     [] {
       CGifWriter w(160, 120, MakePalette(256, 23));
       ImageOptions o = Global(256);
       o.lzw.clearWhenFull = false;
       w.Image(0, 0, 160, 120, Noise(160 * 120, 256, 24), o);
       ImageOptions s = Global(4);
       s.lzw.clearWhenFull = false;
       w.Image(0, 0, 160, 120, Noise(160 * 120, 4, 25), s);
       w.Trailer();
       return w.bytes();
     }},
    {"every minimum code size, one sub-block byte at a time",
     [] {
       CGifWriter w(48, 16, MakePalette(256, 26));
       for (int m = 2; m <= 8; ++m) {
         ImageOptions o;
         o.lzw.minCodeSize = m;
         o.subBlockSize = m == 5 ? 1 : 7 * m;
         w.Image((m - 2) * 6, 0, 6, 16, Noise(96, 1 << m, 27 + m), o);
       }
       w.Trailer();
       return w.bytes();
     }},
    {"code streams without a leading clear code",
     [] {
       CGifWriter w(30, 30, MakePalette(16, 35));
       ImageOptions o = Global(16);
       o.lzw.leadingClear = false;
       w.Image(0, 0, 30, 30, Stripes(30, 30, 16, 36), o);
       w.Trailer();
       return w.bytes();
     }},
    {"images reaching past the canvas",
     [] {
       CGifWriter w(40, 30, MakePalette(16, 37));
       w.Image(30, 20, 20, 15, Noise(300, 16, 38), Global(16));
       w.Image(45, 0, 5, 5, Noise(25, 16, 39), Global(16));
       w.GraphicControl(3, true, 1, 0);
       w.Image(35, 25, 10, 10, Noise(100, 16, 40), Global(16));
       w.Image(0, 0, 40, 30, Noise(1200, 16, 41), Global(16));
       w.Trailer();
       return w.bytes();
     }},
    {"the program's banner",
     [] {
       std::ifstream in(std::string(VELKOR_SOURCE_DIR) + "/res/images/velkor.gif", std::ios::binary);
       return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
     }},
};

struct Ours {
  std::vector<GifImage> images;
  std::vector<GifGraphicControl> controls;
  bool loopsToFirst = false;  // the step after the last image brings the first again
  std::vector<std::vector<uint32_t>> canvases;
};

Ours DecodeOurs(const Bytes& file, size_t imageCount) {
  Ours o;
  GifHeader h;
  if (ParseGifHeader(file.data(), file.size(), &h) != GifHeaderStatus::kOk) return o;
  CGifDecoder d;
  d.Reset(file.data() + h.dataOffset, file.size() - h.dataOffset, h.globalTable.data(),
          int(h.globalTable.size() / 3));
  const size_t stepLimit = 2 * file.size() + 8;
  for (size_t step = 0; step < stepLimit; ++step) {
    d.ClearDisposal();
    GifImage image;
    if (!d.NextFrame(&image)) continue;
    if (o.images.size() == imageCount) {
      o.loopsToFirst = imageCount > 0 && image.pixels == o.images[0].pixels &&
                       image.left == o.images[0].left && image.top == o.images[0].top;
      break;
    }
    o.images.push_back(std::move(image));
    o.controls.push_back(d.Control());
  }
  CGifPlayerCore core;
  if (core.Load(file) != GifLoadStatus::kOk) return o;
  std::vector<uint32_t> canvas(size_t(core.ScreenWidth()) * core.ScreenHeight(), kBackground);
  core.Start(canvas.data());
  for (size_t step = 0; step < stepLimit && o.canvases.size() < imageCount; ++step) {
    bool drew = false;
    core.Step(&drew);
    if (drew) o.canvases.push_back(canvas);
  }
  return o;
}

// Compares our decoding of a file with giflib's decoding of reference (the same file, or
// the file with a trailer); giflib must accept it.
void ExpectSameAsGiflib(const Bytes& file, const Bytes& reference) {
  const giforacle::File ref = giforacle::Decode(reference.data(), reference.size());
  ASSERT_TRUE(ref.accepted);
  ASSERT_FALSE(ref.frames.empty());
  const Ours ours = DecodeOurs(file, ref.frames.size());
  ASSERT_EQ(ours.images.size(), ref.frames.size());
  EXPECT_TRUE(ours.loopsToFirst);
  for (size_t i = 0; i < ref.frames.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    const GifImage& a = ours.images[i];
    const giforacle::Frame& b = ref.frames[i];
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.paletteCount, b.paletteCount);
    EXPECT_EQ(0, std::memcmp(a.palette, b.palette, sizeof a.palette));
    EXPECT_TRUE(a.pixels == b.pixels);
    EXPECT_EQ(ours.controls[i].disposal, b.control.disposal);
    EXPECT_EQ(ours.controls[i].transparent, b.control.transparent);
    EXPECT_EQ(ours.controls[i].transparentIndex, b.control.transparentIndex);
    EXPECT_EQ(ours.controls[i].delayCs, b.control.delayCs);
  }
  const auto canvases = giforacle::Canvases(ref, kBackground);
  ASSERT_EQ(ours.canvases.size(), canvases.size());
  for (size_t i = 0; i < canvases.size(); ++i)
    EXPECT_TRUE(ours.canvases[i] == canvases[i]) << "canvas after image " << i;
}

TEST(GifDecoderTest, CorpusMatchesGiflibPixelByPixel) {
  for (const Corpus& c : kCorpus) {
    SCOPED_TRACE(c.name);
    const Bytes file = c.make();
    ASSERT_GT(file.size(), 13u);
    Bytes reference = file;
    if (c.giflibNeedsTrailer) reference.push_back(0x3B);
    ExpectSameAsGiflib(file, reference);
  }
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
    bool decodes;
    std::vector<uint8_t> pixels;  // its size is the image's
  };
  const Case cases[] = {
      {"clear, 1, 2, 6 (1 2), end", pack({4, 1, 2, 6, 5}, 3), true, {1, 2, 1, 2, 0, 0}},
      {"no leading clear", pack({1, 2, 6, 5}, 3), true, {1, 2, 1, 2, 0, 0}},
      {"code not yet in the table", pack({4, 3, 6, 5}, 3), true, {3, 3, 3, 0, 0, 0}},
      {"clear then a table code", pack({4, 6, 5}, 3), false, {}},
      {"stream ends before the end code", pack({4, 1, 2, 3}, 3), true, {1, 2, 3, 0, 0, 0}},
      {"more pixels than the image", pack({4, 1, 2, 6, 5}, 3), true, {1, 2, 1}},
      {"end code at once", pack({4, 5, 1, 1}, 3), true, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out(c.decodes ? c.pixels.size() : 6, 0xEE);
    EXPECT_EQ(DecodeGifLzw(c.codes.data(), c.codes.size() - 8, 2, out.data(), out.size()), c.decodes);
    if (c.decodes) EXPECT_EQ(out, c.pixels);
  }
  std::vector<uint8_t> out(4);
  for (int m : {0, 9, 11}) EXPECT_FALSE(DecodeGifLzw(pack({1}, 8).data(), 1, m, out.data(), 4));
}

TEST(GifDecoderTest, CutFilesNeverReadPastTheirEnd) {
  // Every prefix of a file with each kind of block: the walker stays inside the bytes it
  // was given (the sanitizer sees a read past a copy of exactly that length).
  const Bytes whole = kCorpus[5].make();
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
