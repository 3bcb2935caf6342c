#pragma once
// giflib as the reference decoder: the images, palettes and graphic control values it
// reads from a file, and the canvases they give under the banner's composition rules
// (colour key, disposal 2 and 3 put back what lay under the image). Used by the decoder's
// tests and its fuzz target.
#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "controls/gif_decoder.h"

namespace velkor::giforacle {

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t palette[256 * 3] = {};
  int paletteCount = 0;
  GifGraphicControl control;  // in force for this image
};

struct File {
  bool accepted = false;  // DGifSlurp succeeded
  bool regular = true;    // every graphic control block had the usual 4 bytes
  int width = 0, height = 0;
  std::vector<Frame> frames;
};

struct Source {
  const uint8_t* data;
  size_t size, pos;
};

inline int ReadFromSource(GifFileType* gif, GifByteType* buf, int n) {
  Source* s = static_cast<Source*>(gif->UserData);
  const size_t take = std::min<size_t>(n, s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, take);
  s->pos += take;
  return static_cast<int>(take);
}

inline File Decode(const uint8_t* data, size_t size) {
  File f;
  Source src{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, ReadFromSource, &error);
  if (!gif) return f;
  f.accepted = DGifSlurp(gif) == GIF_OK;
  f.width = gif->SWidth;
  f.height = gif->SHeight;
  GifGraphicControl control;
  for (int i = 0; f.accepted && i < gif->ImageCount; ++i) {
    const SavedImage& s = gif->SavedImages[i];
    Frame fr;
    fr.left = s.ImageDesc.Left;
    fr.top = s.ImageDesc.Top;
    fr.width = s.ImageDesc.Width;
    fr.height = s.ImageDesc.Height;
    if (s.RasterBits)
      fr.pixels.assign(s.RasterBits, s.RasterBits + size_t(fr.width) * fr.height);
    const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
    if (map) {
      fr.paletteCount = std::min(map->ColorCount, 256);
      for (int c = 0; c < fr.paletteCount; ++c) {
        fr.palette[3 * c] = map->Colors[c].Red;
        fr.palette[3 * c + 1] = map->Colors[c].Green;
        fr.palette[3 * c + 2] = map->Colors[c].Blue;
      }
    }
    control.disposal = 0;
    for (int e = 0; e < s.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = s.ExtensionBlocks[e];
      if (b.Function != GRAPHICS_EXT_FUNC_CODE) continue;
      if (b.ByteCount != 4) {
        f.regular = false;
        continue;
      }
      const uint8_t* g = reinterpret_cast<const uint8_t*>(b.Bytes);
      control.disposal = (g[0] >> 2) & 7;
      control.transparent = (g[0] & 1) != 0;
      control.delayCs = g[1] | (g[2] << 8);
      control.transparentIndex = g[3];
    }
    fr.control = control;
    f.frames.push_back(std::move(fr));
  }
  DGifCloseFile(gif, &error);
  return f;
}

// The canvas after each image, starting from a canvas filled with background.
inline std::vector<std::vector<uint32_t>> Canvases(const File& f, uint32_t background) {
  std::vector<std::vector<uint32_t>> out;
  std::vector<uint32_t> canvas(size_t(f.width) * f.height, background);
  std::vector<uint32_t> before;
  bool restore = false;
  int rl = 0, rt = 0, rw = 0, rh = 0;
  for (const Frame& fr : f.frames) {
    if (restore) {
      for (int y = rt; y < rt + rh; ++y)
        for (int x = rl; x < rl + rw; ++x) canvas[size_t(y) * f.width + x] = before[size_t(y) * f.width + x];
      restore = false;
    }
    if (fr.control.disposal == 2 || fr.control.disposal == 3) {
      before = canvas;
      restore = true;
      rl = fr.left;
      rt = fr.top;
      rw = std::max(0, std::min(fr.width, f.width - fr.left));
      rh = std::max(0, std::min(fr.height, f.height - fr.top));
    }
    auto colour = [&](int i) {
      return (uint32_t(fr.palette[3 * i]) << 16) | (uint32_t(fr.palette[3 * i + 1]) << 8) |
             fr.palette[3 * i + 2];
    };
    const bool keyed = fr.control.transparent && fr.control.transparentIndex < fr.paletteCount;
    for (int y = 0; y < fr.height; ++y) {
      for (int x = 0; x < fr.width; ++x) {
        const int cx = fr.left + x, cy = fr.top + y;
        if (cx >= f.width || cy >= f.height) continue;
        const uint32_t c = colour(fr.pixels[size_t(y) * fr.width + x]);
        if (keyed && c == colour(fr.control.transparentIndex)) continue;
        canvas[size_t(cy) * f.width + cx] = c;
      }
    }
    out.push_back(canvas);
  }
  return out;
}

}  // namespace velkor::giforacle
