// Writes the program's pictures into the folder named on the command line.
#include <cstdio>
#include <string>

#include "tools/imagegen/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagegen <output folder>\n");
    return 2;
  }
  for (const auto& [name, bytes] : velkor::imagegen::MakeAllPictures()) {
    const std::string path = std::string(argv[1]) + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The tests run in this order so that a null handle never reaches fwrite. The result of fclose
    // counts too, because buffered bytes may reach the disk, and fail, only at that point.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "imagegen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
