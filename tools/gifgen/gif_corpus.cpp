/*
 * Builds a set of GIF streams in memory, each aimed at one feature or edge case of the format. A
 * table pairs each name with a function that creates its own writer, adds blocks in stream order
 * and returns the bytes; the functions run one after another when the corpus is made. Pixels come
 * from two generators, one of noise and one of stripes, with seeds written into the entries. The
 * option helpers tie the code size to the number of colours, so both must be given the same count.
 */
#include "tools/gifgen/gif_corpus.h"

#include <functional>

namespace velkor {
namespace gifgen {

// Colour indexes are stored in bytes, so colours must lie between 1 and 256.
std::vector<uint8_t> Noise(int n, int colours, uint32_t seed) {
  CRandom r(seed);
  std::vector<uint8_t> v(n);
  for (auto& x : v) x = static_cast<uint8_t>(r.Below(colours));
  return v;
}

std::vector<uint8_t> Stripes(int w, int h, int colours, uint32_t seed) {
  CRandom r(seed);
  std::vector<uint8_t> v(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v[size_t(y) * w + x] = static_cast<uint8_t>(((x / 3 + y / 2) ^ (y & 4)) % colours);
  // Scatters noise over about one pixel in 50, so the stripes are not perfectly regular: 37 x 23
  // is 851 pixels and gets 17 writes. Positions may repeat.
  for (int i = 0; i < w * h / 50; ++i) v[r.Below(w * h)] = static_cast<uint8_t>(r.Below(colours));
  return v;
}


ImageOptions Local(int colours, uint32_t seed) {
  ImageOptions o;
  o.localTable = MakePalette(colours, seed);
  o.lzw.minCodeSize = MinCodeSizeFor(colours);
  return o;
}

// Leaves the local table empty. The count may be smaller than the global table, as long as the
// pixels stay below it.
ImageOptions Global(int colours) {
  ImageOptions o;
  o.lzw.minCodeSize = MinCodeSizeFor(colours);
  return o;
}

namespace {

// A w x h image at (x, y) of noise in the first `colours` entries of the global table.
void NoiseImage(CGifWriter& writer, int x, int y, int w, int h, int colours, uint32_t seed) {
  writer.Image(x, y, w, h, Noise(w * h, colours, seed), Global(colours));
}

}  // namespace


std::vector<CorpusFile> MakeCorpus() {
  struct Entry {
    const char* name;
    std::function<Bytes()> make;
    // Set for the one stream that ends without a trailer, and handed on with its bytes.
    bool giflibNeedsTrailer = false;
  };
  const Entry entries[] = {
    {"87a with a global table",
     [] {
       CGifWriter w(37, 23, MakePalette(16, 1), false);
       w.Image(0, 0, 37, 23, Stripes(37, 23, 16, 2), Global(16));
       w.Trailer();
       return w.bytes();
     }},
    {"89a with local tables only",
     [] {
       // The empty palette leaves the file without a global table, so each image has to bring its
       // own.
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
       // Small heights leave some of the four interlace passes empty: height 1 has only row 0, and
       // height 2 has rows 0 and 1, from the first and last pass. The 14 strips, 4 pixels wide,
       // stand side by side up to x = 56.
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
       // The disposal field has three bits, so 0 to 7 covers the undefined values too. Odd rounds
       // turn transparency on, which makes round 5 the one that uses the shared colour.
       for (int d = 0; d < 8; ++d) {
         w.GraphicControl(d, d % 2 == 1, 2, d);
         NoiseImage(w, 2 * d, d, 12 + d, 10, 16, 20 + d);
         NoiseImage(w, 1 + d, 3 + d, 9, 9, 16, 40 + d);  // under earlier values
       }
       w.GraphicControl(3, true, 5, 0);
       NoiseImage(w, 0, 0, 40, 30, 16, 11);
       w.GraphicControl(2, false, 0, 0);
       NoiseImage(w, 5, 5, 10, 10, 16, 12);
       NoiseImage(w, 0, 0, 20, 20, 16, 13);
       w.Trailer();
       return w.bytes();
     }},
    {"no trailer",
     [] {
       CGifWriter w(20, 20, MakePalette(8, 14));
       NoiseImage(w, 0, 0, 20, 20, 8, 15);
       NoiseImage(w, 5, 5, 5, 5, 8, 16);
       return w.bytes();
     },
     true},
    {"comment, plain text, application and unknown extensions",
     [] {
       CGifWriter w(30, 20, MakePalette(32, 17));
       w.Application("NETSCAPE2.0", {1, 0, 0});
       w.Comment("made for the banner's tests");
       NoiseImage(w, 0, 0, 30, 20, 32, 18);
       w.PlainText("plain text that nobody draws");
       w.Extension(0x99, {0x2C, 0x21, 0xF9, 0x3B, 0x00, 0x2C});  // looks like blocks inside
       // A sub-block holds at most 255 bytes, so these 300 need more than one.
       w.Extension(0x02, Bytes(300, 0x2C));
       w.GraphicControl(0, false, 0, 3);
       NoiseImage(w, 4, 4, 10, 10, 32, 19);
       w.Trailer();
       return w.bytes();
     }},
    {"codes at the 12-bit limit with a clear code when full",
     [] {
       CGifWriter w(160, 120, MakePalette(256, 20));
       // 19200 pixels of 256-colour noise hardly compress, so they yield far more codes than the
       // 4096 entries the table can hold.
       NoiseImage(w, 0, 0, 160, 120, 256, 21);
       w.Image(0, 0, 160, 120, Stripes(160, 120, 200, 22), Global(256));
       w.Trailer();
       return w.bytes();
     }},
    {"codes at the 12-bit limit with the full table kept",
     [] {
       CGifWriter w(160, 120, MakePalette(256, 23));
       ImageOptions o = Global(256);
       // Once the table is full, no entries are added and codes stay 12 bits wide until the image
       // ends.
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
         // Code size 5 gets the one-byte sub-blocks; the others get 14 to 56 bytes, so codes
         // straddle sub-block borders at different places.
         o.subBlockSize = m == 5 ? 1 : 7 * m;
         // Uses all 1 << m literals a code size allows: m = 2 gives colours 0 to 3, and m = 8
         // gives 0 to 255. The seven columns fill 42 of the 48 pixels.
         w.Image((m - 2) * 6, 0, 6, 16, Noise(96, 1 << m, 27 + m), o);
       }
       w.Trailer();
       return w.bytes();
     }},
    {"code streams without a leading clear code",
     [] {
       CGifWriter w(30, 30, MakePalette(16, 35));
       ImageOptions o = Global(16);
       // A decoder must begin with a freshly set up table here, since no clear code tells it to.
       o.lzw.leadingClear = false;
       w.Image(0, 0, 30, 30, Stripes(30, 30, 16, 36), o);
       w.Trailer();
       return w.bytes();
     }},
    {"images reaching past the canvas",
     [] {
       CGifWriter w(40, 30, MakePalette(16, 37));
       // Ends at (50, 35) on a 40 x 30 canvas, so it is cut on the right and at the bottom.
       NoiseImage(w, 30, 20, 20, 15, 16, 38);
       // Starts at x = 45 and lies wholly outside.
       NoiseImage(w, 45, 0, 5, 5, 16, 39);
       // Method 3 restores what was there before, here for an image that is partly off the canvas.
       w.GraphicControl(3, true, 1, 0);
       NoiseImage(w, 35, 25, 10, 10, 16, 40);
       NoiseImage(w, 0, 0, 40, 30, 16, 41);
       w.Trailer();
       return w.bytes();
     }},
};
  std::vector<CorpusFile> out;
  for (const Entry& e : entries) out.push_back({e.name, e.make(), e.giflibNeedsTrailer});
  return out;
}

}  // namespace gifgen
}  // namespace velkor
