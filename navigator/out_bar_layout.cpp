/*
 * Derives the bar's rectangles from the layout's fields on each call, with nothing cached.
 * HeaderAt and PlanSwitchFrames both build on HeaderRect, and the frames are planned while the
 * layout still has the old folder open.
 */
#include "navigator/out_bar_layout.h"

namespace velkor {

bool OutBarLayout::HeaderRect(int i, EdgeRect* rc) const {
  if (i < 0 || i >= count) return false;
  const int h = headerHeight;
  rc->left = client.left;
  rc->right = client.right;
  // With seven folders, 22-pixel headers, a client from 0 to 600 and folder 0 open, header 0 spans
  // -1 to 21 and header 6 spans 578 to 600.
  if (i <= current) {
    rc->top = client.top + i * h - 1;
    rc->bottom = client.top + (i + 1) * h - 1;
  } else {
    rc->top = client.bottom - (count - i) * h;
    rc->bottom = client.bottom - (count - i - 1) * h;
  }
  return true;
}

EdgeRect OutBarLayout::ContentRect() const {
  EdgeRect rc = client;
  if (count > 0) {
    rc.top = client.top + (current + 1) * headerHeight - 1;
    rc.bottom = client.bottom - (count - current - 1) * headerHeight;
  }
  return rc;
}

int OutBarLayout::HeaderAt(EdgePoint pt) const {
  for (int i = 0; i < count; ++i) {
    EdgeRect rc;
    if (HeaderRect(i, &rc) && rc.Contains(pt.x, pt.y)) return i;
  }
  return -1;
}

std::vector<SwitchFrame> PlanSwitchFrames(const OutBarLayout& layout, int a, int b) {
  std::vector<SwitchFrame> frames;
  EdgeRect ha, hb;
  if (a == b || !layout.HeaderRect(a, &ha) || !layout.HeaderRect(b, &hb)) return frames;
  const EdgeRect area = layout.ContentRect();
  const int step = ha.bottom - ha.top;
  if (step <= 0) return frames;
  if (b > a) {
    // The seam y climbs one header height per frame, picture 1 above it and picture 2 below. In
    // the same layout, a switch from 0 to 1 runs y from 446 down to 28.
    for (int y = hb.top - step; y > ha.bottom; y -= step) {
      frames.push_back({{1, step, ha.bottom + 1, y - ha.bottom - 1},
                        {2, 0, y, area.bottom - y + step}});
    }
  } else {
    for (int y = ha.top + 1; y < area.bottom - step; y += step) {
      frames.push_back({{2, 2 * step, ha.top, y - ha.top - 1}, {1, 0, y, area.bottom - y}});
    }
  }
  return frames;
}

}  // namespace velkor
