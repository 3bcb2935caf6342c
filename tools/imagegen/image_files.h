#pragma once
// File formats of the program's pictures: 24-bit BMP with a colour key, 32-bit ICO
// with an AND mask, monochrome CUR, and an animated GIF89a.
#include <cstdint>
#include <vector>

#include "tools/imagegen/canvas.h"

namespace velkor {
namespace imagegen {

using Bytes = std::vector<uint8_t>;

// Pixels with alpha below one half become the key colour; the rest are made opaque
// (a drawn pixel that happens to equal the key is moved one step off it).
Bytes EncodeKeyedBmp(const Canvas& c, int keyR = 255, int keyG = 0, int keyB = 255);
// One icon file with one 32-bit image per canvas (straight alpha plus AND mask).
Bytes EncodeIcon(const std::vector<const Canvas*>& images);
// Monochrome cursor: transparent below alpha one half, else white or black by brightness.
Bytes EncodeCursor(const Canvas& c, int hotX, int hotY);

struct GifFrame {
  std::vector<uint8_t> indices;  // width * height palette indices, rows top-down
  int delayCs = 10;              // hundredths of a second
};
// All frames cover the whole logical screen; palette holds 256 RGB triples.
Bytes EncodeGif(int width, int height, const std::vector<uint8_t>& palette,
                const std::vector<GifFrame>& frames);
// LZW image data of a GIF image (minimum code size 8), without the sub-block framing.
Bytes LzwCompress(const std::vector<uint8_t>& indices);

}  // namespace imagegen
}  // namespace velkor
