/*
 * Checks the docking bar's rules as plain calculations on rectangles, points and flags, without a
 * window. Several tests run a table of cases through one function, with screen measures from
 * Screen1024, and the others follow one state or flag through a series of calls, where the order
 * matters. Rectangles exclude their right and bottom, and the four thickness values stand for
 * left, top, right and bottom, in that order.
 */
#include "navigator/edge_bar_core.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velkor {
namespace {

// The work area ends 28 pixels above the bottom of the screen, so results taken from the one
// differ from those taken from the other.
EdgeMetrics Screen1024() {
  EdgeMetrics m;
  m.screenWidth = 1024;
  m.screenHeight = 768;
  m.workArea = {0, 0, 1024, 740};
  m.cxVScroll = 16;
  m.cyHScroll = 16;
  m.cxBorder = 1;
  m.cyBorder = 1;
  return m;
}

// The size in the record limits how much is taken over, so a short record leaves the remaining
// fields of the target as they were. The target's own size stays 48 in both cases, whatever the
// record says.
TEST(EdgeBarState, LoadCopiesAtMostTheRecordSize) {
  EdgeBarState state;
  EdgeBarState record;
  record.edge = kEdgeLeft;
  record.autoHide = 1;
  record.thickness[0] = 120;
  record.floatRect = {1, 2, 3, 4};

  record.size = 12;  // size, edge and autoHide only
  CopyEdgeBarState(&state, record);
  EXPECT_EQ(state.size, 48u);
  EXPECT_EQ(state.edge, kEdgeLeft);
  EXPECT_EQ(state.autoHide, 1);
  EXPECT_EQ(state.thickness[0], 0);
  EXPECT_EQ(state.floatRect, EdgeRect{});

  record.size = 4000;  // never more than the record
  CopyEdgeBarState(&state, record);
  EXPECT_EQ(state.size, 48u);
  EXPECT_EQ(state.thickness[0], 120);
  EXPECT_EQ(state.floatRect, (EdgeRect{1, 2, 3, 4}));

  EdgeBarState fresh;
  EXPECT_EQ(fresh.edge, kEdgeBottom);
  EXPECT_EQ(fresh.autoHide, 0);
}

// In the cases, flag bit 0x01 offers left and right, 0x02 top and bottom, and 0x04 floating. The
// last field is the expected answer.
struct EdgeCase {
  const char* what;
  unsigned flags;
  bool ctrl;
  EdgePoint cursor;
  int edge;
};

// Distances are measured from the screen centre (512, 384) and weighed by the screen's shape. At
// (768, 576) they are 256 and 192, and 256 * 768 equals 192 * 1024, so it is a tie and goes right.
// One pixel lower, 193 * 1024 is larger and the bottom wins. The floating cases fit a work area
// shrunk by the 16-pixel scroll bar size: x = 16 still floats, x = 5 docks.
TEST(EdgeBarCore, ChooseEdge) {
  const EdgeCase cases[] = {
      {"navigator left half", 0x31, false, {100, 384}, kEdgeLeft},
      {"navigator right half", 0x31, false, {900, 384}, kEdgeRight},
      {"navigator near the top still left/right", 0x31, false, {100, 2}, kEdgeLeft},
      {"dx = 0 goes right", 0x31, false, {512, 700}, kEdgeRight},
      {"dx = 0 with both pairs, above middle", 0x03, false, {512, 100}, kEdgeTop},
      {"dy = 0 with top/bottom only goes bottom", 0x02, false, {100, 384}, kEdgeBottom},
      {"dy = 0 with both pairs is left/right", 0x03, false, {100, 384}, kEdgeLeft},
      {"tie goes left/right (right)", 0x03, false, {768, 576}, kEdgeRight},
      {"tie goes left/right (left)", 0x03, false, {256, 192}, kEdgeLeft},
      {"just off the tie goes bottom", 0x03, false, {768, 577}, kEdgeBottom},
      {"no edge bits, no float: left", 0x00, false, {10, 700}, kEdgeLeft},
      {"no edge bits, no float: right", 0x00, false, {512, 10}, kEdgeRight},
      {"float deep inside the work area", 0x07, false, {512, 384}, EDGE_FLOATING},
      {"float near the left border docks", 0x07, false, {5, 384}, kEdgeLeft},
      {"float inside the shrunken area by one pixel", 0x07, false, {16, 384}, EDGE_FLOATING},
      {"float outside the work area at the bottom", 0x07, false, {512, 730}, kEdgeBottom},
      {"float without edge bits floats anywhere", 0x04, false, {1, 1}, EDGE_FLOATING},
      {"ctrl with float floats", 0x07, true, {2, 384}, EDGE_FLOATING},
      {"ctrl without float is ignored", 0x31, true, {2, 384}, kEdgeLeft},
  };
  const EdgeMetrics m = Screen1024();
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProposeEdgeFor(c.ctrl, c.flags, c.cursor, m), c.edge);
    // ChooseEdge is not told about the ctrl key, so the two functions have to agree only while it
    // is up.
    if (!c.ctrl) {
      EXPECT_EQ(ChooseEdge(c.flags, c.cursor, m.screenWidth, m.screenHeight, m.workArea,
                           m.cxVScroll, m.cyHScroll),
                c.edge);
    }
  }
}

// The bar takes the full length of its edge within the given area, and its thickness is measured
// inwards from that edge: on the right 1024 - 130 = 894, at the bottom 768 - 60 = 708.
TEST(EdgeBarCore, DockedRectPerEdge) {
  const int32_t thickness[4] = {120, 50, 130, 60};
  const EdgeRect screen{0, 0, 1024, 768};
  EXPECT_EQ(DockedRectIn(kEdgeLeft, screen, thickness), (EdgeRect{0, 0, 120, 768}));
  EXPECT_EQ(DockedRectIn(kEdgeTop, screen, thickness), (EdgeRect{0, 0, 1024, 50}));
  EXPECT_EQ(DockedRectIn(kEdgeRight, screen, thickness), (EdgeRect{894, 0, 1024, 768}));
  EXPECT_EQ(DockedRectIn(kEdgeBottom, screen, thickness), (EdgeRect{0, 708, 1024, 768}));
  // The area the shell left beside another bar.
  EXPECT_EQ(DockedRectIn(kEdgeLeft, EdgeRect{30, 0, 1024, 740}, thickness),
            (EdgeRect{30, 0, 150, 740}));
  // Floating has no thickness of its own, so the area comes back unchanged.
  EXPECT_EQ(DockedRectIn(EDGE_FLOATING, screen, thickness), screen);
}

// shown and hidden are the expected top left corners. The size of rc must stay the same in both.
struct HideCase {
  int edge;
  EdgeRect rc;
  EdgePoint shown;
  EdgePoint hidden;
};

// A hidden bar keeps a strip of two pixels on the screen: on the left 2 - 120 = -118, on the right
// 1024 - 2 = 1022. The right case starts from a rectangle ending at 1014 and is still shown at
// 1024 - 120 = 904, so the place is reckoned from the screen edge and not from the rectangle
// passed in.
TEST(EdgeBarCore, AutoHideRectPerEdge) {
  const EdgeMetrics m = Screen1024();
  const HideCase cases[] = {
      {kEdgeLeft, {0, 0, 120, 768}, {0, 0}, {-118, 0}},
      {kEdgeTop, {0, 0, 1024, 50}, {0, 0}, {0, -48}},
      {kEdgeRight, {894, 0, 1014, 768}, {904, 0}, {1022, 0}},
      {kEdgeBottom, {0, 708, 1024, 768}, {0, 718 - 10}, {0, 766}},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(c.edge);
    for (bool shown : {true, false}) {
      EdgeRect rc = c.rc;
      ASSERT_TRUE(AutoHideRectAt(c.edge, true, shown, m, &rc));
      const EdgePoint at = shown ? c.shown : c.hidden;
      EXPECT_EQ(rc, (EdgeRect{at.x, at.y, at.x + c.rc.Width(), at.y + c.rc.Height()}));
    }
  }
  // With no docked edge, or with auto-hide off as in the last case, the function returns false and
  // must leave the rectangle alone, since the caller still holds its old position there.
  for (int edge : {EDGE_NONE, EDGE_FLOATING}) {
    EdgeRect rc{5, 6, 7, 8};
    EXPECT_FALSE(AutoHideRectAt(edge, true, false, m, &rc));
    EXPECT_EQ(rc, (EdgeRect{5, 6, 7, 8}));
  }
  EdgeRect rc{5, 6, 7, 8};
  EXPECT_FALSE(AutoHideRectAt(kEdgeLeft, false, false, m, &rc));
  EXPECT_EQ(rc, (EdgeRect{5, 6, 7, 8}));
}

// A bar of full screen height at x. The slide tests differ in x alone, apart from the one for the
// top edge.
EdgeRect At(int x, int w = 120) { return EdgeRect{x, 0, x + w, 768}; }

// Checks a slide: starts at from, every step of `step`, ends with the target twice.
void ExpectAnimated(const std::vector<int>& xs, int from, int to, int step) {
  // Stops here on a shorter plan, because the checks below read the last element but one.
  ASSERT_GE(xs.size(), 2u);
  EXPECT_EQ(xs.front(), from);
  EXPECT_EQ(xs.back(), to);
  // Leaves out the final move, which may be shorter than a step.
  for (size_t i = 1; i + 1 < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], step) << i;
  // The last regular stop must not pass the target, while one more step would. From 1022 to 904 by
  // -4 it is 906, since 902 would be too far, and the closing entry then places the bar at 904.
  const int last = xs[xs.size() - 2];
  if (step > 0) {
    EXPECT_LE(last, to);
    EXPECT_GT(last + step, to);
  } else {
    EXPECT_GE(last, to);
    EXPECT_LT(last + step, to);
  }
}

TEST(EdgeBarCore, SlideSequences) {
  // PlanSlide both reads and clears this flag, so the order of the calls below matters.
  bool animate = false;
  // Left edge: out in 2-pixel steps, back in one jump.
  ExpectAnimated(PlanSlide(At(-118), At(0), &animate), -118, 0, 2);
  // A jump is a plan with a single entry, the target.
  EXPECT_EQ(PlanSlide(At(0), At(-118), &animate), std::vector<int>{-118});
  // Right edge, shown at x >= 300: out in 4-pixel steps, back in one jump.
  ExpectAnimated(PlanSlide(At(1022), At(904), &animate), 1022, 904, -4);
  EXPECT_EQ(PlanSlide(At(904), At(1022), &animate), std::vector<int>{1022});
  // A change of edge jumps.
  EXPECT_EQ(PlanSlide(At(0), At(904), &animate), std::vector<int>{904});
  // Top and bottom: x stays and the bar is placed twice.
  EXPECT_EQ(PlanSlide(EdgeRect{0, 0, 1024, 50}, EdgeRect{0, -48, 1024, 2}, &animate),
            (std::vector<int>{0, 0}));
  // None of the slides so far may have switched the flag on.
  EXPECT_FALSE(animate);

  // The flag animates the first hide only, and is used up by it.
  animate = true;
  // The step follows the direction and not the edge: moves to the left go by 4, moves to the right
  // by 2. Hiding at the left edge therefore goes by 4, and hiding at the right edge, further down,
  // by 2.
  ExpectAnimated(PlanSlide(At(0), At(-118), &animate), 0, -118, -4);
  EXPECT_FALSE(animate);
  EXPECT_EQ(PlanSlide(At(0), At(-118), &animate), std::vector<int>{-118});
  animate = true;
  ExpectAnimated(PlanSlide(At(904), At(1022), &animate), 904, 1022, 2);
  EXPECT_FALSE(animate);
  // A slide that is no jump leaves the flag for later.
  animate = true;
  ExpectAnimated(PlanSlide(At(-118), At(0), &animate), -118, 0, 2);
  EXPECT_TRUE(animate);
}

// The border is taken off, the client size rounded to the nearest multiple of the step, and the
// border put back. The side being dragged moves and the opposite one stays.
TEST(EdgeBarCore, SizeSnapping) {
  const EdgeRect rc{100, 50, 225, 350};  // 125 x 300, border 6 x 25
  // Client 119 x 275 rounds to 120 (step 10) and 275 (step 25).
  EXPECT_EQ(SnapSize(kSizeRight, rc, 10, 25, 6, 25), (EdgeRect{100, 50, 226, 350}));
  // The new width is 120 + 6 = 126, so with the right side fixed at 225 the left one goes to 99.
  EXPECT_EQ(SnapSize(kSizeLeft, rc, 10, 25, 6, 25), (EdgeRect{99, 50, 225, 350}));
  // With a step of 20 the client height 275 rounds to 280, which makes 305 with the border: the
  // bottom goes to 355, or the top to 45 when that is dragged.
  EXPECT_EQ(SnapSize(kSizeBottomRight, rc, 10, 20, 6, 25), (EdgeRect{100, 50, 226, 355}));
  EXPECT_EQ(SnapSize(kSizeTopLeft, rc, 10, 20, 6, 25), (EdgeRect{99, 45, 225, 350}));
  // Step 1 keeps the size; a step below 1 counts as 1 instead of dividing by zero.
  for (int step : {1, 0, -3}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(SnapSize(kSizeBottomRight, rc, step, step, 6, 25), rc);
  }
}

// defaultHit is the answer to start from, which EdgeHitTest keeps or replaces. A step of 0 means
// the bar can't be sized in that direction.
struct HitCase {
  const char* what;
  int defaultHit;
  bool down;
  int edge;
  int stepX, stepY;
  EdgePoint pt;
  int expected;
};

// A docked bar can be sized on the side facing the screen's middle alone; its other sizing borders
// turn into a plain border. The step for that direction decides: the top and bottom bars are sized
// with stepX 0, and the left bar is refused with stepX 0 although stepY is 5.
TEST(EdgeBarCore, HitTest) {
  // Leaves a frame around the client, so x = 1 and x = 119 in the cases lie on the border.
  const EdgeRect client{3, 20, 117, 766};
  const HitCase cases[] = {
      {"client drags while the button is down", kHitClient, true, kEdgeLeft, 1, 1, {50, 50}, kHitCaption},
      {"client stays client otherwise", kHitClient, false, kEdgeLeft, 1, 1, {50, 50}, kHitClient},
      {"floating keeps the sizing border", kHitLeft, false, EDGE_FLOATING, 1, 1, {0, 50}, kHitLeft},
      {"unregistered keeps it", kHitBottomRight, false, EDGE_NONE, 1, 1, {0, 50}, kHitBottomRight},
      {"no step: border", kHitRight, false, kEdgeLeft, 0, 5, {119, 50}, kHitBorder},
      {"left bar sizes at its right", kHitRight, false, kEdgeLeft, 1, 1, {119, 50}, kHitRight},
      {"left bar not at its left", kHitLeft, false, kEdgeLeft, 1, 1, {1, 50}, kHitBorder},
      {"right bar sizes at its left", kHitLeft, false, kEdgeRight, 1, 1, {1, 50}, kHitLeft},
      {"top bar sizes at its bottom", kHitBottom, false, kEdgeTop, 0, 1, {50, 767}, kHitBottom},
      {"bottom bar sizes at its top", kHitTop, false, kEdgeBottom, 0, 1, {50, 10}, kHitTop},
      {"caption passes", kHitCaption, false, kEdgeLeft, 1, 1, {50, 10}, kHitCaption},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EdgeHitTest(c.defaultHit, c.down, c.edge, c.stepX, c.stepY, client, c.pt), c.expected);
  }
}

TEST(EdgeBarCore, DragOffAnEdgeAndEndOfDrag) {
  // The size is kept, and the cursor ends up at the middle of the top side. The width is 241 and
  // half of it, rounded down, is 120, so the left side is at 500 - 120 = 380.
  EXPECT_EQ(FloatRectAtCursor(EdgeRect{10, 10, 251, 110}, EdgePoint{500, 300}),
            (EdgeRect{380, 300, 621, 400}));

  EdgeBarState s;
  s.edge = kEdgeLeft;
  s.thickness[0] = 120;
  // The thickness is stored for the edge the bar is already on, here from the width of the
  // rectangle.
  EndDragState(&s, kEdgeLeft, EdgeRect{0, 0, 131, 768});  // same edge: stored
  EXPECT_EQ(s.thickness[0], 131);
  EndDragState(&s, kEdgeRight, EdgeRect{0, 0, 150, 768});  // another edge: unchanged
  EXPECT_EQ(s.thickness[0], 131);
  EXPECT_EQ(s.thickness[2], 0);
  // The floating rectangle is stored even though the state's edge is still the left one.
  EndDragState(&s, EDGE_FLOATING, EdgeRect{5, 6, 70, 80});
  EXPECT_EQ(s.floatRect, (EdgeRect{5, 6, 70, 80}));
}

// The third argument picks what to look at, 1 for auto-hide and 2 for always-on-top, and the last
// one is the taskbar's state. The return value tells whether something counts as changed. The
// calls build on each other through s.
TEST(EdgeBarCore, FollowTaskbarAndZOrder) {
  EdgeBarState s;
  s.autoHide = 1;
  s.alwaysOnTop = 1;
  // Auto-hide off copied only when following it and only when it differs.
  EXPECT_FALSE(FollowTaskbarState(&s, EBF_FOLLOW_ONTOP, 1, 0));
  EXPECT_EQ(s.autoHide, 1);
  // The taskbar hides itself and so does the bar, so there is nothing to copy.
  EXPECT_FALSE(FollowTaskbarState(&s, 0x31, 1, kTaskbarAutoHide));
  EXPECT_TRUE(FollowTaskbarState(&s, 0x31, 1, 0));
  EXPECT_EQ(s.autoHide, 0);
  // Always-on-top always counts as a change.
  EXPECT_TRUE(FollowTaskbarState(&s, 0x31, 2, kTaskbarAlwaysOnTop));
  // It was 1 before the call as well, and the call still returned true.
  EXPECT_EQ(s.alwaysOnTop, 1);
  // Both parts are looked at in one call: auto-hide goes on, and always-on-top goes off because
  // its bit is missing from the taskbar's state.
  EXPECT_TRUE(FollowTaskbarState(&s, 0x31, 3, kTaskbarAutoHide));
  EXPECT_EQ(s.autoHide, 1);
  EXPECT_EQ(s.alwaysOnTop, 0);

  // The second argument sends a topmost bar to the bottom, but has no such effect when the first
  // one is false.
  EXPECT_EQ(ChooseZOrder(false, true), EdgeZOrder::kNotTopmost);
  EXPECT_EQ(ChooseZOrder(true, true), EdgeZOrder::kBottom);
  EXPECT_EQ(ChooseZOrder(true, false), EdgeZOrder::kTopmost);
}

}  // namespace
}  // namespace velkor
