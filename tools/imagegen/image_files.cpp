/*
 * Turns canvases and indexed frames into complete BMP, ICO, CUR and GIF files held in byte
 * vectors. The bitmap encoders read pixels through Canvas::Straight, write rows bottom-up with
 * little-endian fields, and treat alpha below 128 as transparent wherever they need a yes or no.
 * Icons and cursors share the info header and the AND mask helper. EncodeGif passes the indices of
 * each frame to LzwCompress and splits the result into sub-blocks.
 */
#include "tools/imagegen/image_files.h"

#include <algorithm>
#include <cstdint>

namespace velkor {
namespace imagegen {

namespace {
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Writes the 40-byte BITMAPINFOHEADER. A positive height means bottom-up rows; icon and cursor
// callers pass twice the height, since it counts the AND mask as well.
void PutInfoHeader(Bytes& b, int w, int h, int bits, uint32_t imageSize, uint32_t colours) {
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, 0);  // BI_RGB
  Put32(b, imageSize);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, colours);
  Put32(b, 0);
}
// Bytes in a one-bit row, padded to 32 bits: widths 16 and 32 give 4, width 33 gives 8.
int MaskStride(int w) { return ((w + 31) / 32) * 4; }

// The AND mask (1 = transparent), bottom-up.
void PutMask(Bytes& b, const Canvas& c) {
  const int stride = MaskStride(c.width());
  for (int y = c.height() - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < c.width(); ++x) {
      int r, g, bl, a;
      c.Straight(x, y, &r, &g, &bl, &a);
      // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
      if (a < 128) row[x / 8] |= 0x80 >> (x % 8);
    }
    b.insert(b.end(), row.begin(), row.end());
  }
}
}  // namespace

Bytes EncodeKeyedBmp(const Canvas& c, int keyR, int keyG, int keyB) {
  const int w = c.width(), h = c.height();
  // BMP rows end on a 4-byte boundary: 195 pixels need 585 bytes and get 588.
  const int stride = (w * 3 + 3) & ~3;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, 14 + 40 + stride * h);
  Put32(b, 0);
  Put32(b, 14 + 40);
  PutInfoHeader(b, w, h, 24, stride * h, 0);
  for (int y = h - 1; y >= 0; --y) {
    int written = 0;
    for (int x = 0; x < w; ++x) {
      int r, g, bl, a;
      c.Straight(x, y, &r, &g, &bl, &a);
      if (a < 128) {
        r = keyR, g = keyG, bl = keyB;
      } else if (r == keyR && g == keyG && bl == keyB) {
        // An opaque pixel that happens to have the key colour would turn transparent, so its green
        // moves by one step: 255, 0, 255 becomes 255, 1, 255. Green 255 goes down to 254 instead.
        g = keyG < 255 ? keyG + 1 : keyG - 1;
      }
      b.push_back(bl);
      b.push_back(g);
      b.push_back(r);
      written += 3;
    }
    for (; written < stride; ++written) b.push_back(0);
  }
  return b;
}

Bytes EncodeIcon(const std::vector<const Canvas*>& images) {
  Bytes head, body;
  Put16(head, 0);
  Put16(head, 1);  // icon
  Put16(head, images.size());
  // Image data starts after the 6-byte header and one 16-byte entry per image, so at 38 for two
  // images. A 32 x 32 image takes 40 + 4096 + 128 = 4264 bytes, which puts the next at 4302.
  uint32_t offset = 6 + 16 * images.size();
  for (const Canvas* c : images) {
    const int w = c->width(), h = c->height();
    Bytes img;
    const uint32_t xorSize = w * h * 4, andSize = MaskStride(w) * h;
    PutInfoHeader(img, w, h * 2, 32, xorSize + andSize, 0);
    for (int y = h - 1; y >= 0; --y)
      for (int x = 0; x < w; ++x) {
        int r, g, bl, a;
        c->Straight(x, y, &r, &g, &bl, &a);
        img.push_back(bl);
        img.push_back(g);
        img.push_back(r);
        img.push_back(a);
      }
    PutMask(img, *c);
    // The field is one byte; 256 is stored as 0, which the format reads as 256. Larger sizes do
    // not fit.
    head.push_back(w & 0xFF);
    head.push_back(h & 0xFF);
    head.push_back(0);  // colour count
    head.push_back(0);
    Put16(head, 1);   // planes
    Put16(head, 32);  // bits
    Put32(head, img.size());
    Put32(head, offset);
    offset += img.size();
    body.insert(body.end(), img.begin(), img.end());
  }
  head.insert(head.end(), body.begin(), body.end());
  return head;
}

Bytes EncodeCursor(const Canvas& c, int hotX, int hotY) {
  const int w = c.width(), h = c.height(), stride = MaskStride(w);
  Bytes img;
  PutInfoHeader(img, w, h * 2, 1, stride * h * 2, 2);
  Put32(img, 0x00000000);  // black
  Put32(img, 0x00FFFFFF);  // white
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < w; ++x) {
      int r, g, bl, a;
      c.Straight(x, y, &r, &g, &bl, &a);
      // Only opaque pixels may set a colour bit: a set bit where the mask is also set would invert
      // the screen instead of leaving it alone. Opaque pixels turn white from an average of 128
      // up, otherwise black.
      if (a >= 128 && r + g + bl >= 3 * 128) row[x / 8] |= 0x80 >> (x % 8);
    }
    img.insert(img.end(), row.begin(), row.end());
  }
  PutMask(img, c);
  Bytes b;
  Put16(b, 0);
  Put16(b, 2);  // cursor
  Put16(b, 1);
  b.push_back(w & 0xFF);
  b.push_back(h & 0xFF);
  b.push_back(2);
  b.push_back(0);
  // In a cursor entry the hot spot takes the place of an icon's planes and bit count.
  Put16(b, hotX);
  Put16(b, hotY);
  Put32(b, img.size());
  Put32(b, 6 + 16);
  b.insert(b.end(), img.begin(), img.end());
  return b;
}

Bytes LzwCompress(const std::vector<uint8_t>& indices) {
  constexpr int kMinCodeSize = 8;
  constexpr int kClear = 1 << kMinCodeSize, kEnd = kClear + 1, kFirst = kClear + 2;
  constexpr int kMaxCodes = 4096;
  // Open hash of (prefix code, byte) -> code of that string.
  constexpr size_t kSlots = 8192;
  // Keys stay below 2 ^ 20, so UINT32_MAX can mark an empty slot.
  std::vector<uint32_t> keys(kSlots, UINT32_MAX);
  std::vector<uint16_t> codes(kSlots, 0);
  auto slotOf = [&](uint32_t key) {
    // The multiplication wraps at 32 bits and the shift keeps the top 13, one of 8192 slots. At
    // most 3838 strings are stored between clears, so less than half is in use and probing always
    // meets an empty slot.
    size_t i = (key * 2654435761u) >> 19;
    while (keys[i] != UINT32_MAX && keys[i] != key) i = (i + 1) & (kSlots - 1);
    return i;
  };
  Bytes out;
  uint32_t bits = 0;
  int bitCount = 0;
  int codeSize = kMinCodeSize + 1;
  int next = kFirst;
  auto emit = [&](int code) {
    bits |= static_cast<uint32_t>(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      out.push_back(bits & 0xFF);
      bits >>= 8;
      bitCount -= 8;
    }
  };
  auto reset = [&] {
    std::fill(keys.begin(), keys.end(), UINT32_MAX);
    codeSize = kMinCodeSize + 1;
    next = kFirst;
  };
  emit(kClear);
  if (!indices.empty()) {
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
      const uint8_t k = indices[i];
      const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | k;
      const size_t slot = slotOf(key);
      if (keys[slot] == key) {
        prefix = codes[slot];
        continue;
      }
      emit(prefix);
      // The reader adds its entry one code later, so it widens one code later too.
      keys[slot] = key;
      codes[slot] = static_cast<uint16_t>(next++);
      // next is one ahead of the reader's count, hence > and not >=: at 513 the reader has reached
      // 512, and the following code takes 10 bits.
      if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
      if (next == kMaxCodes) {
        // Sent while codeSize is still 12, because the reader returns to 9 bits only after it has
        // read the clear code.
        emit(kClear);
        reset();
      }
      prefix = k;
    }
    // Writes out the string still pending. If next is 512 here, the reader reaches 512 with this
    // code, so the end code needs 10 bits.
    emit(prefix);
    // The reader adds one more entry on this last code; widen as it will.
    if (next < kMaxCodes && next + 1 > (1 << codeSize) && codeSize < 12) ++codeSize;
  }
  emit(kEnd);
  if (bitCount > 0) out.push_back(bits & 0xFF);
  return out;
}

Bytes EncodeGif(int width, int height, const std::vector<uint8_t>& palette,
                const std::vector<GifFrame>& frames) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(b, width);
  Put16(b, height);
  b.push_back(0xF7);  // global table of 256 entries, 8 bits per primary
  b.push_back(0);
  b.push_back(0);
  // The header announces 256 entries, so a shorter palette is filled up with black and bytes past
  // 768 are dropped.
  for (int i = 0; i < 768; ++i) b.push_back(i < static_cast<int>(palette.size()) ? palette[i] : 0);
  const char loop[] = "NETSCAPE2.0";
  b.push_back(0x21);
  b.push_back(0xFF);
  b.push_back(11);
  // Copies 11 characters, without the terminating zero of the array.
  b.insert(b.end(), loop, loop + 11);
  b.push_back(3);
  b.push_back(1);
  // A loop count of 0 makes the animation repeat without end.
  Put16(b, 0);
  b.push_back(0);
  for (const GifFrame& f : frames) {
    b.push_back(0x21);
    b.push_back(0xF9);
    b.push_back(4);
    b.push_back(1 << 2);  // leave in place
    Put16(b, f.delayCs);
    b.push_back(0);
    b.push_back(0);
    b.push_back(0x2C);
    // Frames cover the whole screen from (0, 0) and use the global table, so f.indices should hold
    // width * height entries.
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, width);
    Put16(b, height);
    b.push_back(0);
    // Must match kMinCodeSize in LzwCompress, as the reader works out the clear code and first
    // width from it.
    b.push_back(8);
    const Bytes data = LzwCompress(f.indices);
    for (size_t pos = 0; pos < data.size(); pos += 255) {
      const size_t n = std::min<size_t>(255, data.size() - pos);
      b.push_back(static_cast<uint8_t>(n));
      b.insert(b.end(), data.begin() + pos, data.begin() + pos + n);
    }
    b.push_back(0);
  }
  b.push_back(0x3B);
  return b;
}

}  // namespace imagegen
}  // namespace velkor
