/*
 * Checks the generated pictures at two levels: byte for byte against the committed files, and by
 * decoding them with small readers kept here. Pictures() builds the whole set once and the tests
 * read from that shared map, while U16 and U32 pick the little-endian header fields out of the raw
 * bytes. LzwExpand undoes LzwCompress, first on made-up inputs and then on the frames of the
 * banner GIF. The helpers that index into a file do no bounds checks, so a file cut short inside
 * its header is read past its end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tools/imagegen/pictures.h"

namespace velkor {
namespace imagegen {
namespace {

// A file that can't be opened yields an empty Bytes, so a missing picture shows up as a failed
// comparison. Binary mode keeps the bytes free of newline translation.
Bytes ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
// Low byte first: 0x34, 0x12 reads as 0x1234. The caller must know that at + 1 is inside b.
unsigned U16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | (static_cast<uint32_t>(U16(b, at + 2)) << 16); }

// A plain GIF LZW reader (minimum code size 8), independent of the writer.
std::vector<uint8_t> LzwExpand(const Bytes& data, bool* ok) {
  // With a minimum code size of 8, codes 0 to 255 are the bytes themselves, 256 and 257 are
  // reserved, new entries start at 258 and codes start 9 bits wide.
  const int clear = 256, end = 257;
  // An entry is its prefix code plus one last byte. The first byte is kept as well, so adding an
  // entry needs no walk down the chain.
  std::vector<int> prefix(4096, -1);
  std::vector<uint8_t> last(4096), first(4096);
  for (int i = 0; i < 256; ++i) last[i] = first[i] = static_cast<uint8_t>(i);
  // A prev of -1 means no code has been read since the last clear, so the next code adds no table
  // entry.
  int next = 258, size = 9, prev = -1;
  size_t bitPos = 0;
  std::vector<uint8_t> out, s;
  *ok = false;
  // Data that runs out before an end code leaves ok false, even if the bytes decoded so far are
  // right.
  while (bitPos + size <= data.size() * 8) {
    int code = 0;
    // Bits are taken from the low end of each byte, and a code may straddle two or three bytes.
    for (int i = 0; i < size; ++i, ++bitPos) code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << i;
    if (code == clear) {
      next = 258, size = 9, prev = -1;
      continue;
    }
    if (code == end) {
      *ok = true;
      return out;
    }
    // A code above next has no entry yet. One equal to next can be resolved only from a previous
    // string, so right after a clear it is an error too.
    if (code > next || (code == next && prev < 0) || code == clear + 1) return out;
    // The code names the entry this very step creates: the previous string plus its own first
    // byte. The input 5, 5, 5 can come as codes 5 and 258, where 258 is read before it is in the
    // table and stands for 5, 5.
    const bool kwk = code == next;
    if (prev >= 0 && next < 4096) {
      prefix[next] = prev;
      first[next] = first[prev];
      last[next] = kwk ? first[prev] : first[code];
      ++next;
      // The width grows as soon as the next free entry no longer fits. The first code after a
      // clear adds nothing, so 255 codes bring next from 258 to 512 and the 256th is read with 10
      // bits. At 12 bits the width stays, and a full table gets no more entries.
      if (next == (1 << size) && size < 12) ++size;
    }
    s.clear();
    // The chain runs from the last byte back to the first, hence the reversed insert. It ends
    // because a prefix is an older code and a plain byte stops the walk.
    for (int c = code; c >= 0; c = c < 256 ? -1 : prefix[c]) s.push_back(last[c]);
    out.insert(out.end(), s.rbegin(), s.rend());
    prev = code;
  }
  return out;
}

// A byte sequence in which every ordered pair of bytes occurs once.
std::vector<uint8_t> DeBruijnPairs() {
  // The result has 65536 bytes: 256 single symbols plus 2 for each of the 32640 rising pairs. It
  // starts 0, 0, 1, 0, 2 and ends with 255; the pair 255, 0 is met by going round from the end to
  // the start.
  std::vector<uint8_t> out;
  // Positions count from 1. a[0] stays 0 so that the first symbol, copied from a[t - p], starts at
  // 0.
  std::vector<int> a(3, 0);
  // Lyndon words of length 1 or 2 over 256 symbols, in order.
  std::function<void(int, int)> gen = [&](int t, int p) {
    // Here p is the length of the word to emit: 1 when both symbols are equal, which gives one
    // byte, and 2 when the second is larger.
    if (t > 2) {
      if (2 % p == 0)
        for (int i = 1; i <= p; ++i) out.push_back(static_cast<uint8_t>(a[i]));
      return;
    }
    // Repeating the symbol p places back keeps the period p. A larger symbol, tried in the loop
    // below, makes the whole prefix of length t a new word.
    a[t] = a[t - p];
    gen(t + 1, p);
    for (int j = a[t - p] + 1; j < 256; ++j) {
      a[t] = j;
      gen(t + 1, t);
    }
  };
  gen(1, 1);
  return out;
}

// Built on the first call and kept for the whole run. The reference is const, so one test can't
// change what another sees.
const std::map<std::string, Bytes>& Pictures() {
  static const std::map<std::string, Bytes> files = MakeAllPictures();
  return files;
}

// The loop runs over the generated names, so an extra file in res/images/ goes unnoticed, while a
// stale or missing one fails. The list of names further down catches a picture that the generator
// no longer makes.
TEST(Imagegen, CommittedPicturesAreTheGeneratorsOutput) {
  const auto& files = Pictures();
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const Bytes committed = ReadFile(std::string(VELKOR_SOURCE_DIR) + "/res/images/" + name);
    EXPECT_TRUE(committed == bytes) << "run scripts/gen-images.sh and commit res/images/";
  }
  // Every picture the resources name is made.
  for (const char* name : {"app.ico", "menu_icons.bmp", "hand.cur", "picker_body.bmp", "indicator_on.bmp",
                           "indicator_off.bmp", "btn_login.bmp", "btn_close.bmp", "btn_wallet.bmp",
                           "btn_personal.bmp", "ball_green.bmp", "ball_red.bmp", "velkor.gif", "editor_tabs.bmp",
                           "category_icons.bmp", "folder_header.bmp", "bookmark_icon.bmp", "options.ico",
                           "row_height.bmp", "about.bmp"})
    EXPECT_EQ(files.count(name), 1u) << name;
}

TEST(Imagegen, ProgramWritesTheCommittedFilesIntoAFolder) {
  // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/velkor-imagegen-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string command = std::string(VELKOR_IMAGEGEN_EXE) + " " + folder;
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const auto& entry : Pictures()) {
    const std::string path = std::string(folder) + "/" + entry.first;
    // Compared with the committed file, not with the map, so this covers the program's own
    // writing. Each file is removed once read because rmdir takes away only an empty folder.
    const Bytes written = ReadFile(path);
    EXPECT_TRUE(written == ReadFile(std::string(VELKOR_SOURCE_DIR) + "/res/images/" + entry.first)) << entry.first;
    std::remove(path.c_str());
  }
  rmdir(folder);
  EXPECT_NE(std::system((std::string(VELKOR_IMAGEGEN_EXE) + " >/dev/null 2>&1").c_str()), 0) << "no folder given";
}

// Keeps a copy of the whole file, so offsets from the file header apply to raw directly. At()
// assumes 3 bytes per pixel and coordinates inside the picture.
struct Bmp {
  int width = 0, height = 0, bits = 0;
  Bytes raw;
  // Top-down pixel as 0xRRGGBB.
  uint32_t At(int x, int y) const {
    // Rows are padded to a multiple of 4 bytes: a width of 17 needs 51 bytes and takes 52.
    const size_t stride = (width * 3 + 3) & ~3;
    // Rows are stored bottom up, so y = 0 is the last one. The start of the pixels is read from
    // offset 10, and a pixel is stored as blue, green, red.
    const size_t p = U32(raw, 10) + (height - 1 - y) * stride + x * 3;
    return (raw[p + 2] << 16) | (raw[p + 1] << 8) | raw[p];
  }
};
// The EXPECT checks report a bad field and carry on, so a Bmp comes back even then. The size check
// presumes 24 bits per pixel, which the size test compares separately for its table of pictures.
Bmp ParseBmp(const Bytes& b) {
  Bmp bmp;
  bmp.raw = b;
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  bmp.width = static_cast<int>(U32(b, 18));
  bmp.height = static_cast<int>(U32(b, 22));
  bmp.bits = U16(b, 28);
  EXPECT_EQ(b.size(), U32(b, 10) + static_cast<size_t>((bmp.width * 3 + 3) & ~3) * bmp.height);
  return bmp;
}

constexpr uint32_t kMagenta = 0xFF00FF;

TEST(Imagegen, BitmapSizesAndTransparentColour) {
  const auto& files = Pictures();
  struct Case {
    const char* name;
    int w, h;
    bool keyedCorners;  // magenta outside a rounded shape
  } cases[] = {
      {"menu_icons.bmp", 168, 24, true}, {"picker_body.bmp", 165, 33, true},
      {"indicator_on.bmp", 17, 17, false}, {"indicator_off.bmp", 17, 17, false},
      {"btn_login.bmp", 21, 21, false},  {"btn_close.bmp", 21, 21, false},
      {"btn_wallet.bmp", 21, 21, false}, {"btn_personal.bmp", 21, 21, false},
      {"ball_green.bmp", 13, 13, false}, {"ball_red.bmp", 13, 13, false},
      {"category_icons.bmp", 112, 16, true}, {"bookmark_icon.bmp", 16, 16, true},
      {"folder_header.bmp", 195, 25, false}, {"about.bmp", 58, 44, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bmp bmp = ParseBmp(files.at(c.name));
    EXPECT_EQ(bmp.width, c.w);
    EXPECT_EQ(bmp.height, c.h);
    EXPECT_EQ(bmp.bits, 24);
    const uint32_t corner = bmp.At(0, 0);
    // Compares two truth values, so the test also fails when a picture that should fill its corner
    // has a magenta one.
    EXPECT_EQ(corner == kMagenta, c.keyedCorners);
    EXPECT_NE(bmp.At(c.w / 2, c.h / 2), kMagenta);
    // Pictures laid on the picker's face carry no transparent pixel at all.
    if (!c.keyedCorners) {
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) ASSERT_NE(bmp.At(x, y), kMagenta) << x << "," << y;
    }
  }
  // The editor's tab strip is keyed on light grey, the row-height strip is all white.
  const Bmp tabs = ParseBmp(files.at("editor_tabs.bmp"));
  EXPECT_EQ(tabs.width, 112);
  EXPECT_EQ(tabs.height, 16);
  // Seven cells of 16 pixels make the width of 112. The bottom left pixel of a cell must be
  // background, and more than 30 of its 256 pixels must be drawn, so an empty cell fails.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(tabs.At(16 * i, 15), 0xC0C0C0u) << i;
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += tabs.At(16 * i + x, y) != 0xC0C0C0u;
    EXPECT_GT(drawn, 30) << i;
  }
  const Bmp row = ParseBmp(files.at("row_height.bmp"));
  EXPECT_EQ(row.width, 1);
  EXPECT_EQ(row.height, 16);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(row.At(0, y), 0xFFFFFFu) << y;
  // Each of the seven menu images has magenta around a drawn middle.
  const Bmp icons = ParseBmp(files.at("menu_icons.bmp"));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(icons.At(24 * i, 0), kMagenta) << i;
    EXPECT_EQ(icons.At(24 * i + 23, 23), kMagenta) << i;
    int drawn = 0;
    // Counts in the middle 16 x 16 pixels of a 24 x 24 cell, leaving out a rim of 4 on all sides.
    for (int y = 4; y < 20; ++y)
      for (int x = 4; x < 20; ++x) drawn += icons.At(24 * i + x, y) != kMagenta;
    EXPECT_GT(drawn, 30) << i;
  }
}

TEST(Imagegen, IconAndCursorHeaders) {
  const auto& files = Pictures();
  const Bytes& ico = files.at("app.ico");
  ASSERT_EQ(U16(ico, 2), 1u);
  ASSERT_EQ(U16(ico, 4), 2u);
  const int sizes[] = {32, 16};
  for (int i = 0; i < 2; ++i) {
    // The directory has a 6-byte header and 16 bytes per entry, so the two entries start at 6 and
    // 22.
    const size_t e = 6 + 16 * i;
    EXPECT_EQ(ico[e], sizes[i]);
    EXPECT_EQ(ico[e + 1], sizes[i]);
    EXPECT_EQ(U16(ico, e + 6), 32u);
    const uint32_t bytes = U32(ico, e + 8), offset = U32(ico, e + 12);
    ASSERT_LE(offset + bytes, ico.size());
    EXPECT_EQ(U32(ico, offset + 4), static_cast<uint32_t>(sizes[i]));
    // The stored height counts the colour rows and the mask rows together, so a 32-pixel image
    // says 64.
    EXPECT_EQ(U32(ico, offset + 8), static_cast<uint32_t>(2 * sizes[i]));
    // The mask has one bit per pixel with rows padded to 4 bytes. For 16 pixels it takes 64 bytes,
    // and the image 40 + 1024 + 64 = 1128; for 32 pixels it is 128 and 4264.
    const uint32_t mask = ((sizes[i] + 31) / 32) * 4 * sizes[i];
    EXPECT_EQ(bytes, 40 + static_cast<uint32_t>(sizes[i] * sizes[i] * 4) + mask);
  }

  const Bytes& cur = files.at("hand.cur");
  ASSERT_EQ(U16(cur, 2), 2u);
  ASSERT_EQ(U16(cur, 4), 1u);
  EXPECT_EQ(cur[6], 32);
  EXPECT_EQ(cur[7], 32);
  // A cursor entry holds its hot spot, x then y, where an icon entry holds planes and bit count.
  EXPECT_EQ(U16(cur, 10), 6u);  // hot spot at the fingertip
  EXPECT_EQ(U16(cur, 12), 0u);
  const uint32_t off = U32(cur, 18);
  ASSERT_EQ(U32(cur, off + 8), 64u);
  ASSERT_EQ(U16(cur, off + 14), 1u);
  // AND mask row 0 (stored last): the hot-spot pixel is part of the hand.
  const size_t andStart = off + 40 + 8 + 4 * 32;
  // Before the AND mask come a 40-byte header, two palette entries of 4 bytes and 32 rows of 4
  // bytes for the XOR mask. The top row is the 32nd of the AND mask, so it starts at off + 300.
  const size_t row0 = andStart + 4 * 31;
  ASSERT_LE(row0 + 4, cur.size());
  // The leftmost pixel is bit 7, so a shift of 7 - 6 picks x = 6, the hot spot. A clear bit means
  // the cursor covers that pixel.
  EXPECT_EQ((cur[row0] >> (7 - 6)) & 1, 0);
  EXPECT_EQ(cur[row0 + 3] & 1, 1);  // far right of the top row is transparent
}

TEST(Imagegen, LzwRoundTrip) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<std::vector<uint8_t>> inputs;
  // Even an empty input must produce an end code, since LzwExpand sets ok only on reading one.
  inputs.push_back({});
  inputs.push_back({42});
  inputs.push_back(std::vector<uint8_t>(100000, 5));  // long runs: KwKwK codes
  std::vector<uint8_t> noise(70000);  // fills the table many times
  for (auto& v : noise) v = static_cast<uint8_t>(rng());
  inputs.push_back(noise);
  std::vector<uint8_t> few(50000);
  for (auto& v : few) v = static_cast<uint8_t>(rng() % 3);
  inputs.push_back(few);
  for (const auto& in : inputs) {
    bool ok = false;
    const auto out = LzwExpand(LzwCompress(in), &ok);
    EXPECT_TRUE(ok) << in.size();
    EXPECT_TRUE(out == in) << in.size();
  }
  // A sequence with no pair of bytes twice makes one code per byte, so its lengths can
  // end the data right where the code size widens (255, 767, 1791 codes) and right
  // where the table is full and starts again (3838 codes).
  const std::vector<uint8_t> distinctPairs = DeBruijnPairs();
  // There are 4096 - 258 = 3838 free entries between two clears. The last edge, 4093, reaches the
  // first widening again after a restart, which shows that the code size is reset along with the
  // table.
  for (size_t edge : {255u, 767u, 1791u, 3838u, 3838u + 255u}) {
    for (size_t n = edge - 3; n <= edge + 3; ++n) {
      const std::vector<uint8_t> in(distinctPairs.begin(), distinctPairs.begin() + n);
      bool ok = false;
      const auto out = LzwExpand(LzwCompress(in), &ok);
      EXPECT_TRUE(ok && out == in) << n;
    }
  }
}

// Walks the GIF block by block and compares it with a banner made anew, so it passes only if
// MakeBanner gives the frames that went into the file.
TEST(Imagegen, BannerGifHoldsItsFrames) {
  const Banner banner = MakeBanner();
  const Bytes& gif = Pictures().at("velkor.gif");
  ASSERT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
  EXPECT_EQ(U16(gif, 6), static_cast<unsigned>(banner.width));
  EXPECT_EQ(U16(gif, 8), static_cast<unsigned>(banner.height));
  // The top bit announces a global colour table, and the low three bits, all set, give it 256
  // colours.
  ASSERT_EQ(gif[10] & 0x87, 0x87);
  ASSERT_GE(banner.frames.size(), 2u);
  // Skips the 6-byte signature, the 7-byte screen descriptor and 256 colours of 3 bytes.
  size_t pos = 13 + 768;
  size_t frame = 0;
  while (pos < gif.size() && gif[pos] != 0x3B) {
    if (gif[pos] == 0x21) {
      // A graphic control block comes before its image, so frame is still the index of the image
      // that follows.
      if (gif[pos + 1] == 0xF9) {
        EXPECT_EQ(U16(gif, pos + 4), static_cast<unsigned>(banner.frames[frame].delayCs));
      }
      // After the two marker bytes come sub-blocks, each a length byte and that many data bytes. A
      // length of 0 ends them.
      pos += 2;
      while (gif[pos]) pos += gif[pos] + 1;
      ++pos;
      continue;
    }
    ASSERT_EQ(gif[pos], 0x2C);
    EXPECT_EQ(U16(gif, pos + 5), static_cast<unsigned>(banner.width));
    EXPECT_EQ(U16(gif, pos + 7), static_cast<unsigned>(banner.height));
    // Zero flags mean no local colour table and no interlacing, so the indices come in plain row
    // order. The 8 after it is the minimum code size LzwExpand is built for.
    EXPECT_EQ(gif[pos + 9], 0);
    EXPECT_EQ(gif[pos + 10], 8);
    pos += 11;
    // Codes may run across sub-block borders, so the pieces are joined before expanding.
    Bytes data;
    while (gif[pos]) {
      data.insert(data.end(), gif.begin() + pos + 1, gif.begin() + pos + 1 + gif[pos]);
      pos += gif[pos] + 1;
    }
    ++pos;
    ASSERT_LT(frame, banner.frames.size());
    bool ok = false;
    EXPECT_TRUE(LzwExpand(data, &ok) == banner.frames[frame].indices) << frame;
    EXPECT_TRUE(ok);
    ++frame;
  }
  // The trailer byte must be the last one in the file, with nothing after it.
  EXPECT_EQ(pos, gif.size() - 1);
  EXPECT_EQ(frame, banner.frames.size());
  // The frames differ: the banner moves.
  EXPECT_FALSE(banner.frames[0].indices == banner.frames[1].indices);
}

}  // namespace
}  // namespace imagegen
}  // namespace velkor
