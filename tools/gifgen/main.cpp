// gifgen FOLDER: writes the decoder's GIF corpus into FOLDER, one file per case (the fuzz
// target's seeds in tests/fuzz/corpus/gif_decoder are its output).
#include <cstdio>
#include <string>

#include "tools/gifgen/gif_corpus.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gifgen FOLDER\n");
    return 2;
  }
  int n = 0;
  for (const auto& c : velkor::gifgen::MakeCorpus()) {
    const std::string path = std::string(argv[1]) + "/" + std::to_string(++n) + ".gif";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(c.bytes.data(), 1, c.bytes.size(), f) != c.bytes.size()) return 1;
    std::fclose(f);
  }
  return 0;
}
