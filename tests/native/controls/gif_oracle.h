#pragma once
// giflib as the reference decoder: the images, palettes and graphic control values it
// reads from a file, and the canvases they give under the banner's composition rules
// (colour key, disposal 2 and 3 put back what lay under the image). Used by the decoder's
// tests and its fuzz target.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controls/gif_decoder.h"
#include "controls/gif_player_core.h"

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
  bool regular = true;  // Canonical(): laid out as both decoders read it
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
  if (take) std::memcpy(buf, s->data + s->pos, take);
  s->pos += take;
  return static_cast<int>(take);
}

// True when the file's blocks are laid out as the banner's walker and giflib both read
// them: extensions whose sub-blocks start with a non-empty one (giflib reads on after an
// empty first block, the walker ends the extension there), a graphic control block of 4
// bytes and then its terminator, plain text and application blocks that start with 12 and
// 11 bytes, minimum code sizes of 2 to 8, nothing but blocks between blocks, and the
// trailer.
inline bool Canonical(const uint8_t* d, size_t size) {
  if (size < 13) return false;
  size_t p = 13;
  if (d[10] & 0x80) p += 3 * (size_t{2} << (d[10] & 7));
  auto subBlocks = [&](size_t* first) {
    *first = 0;
    for (bool isFirst = true; p < size; isFirst = false) {
      const size_t len = d[p++];
      if (isFirst) *first = len;
      if (len == 0) return true;
      if (size - p < len) return false;
      p += len;
    }
    return false;
  };
  while (p < size) {
    const uint8_t b = d[p++];
    if (b == 0x3B) return true;
    if (p >= size) return false;
    if (b == 0x21) {
      const uint8_t label = d[p++];
      const size_t at = p;
      size_t first = 0;
      if (!subBlocks(&first) || first == 0) return false;
      if (label == 0xF9 && (first != 4 || p != at + 6)) return false;
      if (label == 0x01 && first != 12) return false;
      if (label == 0xFF && first != 11) return false;
    } else if (b == 0x2C) {
      if (size - p < 10) return false;
      const uint8_t flags = d[p + 8];
      p += 9;
      if (flags & 0x80) p += 3 * (size_t{2} << (flags & 7));
      if (p >= size) return false;
      const uint8_t minCodeSize = d[p++];  // giflib reads 0, 1 and 9 to 11 its own way
      if (minCodeSize < 2 || minCodeSize > 8) return false;
      size_t first = 0;
      if (!subBlocks(&first)) return false;
    } else {
      return false;
    }
  }
  return false;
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
      if (b.Function != GRAPHICS_EXT_FUNC_CODE || b.ByteCount != 4) continue;
      const uint8_t* g = reinterpret_cast<const uint8_t*>(b.Bytes);
      control.disposal = (g[0] >> 2) & 7;
      control.transparent = (g[0] & 1) != 0;
      control.delayCs = g[1] | (g[2] << 8);
      control.transparentIndex = g[3];
    }
    fr.control = control;
    f.frames.push_back(std::move(fr));
  }
  f.regular = Canonical(data, size);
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

// What our decoder and player make of a file: the images of its first round and the
// canvas after each of them.
struct Ours {
  std::vector<GifImage> images;
  std::vector<GifGraphicControl> controls;
  bool loopsToFirst = false;  // the next image after the last is the first again
  bool guessed = false;       // an image held a code beyond its table
  std::vector<std::vector<uint32_t>> canvases;
};

inline Ours OursFirstRound(const std::vector<uint8_t>& file, size_t imageCount,
                           uint32_t background, bool withCanvas = true) {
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
    o.guessed |= d.LastImageGuessed();
  }
  CGifPlayerCore core;
  if (!withCanvas || core.Load(file) != GifLoadStatus::kOk) return o;
  std::vector<uint32_t> canvas(size_t(core.ScreenWidth()) * core.ScreenHeight(), background);
  core.Start(canvas.data());
  for (size_t step = 0; step < stepLimit && o.canvases.size() < imageCount; ++step) {
    bool drew = false;
    core.Step(&drew);
    if (drew) o.canvases.push_back(canvas);
  }
  return o;
}

// Empty when our decoding of file equals giflib's decoding of ref (images, palettes,
// graphic control values, and with canvases the composed canvas after every image);
// otherwise what differs first. Code streams with codes beyond their table are not
// compared: no encoder writes them and each decoder makes up its own pixels for them.
inline std::string Difference(const std::vector<uint8_t>& file, const File& ref,
                              bool withCanvas = true) {
  constexpr uint32_t kBackground = 0x00123456;
  const Ours ours = OursFirstRound(file, ref.frames.size(), kBackground, withCanvas);
  if (ours.images.size() != ref.frames.size())
    return "images: " + std::to_string(ours.images.size()) + " against " +
           std::to_string(ref.frames.size());
  if (!ours.loopsToFirst) return "no first image after the last";
  if (ours.guessed) return "";
  for (size_t i = 0; i < ref.frames.size(); ++i) {
    const GifImage& a = ours.images[i];
    const Frame& b = ref.frames[i];
    const GifGraphicControl& c = ours.controls[i];
    const std::string at = " of image " + std::to_string(i);
    if (a.left != b.left || a.top != b.top || a.width != b.width || a.height != b.height)
      return "rectangle" + at;
    if (a.paletteCount != b.paletteCount || std::memcmp(a.palette, b.palette, sizeof a.palette))
      return "palette" + at;
    if (a.pixels != b.pixels) return "pixels" + at;
    if (c.disposal != b.control.disposal || c.transparent != b.control.transparent ||
        c.transparentIndex != b.control.transparentIndex || c.delayCs != b.control.delayCs)
      return "graphic control" + at;
  }
  if (!withCanvas) return "";
  const auto canvases = Canvases(ref, kBackground);
  if (ours.canvases.size() != canvases.size()) return "canvas count";
  for (size_t i = 0; i < canvases.size(); ++i)
    if (ours.canvases[i] != canvases[i]) return "canvas after image " + std::to_string(i);
  return "";
}

}  // namespace velkor::giforacle
