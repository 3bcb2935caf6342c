/*
 * Assembles a GIF in memory by appending each block to one byte buffer, in the order of the calls.
 * The constructor lays down signature, screen descriptor and global table, so the caller adds
 * extensions and images after it and the trailer last. Image turns rows into a code stream with
 * LzwEncode, and SubBlocks cuts that stream, like the extension data, into length-prefixed pieces.
 * Nothing checks the order or the values, which lets a caller build unusual files on purpose.
 */
#include "tools/gifgen/gif_writer.h"

#include <algorithm>
#include <unordered_map>

namespace velkor {
namespace gifgen {
namespace {

void Put16(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Finds the smallest b with 2 << b entries at least as many as given: 2 gives 0, 5 gives 2 (8
// entries), 256 gives 7. Callers pad their table to that size.
int TableBits(size_t triples) {
  int bits = 0;
  while ((size_t{2} << bits) < triples) ++bits;
  return bits;  // the low three bits of a descriptor's flags
}

}  // namespace

// Starts at 2 because GIF allows no smaller code size, even for two colours; 5 colours give 3 and
// 256 give 8.
int MinCodeSizeFor(int count) {
  int m = 2;
  while ((1 << m) < count) ++m;
  return m;
}

std::vector<uint8_t> MakePalette(int count, uint32_t seed) {
  std::vector<uint8_t> p;
  CRandom r(seed);
  for (int i = 0; i < count; ++i) {
    // Colour i differs from every other in its low bits of red and green.
    p.push_back(static_cast<uint8_t>((r.Below(64) << 2) | (i & 3)));
    // With two bits of i in red and seven here, colours stay distinct up to a count of 512.
    p.push_back(static_cast<uint8_t>((r.Below(2) << 7) | ((i >> 2) & 0x7F) << 0));
    p.push_back(static_cast<uint8_t>(r.Below(256)));
  }
  return p;
}

Bytes LzwEncode(const std::vector<uint8_t>& indices, const LzwOptions& o) {
  const int m = o.minCodeSize;
  const int clear = 1 << m, end = clear + 1, firstFree = clear + 2;
  Bytes out;
  uint64_t bits = 0;
  int bitCount = 0;
  // The reader's table grows one code after the writer's; its code size follows its own
  // count of entries, which is what decides the width of every code written.
  int readerNext = firstFree;
  bool readerFirst = true;
  auto widthFor = [&](int next) {
    int cs = m + 1;
    while (cs < 12 && next >= (1 << cs)) ++cs;
    return cs;
  };
  auto emit = [&](int code) {
    // The width comes from the reader's count before this code is added. With m = 8, codes take 9
    // bits until readerNext reaches 512, then 10, and stay at 12 from 2048 on.
    const int cs = widthFor(readerNext);
    bits |= uint64_t(code) << bitCount;
    bitCount += cs;
    while (bitCount >= 8) {
      out.push_back(static_cast<uint8_t>(bits & 0xFF));
      bits >>= 8;
      bitCount -= 8;
    }
    if (code == clear) {
      readerNext = firstFree;
      readerFirst = true;
    } else if (code != end) {
      // The first code after a clear has no predecessor to extend, so the reader adds no entry for
      // it. That is the one-entry lag behind next.
      if (!readerFirst && readerNext < 4096) ++readerNext;
      readerFirst = false;
    }
  };
  std::unordered_map<uint32_t, int> table;
  int next = firstFree;
  if (o.leadingClear) emit(clear);
  if (!indices.empty()) {
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
      // A code is below 4096 and an index is one byte, so the pair packs into 20 bits without
      // collisions.
      const uint32_t key = (uint32_t(prefix) << 8) | indices[i];
      auto it = table.find(key);
      if (it != table.end()) {
        prefix = it->second;
        continue;
      }
      emit(prefix);
      // Once next is 4096 and clearWhenFull is off, no strings are added, but the existing ones go
      // on being matched.
      if (next < 4096) table[key] = next++;
      if (next == 4096 && o.clearWhenFull) {
        // The clear code must go out before the tables restart, as it is still written at the old
        // width.
        emit(clear);
        table.clear();
        next = firstFree;
      }
      prefix = indices[i];
    }
    emit(prefix);
  }
  if (o.endCode) emit(end);
  if (bitCount > 0) out.push_back(static_cast<uint8_t>(bits & 0xFF));
  return out;
}

CGifWriter::CGifWriter(int width, int height, const std::vector<uint8_t>& globalTable,
                       bool v89a) {
  const char* sig = v89a ? "GIF89a" : "GIF87a";
  m_bytes.assign(sig, sig + 6);
  Put16(m_bytes, width);
  Put16(m_bytes, height);
  const size_t n = globalTable.size() / 3;
  // 0x80 announces a global table and 0x70 gives 8 bits per primary; without a table the whole
  // flags byte is zero.
  m_bytes.push_back(n ? static_cast<uint8_t>(0x80 | 0x70 | TableBits(n)) : 0);
  m_bytes.push_back(0);  // background index
  m_bytes.push_back(0);  // aspect ratio
  m_bytes.insert(m_bytes.end(), globalTable.begin(), globalTable.end());
  // Pads with black to the announced power of two, since the reader takes that many triples: 3
  // colours become 4.
  for (size_t i = n; n && i < (size_t{2} << TableBits(n)); ++i)
    m_bytes.insert(m_bytes.end(), {0, 0, 0});
}

// blockSize must be 1 to 255, as each length fits in one byte. At 255, 300 bytes become blocks of
// 255 and 45; the closing zero is written even for empty data.
void CGifWriter::SubBlocks(const Bytes& data, int blockSize) {
  for (size_t pos = 0; pos < data.size(); pos += blockSize) {
    const size_t n = std::min<size_t>(blockSize, data.size() - pos);
    m_bytes.push_back(static_cast<uint8_t>(n));
    m_bytes.insert(m_bytes.end(), data.begin() + pos, data.begin() + pos + n);
  }
  m_bytes.push_back(0);
}

void CGifWriter::GraphicControl(int disposal, bool transparent, int transparentIndex,
                                int delayCs) {
  m_bytes.insert(m_bytes.end(), {0x21, 0xF9, 4});
  // Disposal sits in bits 2 to 4 and the transparency flag in bit 0, so disposal 2 with
  // transparency gives 9.
  m_bytes.push_back(static_cast<uint8_t>(((disposal & 7) << 2) | (transparent ? 1 : 0)));
  Put16(m_bytes, delayCs);
  m_bytes.push_back(static_cast<uint8_t>(transparentIndex));
  m_bytes.push_back(0);
}

void CGifWriter::Comment(const std::string& text) {
  m_bytes.insert(m_bytes.end(), {0x21, 0xFE});
  SubBlocks(Bytes(text.begin(), text.end()));
}

void CGifWriter::PlainText(const std::string& text) {
  m_bytes.insert(m_bytes.end(), {0x21, 0x01, 12});
  // The fixed block just counts from 1 to 12; it does not describe a text grid fitted to the
  // picture.
  for (int i = 0; i < 12; ++i) m_bytes.push_back(static_cast<uint8_t>(i + 1));
  SubBlocks(Bytes(text.begin(), text.end()));
}

void CGifWriter::Application(const std::string& identifier11, const Bytes& data) {
  m_bytes.insert(m_bytes.end(), {0x21, 0xFF, 11});
  // The identifier field is exactly 11 bytes: a shorter name is padded with blanks, a longer one
  // cut.
  for (int i = 0; i < 11; ++i)
    m_bytes.push_back(i < int(identifier11.size()) ? uint8_t(identifier11[i]) : uint8_t(' '));
  SubBlocks(data);
}

void CGifWriter::Extension(uint8_t label, const Bytes& data) {
  m_bytes.insert(m_bytes.end(), {0x21, label});
  SubBlocks(data);
}

void CGifWriter::Raw(const Bytes& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

void CGifWriter::Image(int left, int top, int width, int height,
                       const std::vector<uint8_t>& indices, const ImageOptions& o) {
  m_bytes.push_back(0x2C);
  Put16(m_bytes, left);
  Put16(m_bytes, top);
  Put16(m_bytes, width);
  Put16(m_bytes, height);
  const size_t n = o.localTable.size() / 3;
  uint8_t flags = o.interlaced ? 0x40 : 0;
  if (n) flags |= static_cast<uint8_t>(0x80 | TableBits(n));
  m_bytes.push_back(flags);
  m_bytes.insert(m_bytes.end(), o.localTable.begin(), o.localTable.end());
  for (size_t i = n; n && i < (size_t{2} << TableBits(n)); ++i)
    m_bytes.insert(m_bytes.end(), {0, 0, 0});
  std::vector<uint8_t> order = indices;
  // Rows are reordered in four passes; a height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. This
  // path reads width * height indices, so the vector must hold that many.
  if (o.interlaced) {
    order.clear();
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int row = kStart[pass]; row < height; row += kStep[pass])
        order.insert(order.end(), indices.begin() + size_t(row) * width,
                     indices.begin() + size_t(row + 1) * width);
  }
  // The reader derives the clear code and first width from this byte, so it must be the same value
  // LzwEncode uses.
  m_bytes.push_back(static_cast<uint8_t>(o.lzw.minCodeSize));
  SubBlocks(LzwEncode(order, o.lzw), o.subBlockSize);
}

}  // namespace gifgen
}  // namespace velkor
