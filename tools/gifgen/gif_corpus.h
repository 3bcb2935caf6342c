#pragma once
// The corpus of GIF files that the decoder is checked on against giflib and that seeds its
// fuzz target: both signatures, global and local tables, interlacing, transparency, every
// disposal method, a missing trailer, extensions of every kind, codes at the 12-bit limit.
#include <string>
#include <vector>

#include "tools/gifgen/gif_writer.h"

namespace velkor {
namespace gifgen {

struct CorpusFile {
  std::string name;
  Bytes bytes;
  bool giflibNeedsTrailer = false;  // giflib refuses a file without one
};

std::vector<CorpusFile> MakeCorpus();

// Picture helpers: random indices below colours, and stripes with a little noise (the
// kind of picture that makes long table strings).
std::vector<uint8_t> Noise(int n, int colours, uint32_t seed);
std::vector<uint8_t> Stripes(int w, int h, int colours, uint32_t seed);
// Image options with a local table of colours entries, or for the global table.
ImageOptions Local(int colours, uint32_t seed);
ImageOptions Global(int colours);

}  // namespace gifgen
}  // namespace velkor
