#pragma once
// The program's pictures, drawn from simple shapes. Every call gives the same bytes.
#include <map>
#include <string>

#include "tools/imagegen/image_files.h"

namespace velkor {
namespace imagegen {

// File name in res/images -> file contents.
std::map<std::string, Bytes> MakeAllPictures();
// The editor's, the about page's and the navigation window's pictures, added to files.
void AddEditorAndNavigationPictures(std::map<std::string, Bytes>& files);

// The banner's frames and palette, as written into velkor.gif.
struct Banner {
  int width = 0, height = 0;
  std::vector<uint8_t> palette;  // 256 RGB triples
  std::vector<GifFrame> frames;
};
Banner MakeBanner();

// Where the picker's pictures sit on its body (pixels), so that their
// backgrounds continue the body's face.
struct Place {
  int x, y;
};
constexpr Place kLoginButtonPlace{69, 3}, kPersonalButtonPlace{93, 3},
    kWalletButtonPlace{115, 3}, kCloseButtonPlace{138, 3}, kBallPlace{4, 4},
    kIndicatorPlace{31, 7};

}  // namespace imagegen
}  // namespace velkor
