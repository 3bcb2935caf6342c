#pragma once
// The platform-free geometry of the outlook bar: where each folder header lies, the band
// of the open folder's content, which header a point hits, and the rows each frame of the
// folder-switch animation copies from its two off-screen pictures.
#include <vector>

#include "navigator/edge_bar_core.h"

namespace velkor {

struct OutBarLayout {
  int count = 0;         // number of folders
  int current = 0;       // the open folder
  int headerHeight = 22;
  EdgeRect client;       // the control's client rectangle

  // False for an index outside the folders.
  bool HeaderRect(int index, EdgeRect* rc) const;
  // The band between the last top header and the first bottom header.
  EdgeRect ContentRect() const;
  // The first folder whose header contains the point, -1 for none.
  int HeaderAt(EdgePoint pt) const;
};

// One block copy of an animation frame: rows [srcY, srcY + height) of picture 1 or 2 go to
// client rows [dstY, dstY + height), at the content band's left, the band's width wide.
struct SwitchBlit {
  int picture = 1;
  int srcY = 0;
  int dstY = 0;
  int height = 0;
};
struct SwitchFrame {
  SwitchBlit first;
  SwitchBlit second;
};

// The frames of a switch from folder `from` (open in `layout`) to folder `to`. Both
// pictures are the band's width by (band height + 2 header heights). Empty when the
// indices are equal or name no folder.
std::vector<SwitchFrame> PlanSwitchFrames(const OutBarLayout& layout, int from, int to);

}  // namespace velkor
