/*
 * Checks where a bar of stacked folders puts its headers and its content, and which copies animate
 * a switch between two folders. Seven() supplies the same bar with a chosen open folder. Headers
 * up to the open one stack at the top and the later ones at the bottom, with the content between
 * them. The frame tests work out their expected rows from HeaderRect and ContentRect of the same
 * layout, so they rely on the layout tests before them.
 */
#include "navigator/out_bar_layout.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

constexpr int kH = 600;

OutBarLayout Seven(int current) {
  OutBarLayout l;
  l.count = 7;
  l.current = current;
  l.headerHeight = 22;
  l.client = {0, 0, 118, kH};
  return l;
}

// The upper stack starts at -1, one row above the client area. The six closed folders take 6 * 22
// = 132 rows, so header 1 runs from 468 to 490, header 6 ends at 600, and the content fills 21 to
// 468.
TEST(OutBarLayout, FirstFolderOpen) {
  const OutBarLayout l = Seven(0);
  EdgeRect rc;
  ASSERT_TRUE(l.HeaderRect(0, &rc));
  EXPECT_EQ(rc, (EdgeRect{0, -1, 118, 21}));
  for (int i = 1; i < 7; ++i) {
    ASSERT_TRUE(l.HeaderRect(i, &rc));
    EXPECT_EQ(rc, (EdgeRect{0, kH - 132 + (i - 1) * 22, 118, kH - 132 + i * 22})) << i;
  }
  EXPECT_EQ(l.ContentRect(), (EdgeRect{0, 21, 118, kH - 132}));
  EXPECT_FALSE(l.HeaderRect(-1, &rc));
  EXPECT_FALSE(l.HeaderRect(7, &rc));
}

TEST(OutBarLayout, LastFolderOpen) {
  const OutBarLayout l = Seven(6);
  EdgeRect rc;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(l.HeaderRect(i, &rc));
    EXPECT_EQ(rc, (EdgeRect{0, i * 22 - 1, 118, (i + 1) * 22 - 1})) << i;
  }
  EXPECT_EQ(l.ContentRect(), (EdgeRect{0, 153, 118, kH}));
  // A bar without folders gives its whole client area to the content.
  OutBarLayout none;
  none.client = {0, 0, 50, 60};
  EXPECT_EQ(none.ContentRect(), none.client);
}

// Headers 0 to 2 end at 3 * 22 - 1 = 65 and the other four start at 600 - 88 = 512. The first row
// past a stack, and x = 118 on the right side, belong to no header.
TEST(OutBarLayout, HeaderAt) {
  const OutBarLayout l = Seven(2);
  const struct {
    EdgePoint pt;
    int folder;
  } cases[] = {
      {{5, -1}, 0},  {{5, 20}, 0},       {{5, 21}, 1},       {{117, 64}, 2}, {{118, 30}, -1},
      {{5, 65}, -1}, {{5, kH - 89}, -1}, {{5, kH - 88}, 3},  {{5, kH - 1}, 6}, {{5, kH}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pt.y);
    EXPECT_EQ(l.HeaderAt(c.pt), c.folder);
  }
}

// The rows each frame covers, checked against the switch rule: one header height per
// frame, the two copies meeting without gap or overlap.
TEST(OutBarLayout, SwitchDownwardsRaisesTheNewFolder) {
  const OutBarLayout l = Seven(0);
  const auto frames = PlanSwitchFrames(l, 0, 3);
  EdgeRect ha, hb;
  l.HeaderRect(0, &ha);
  l.HeaderRect(3, &hb);
  const int step = 22;
  const EdgeRect area = l.ContentRect();
  ASSERT_FALSE(frames.empty());
  // Header 3 is at 512, so the first frame has y = 490 and an empty second copy.
  int y = hb.top - step;
  for (const SwitchFrame& f : frames) {
    SCOPED_TRACE(y);
    EXPECT_EQ(f.first.picture, 1);
    EXPECT_EQ(f.first.srcY, step);
    EXPECT_EQ(f.first.dstY, ha.bottom + 1);
    EXPECT_EQ(f.first.dstY + f.first.height, y);
    EXPECT_EQ(f.second.picture, 2);
    EXPECT_EQ(f.second.srcY, 0);
    EXPECT_EQ(f.second.dstY, y);
    EXPECT_EQ(f.second.dstY + f.second.height, area.bottom + step);
    y -= step;
  }
  // Together these two pin the end to y = 6, which means 22 frames, the last of them at y = 28.
  EXPECT_LE(y, ha.bottom);
  EXPECT_GT(y + step, ha.bottom);
}

TEST(OutBarLayout, SwitchUpwardsLowersTheOldFolder) {
  const OutBarLayout l = Seven(3);
  const auto frames = PlanSwitchFrames(l, 3, 0);
  EdgeRect ha;
  l.HeaderRect(3, &ha);
  const int step = 22;
  const EdgeRect area = l.ContentRect();
  ASSERT_FALSE(frames.empty());
  // Header 3 is now in the upper stack, at 65. In the first frame y is 66, so the first copy is
  // empty and the old content has not moved yet.
  int y = ha.top + 1;
  for (const SwitchFrame& f : frames) {
    SCOPED_TRACE(y);
    EXPECT_EQ(f.first.picture, 2);
    EXPECT_EQ(f.first.srcY, 2 * step);
    EXPECT_EQ(f.first.dstY, ha.top);
    EXPECT_EQ(f.first.height, y - ha.top - 1);
    EXPECT_EQ(f.second.picture, 1);
    EXPECT_EQ(f.second.dstY, y);
    EXPECT_EQ(f.second.dstY + f.second.height, area.bottom);
    y += step;
  }
  EXPECT_GE(y, area.bottom - step);
  // Roughly one frame per header height of the band.
  EXPECT_NEAR(static_cast<double>(frames.size()), (area.bottom - ha.top) / 22.0, 2.0);
}

// The same folder twice, or an index outside 0 to 6, gives an empty plan.
TEST(OutBarLayout, NoFramesForNoSwitch) {
  const OutBarLayout l = Seven(2);
  EXPECT_TRUE(PlanSwitchFrames(l, 2, 2).empty());
  EXPECT_TRUE(PlanSwitchFrames(l, 2, 7).empty());
  EXPECT_TRUE(PlanSwitchFrames(l, -1, 2).empty());
}

}  // namespace
}  // namespace velkor
