#pragma once
// Composing decoded GIF images on a canvas as large as the logical screen: 32-bit pixels
// 0x00RRGGBB, rows top-down (the layout of a 32-bit top-down device-independent bitmap).
// An image is clipped to the canvas. With the transparency flag the colour of the palette
// entry at the transparent index is a colour key: every pixel of that colour is left out.
// Disposal methods 2 and 3 put back, before the next image, what lay under the image.
#include <cstdint>
#include <vector>

#include "controls/gif_decoder.h"

namespace velkor {

class CGifCanvas {
 public:
  // pixels: width * height values owned by the caller, kept while attached.
  void Attach(uint32_t* pixels, int width, int height);
  void Detach() { Attach(nullptr, 0, 0); }

  // Puts back the area saved under the previous image, if one was saved.
  void RestoreSaved();
  // Saves the area under the image when its disposal is 2 or 3, then draws it.
  void Draw(const GifImage& image, const GifGraphicControl& control);
  bool HasSaved() const { return m_hasSaved; }

 private:
  uint32_t* m_pixels = nullptr;
  int m_width = 0, m_height = 0;
  bool m_hasSaved = false;
  int m_savedX = 0, m_savedY = 0, m_savedW = 0, m_savedH = 0;
  std::vector<uint32_t> m_saved;
};

// The colour a palette entry draws, as a canvas pixel.
inline uint32_t GifPaletteColour(const uint8_t* palette, int index) {
  const uint8_t* c = palette + 3 * index;
  return (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
}

}  // namespace velkor
