#pragma once
// Writes GIF files block by block, for the decoder's tests, fuzz seeds and benchmarks:
// either signature, global and local colour tables, graphic control, comment, plain text,
// application and unknown extensions, interlaced images, code streams with or without a
// leading clear code, a full 12-bit table kept without a clear code, a missing trailer.
#include <cstdint>
#include <string>
#include <vector>

namespace velkor {
namespace gifgen {

using Bytes = std::vector<uint8_t>;

struct LzwOptions {
  int minCodeSize = 8;
  bool leadingClear = true;    // begin the stream with a clear code
  bool clearWhenFull = true;   // a clear code when the table is full; else keep it full
  bool endCode = true;         // finish with the end code
};

// The code stream of indices (each below 2 ^ minCodeSize), bytes without sub-block framing.
Bytes LzwEncode(const std::vector<uint8_t>& indices, const LzwOptions& options);

struct ImageOptions {
  std::vector<uint8_t> localTable;  // RGB triples, a power of two of them; empty: none
  bool interlaced = false;
  LzwOptions lzw;
  int subBlockSize = 255;
};

class CGifWriter {
 public:
  // globalTable: RGB triples (a power of two of them, 2 to 256); empty: no global table.
  CGifWriter(int width, int height, const std::vector<uint8_t>& globalTable, bool v89a = true);

  void GraphicControl(int disposal, bool transparent, int transparentIndex, int delayCs);
  void Comment(const std::string& text);
  void PlainText(const std::string& text);
  void Application(const std::string& identifier11, const Bytes& data);
  void Extension(uint8_t label, const Bytes& data);  // any label, data in sub-blocks
  void Raw(const Bytes& bytes);                       // bytes as they are, between blocks
  // indices: width * height, rows top-down (the writer puts them in interlaced order).
  void Image(int left, int top, int width, int height, const std::vector<uint8_t>& indices,
             const ImageOptions& options = ImageOptions());
  void Trailer() { m_bytes.push_back(0x3B); }

  const Bytes& bytes() const { return m_bytes; }

 private:
  void SubBlocks(const Bytes& data, int blockSize = 255);
  Bytes m_bytes;
};

// Minimum code size for a table of count colours (at least 2).
int MinCodeSizeFor(int count);

// A deterministic pseudo-random generator for test pictures.
class CRandom {
 public:
  explicit CRandom(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
  uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t m_state;
};

// A palette of count colours, all different.
std::vector<uint8_t> MakePalette(int count, uint32_t seed);

}  // namespace gifgen
}  // namespace velkor
