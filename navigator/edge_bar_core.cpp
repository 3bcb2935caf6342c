/*
 * Works out where a bar that docks at a screen edge, hides against it or floats belongs, and
 * updates its state record, using numbers passed in. During a drag ProposeEdgeFor picks an edge
 * through ChooseEdge, and DockedRectIn or FloatRectAtCursor supplies the rectangle. EndDragState
 * must then run while the record still holds the old edge. AutoHideRectAt gives the two resting
 * places of an auto-hidden bar and PlanSlide the steps between them.
 */
#include "navigator/edge_bar_core.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace velkor {

void CopyEdgeBarState(EdgeBarState* state, const EdgeBarState& record) {
  // A record whose size field says 16 replaces edge, autoHide and alwaysOnTop but leaves thickness
  // and floatRect; a size above 48 is cut to 48, so the copy stays inside both structures.
  size_t n = std::min<size_t>(record.size, sizeof(EdgeBarState));
  std::memmove(state, &record, n);
  state->size = sizeof(EdgeBarState);
}

int ChooseEdge(unsigned flags, EdgePoint cursor, int screenWidth, int screenHeight,
               const EdgeRect& workArea, int cxVScroll, int cyHScroll) {
  if (flags & EBF_FLOAT) {
    EdgeRect inner = workArea;
    inner.left += cxVScroll;
    inner.right -= cxVScroll;
    inner.top += cyHScroll;
    inner.bottom -= cyHScroll;
    // A bar that may float docks only once the cursor leaves the shrunken work area: with a work
    // area from 0 to 1024 and cxVScroll 17, x from 17 to 1006 still counts as inside.
    if (inner.Contains(cursor.x, cursor.y) || !(flags & (EBF_LEFTRIGHT | EBF_TOPBOTTOM)))
      return EDGE_FLOATING;
  }
  // 64-bit products: a screen of 40000 pixels would overflow 32 bits.
  const long long dx = cursor.x - screenWidth / 2;
  const long long dy = cursor.y - screenHeight / 2;
  bool topBottom;
  // Cross-multiplying compares |dy|/height with |dx|/width without rounding. On 1024x768 a cursor
  // at (900, 100) gives dx 388 and dy -284; 284*1024 = 290816 is less than 388*768 = 297984, so a
  // bar allowed on both axes goes right. A tie also goes left or right, and if just one axis is
  // allowed, that one is used.
  if (std::llabs(dy) * screenWidth > std::llabs(dx) * screenHeight)
    topBottom = (flags & EBF_TOPBOTTOM) != 0;
  else
    topBottom = !(flags & EBF_LEFTRIGHT) && (flags & EBF_TOPBOTTOM);
  if (topBottom) return dy < 0 ? kEdgeTop : kEdgeBottom;
  return dx < 0 ? kEdgeLeft : kEdgeRight;
}

int ProposeEdgeFor(bool ctrlDown, unsigned flags, EdgePoint cursor, const EdgeMetrics& m) {
  if (ctrlDown && (flags & EBF_FLOAT)) return EDGE_FLOATING;
  return ChooseEdge(flags, cursor, m.screenWidth, m.screenHeight, m.workArea, m.cxVScroll,
                    m.cyHScroll);
}

EdgeRect DockedRectIn(int edge, const EdgeRect& area, const int32_t thickness[4]) {
  EdgeRect rc = area;
  switch (edge) {
    case kEdgeLeft: rc.right = rc.left + thickness[kEdgeLeft]; break;
    case kEdgeTop: rc.bottom = rc.top + thickness[kEdgeTop]; break;
    case kEdgeRight: rc.left = rc.right - thickness[kEdgeRight]; break;
    case kEdgeBottom: rc.top = rc.bottom - thickness[kEdgeBottom]; break;
    default: break;
  }
  return rc;
}

bool AutoHideRectAt(int edge, bool autoHide, bool shown, const EdgeMetrics& m, EdgeRect* rc) {
  if (edge < kEdgeLeft || edge > kEdgeBottom || !autoHide) return false;
  const int w = rc->Width(), h = rc->Height();
  int x = 0, y = 0;
  // A bar 100 wide with cxBorder 1 hides at x = -98 on the left, or at x = 1022 on the right of a
  // 1024 screen, so two pixels stay in reach of the mouse.
  switch (edge) {
    case kEdgeLeft: x = shown ? 0 : -w + 2 * m.cxBorder; break;
    case kEdgeTop: y = shown ? 0 : -h + 2 * m.cyBorder; break;
    case kEdgeRight: x = shown ? m.screenWidth - w : m.screenWidth - 2 * m.cxBorder; break;
    case kEdgeBottom: y = shown ? m.screenHeight - h : m.screenHeight - 2 * m.cyBorder; break;
  }
  *rc = EdgeRect{x, y, x + w, y + h};
  return true;
}

std::vector<int> PlanSlide(const EdgeRect& cur, const EdgeRect& target, bool* animateNext) {
  std::vector<int> xs;
  // Hiding at the left or right is a jump and coming out is animated: 0 to -98 and 924 to 1022
  // meet this test, while -98 to 0 and 1022 to 924 do not.
  const bool jump = (target.left < cur.left && target.left < kSlideJumpX) ||
                    (target.left > cur.left && target.left > kSlideJumpX);
  if (jump) {
    if (!*animateNext) {
      xs.push_back(target.left);
      return xs;
    }
    *animateNext = false;
  }
  // The target is added after the loop because the step can miss it: 0 to 5 gives 0, 2, 4, 5, and
  // 10 to 0 gives 10, 6, 2, 0.
  int x = cur.left;
  if (cur.left < target.left) {
    do {
      xs.push_back(x);
      x += 2;
    } while (x <= target.left);
  } else {
    do {
      xs.push_back(x);
      x -= 4;
    } while (x >= target.left);
  }
  xs.push_back(target.left);
  return xs;
}

EdgeRect SnapSize(int side, const EdgeRect& rc, int stepX, int stepY, int borderWidth,
                  int borderHeight) {
  stepX = std::max(stepX, 1);
  stepY = std::max(stepY, 1);
  // Rounds the size inside the border to the nearest whole step: width 100 with border 8 and step
  // 24 gives (12 + 92) / 24 = 4 steps, so 104. The side opposite the dragged one stays put.
  const int newW = ((stepX / 2 + rc.Width() - borderWidth) / stepX) * stepX + borderWidth;
  const int newH = ((stepY / 2 + rc.Height() - borderHeight) / stepY) * stepY + borderHeight;
  EdgeRect out = rc;
  const bool left = side == kSizeLeft || side == kSizeTopLeft || side == kSizeBottomLeft;
  const bool right = side == kSizeRight || side == kSizeTopRight || side == kSizeBottomRight;
  const bool top = side == kSizeTop || side == kSizeTopLeft || side == kSizeTopRight;
  const bool bottom = side == kSizeBottom || side == kSizeBottomLeft || side == kSizeBottomRight;
  if (left) out.left = out.right - newW;
  if (right) out.right = out.left + newW;
  if (top) out.top = out.bottom - newH;
  if (bottom) out.bottom = out.top + newH;
  return out;
}

int EdgeHitTest(int defaultHit, bool primaryDown, int currentEdge, int stepX, int stepY,
                const EdgeRect& client, EdgePoint pt) {
  int ht = defaultHit;
  // Answering caption for the client area while the button is down lets the user drag the bar by
  // its inside.
  if (ht == kHitClient && primaryDown) ht = kHitCaption;
  if (currentEdge < kEdgeLeft || currentEdge > kEdgeBottom || ht < kHitLeft || ht > kHitBottomRight)
    return ht;
  const bool horizontal = currentEdge == kEdgeLeft || currentEdge == kEdgeRight;
  // A docked bar can be sized only on the side facing the desktop, and not at all when the step
  // for that axis is 0; other sizing hits become a plain border.
  if ((horizontal ? stepX : stepY) == 0) return kHitBorder;
  switch (currentEdge) {
    case kEdgeLeft: if (pt.x > client.right) return kHitRight; break;
    case kEdgeTop: if (pt.y > client.bottom) return kHitBottom; break;
    case kEdgeRight: if (pt.x < client.left) return kHitLeft; break;
    case kEdgeBottom: if (pt.y < client.top) return kHitTop; break;
  }
  return kHitBorder;
}

EdgeRect FloatRectAtCursor(const EdgeRect& floatRect, EdgePoint cursor) {
  const int w = floatRect.Width(), h = floatRect.Height();
  const int left = cursor.x - w / 2;
  return EdgeRect{left, cursor.y, left + w, cursor.y + h};
}

void EndDragState(EdgeBarState* state, int p, const EdgeRect& windowRect) {
  // A drag to another edge leaves the stored thicknesses alone, because the window's size then
  // belongs to the proposed edge and not to a sizing by the user.
  if (p == state->edge && p >= kEdgeLeft && p <= kEdgeBottom) {
    const bool horizontal = p == kEdgeLeft || p == kEdgeRight;
    state->thickness[p] = horizontal ? windowRect.Width() : windowRect.Height();
  }
  if (p == EDGE_FLOATING) state->floatRect = windowRect;
}

bool FollowTaskbarState(EdgeBarState* state, unsigned flags, unsigned changed, unsigned taskbar) {
  bool any = false;
  if ((changed & kTaskbarAutoHide) && (flags & EBF_FOLLOW_AUTOHIDE)) {
    const int32_t want = (taskbar & kTaskbarAutoHide) ? 1 : 0;
    if ((state->autoHide != 0) != (want != 0)) {
      state->autoHide = want;
      any = true;
    }
  }
  if ((changed & kTaskbarAlwaysOnTop) && (flags & EBF_FOLLOW_ONTOP)) {
    state->alwaysOnTop = (taskbar & kTaskbarAlwaysOnTop) ? 1 : 0;
    any = true;
  }
  return any;
}

EdgeZOrder ChooseZOrder(bool alwaysOnTop, bool fullScreenApp) {
  if (!alwaysOnTop) return EdgeZOrder::kNotTopmost;
  return fullScreenApp ? EdgeZOrder::kBottom : EdgeZOrder::kTopmost;
}

}  // namespace velkor
