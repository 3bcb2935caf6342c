#pragma once
// The platform-free rules of the screen-edge bar: its state record, which edge a dragged
// bar docks at, where a docked or auto-hidden bar lies, how a slide moves it, how its
// size snaps and which border may size it. Screen metrics come in as parameters, so the
// rules run without a window. The adapter (CEdgeBarDlg) does the shell calls around them.
#include <cstdint>
#include <vector>

namespace velkor {

// Edges: the shell's ABE_* values, plus two of our own in the same field.
constexpr int kEdgeLeft = 0;
constexpr int kEdgeTop = 1;
constexpr int kEdgeRight = 2;
constexpr int kEdgeBottom = 3;
constexpr int EDGE_NONE = -1;      // not registered / no proposal
constexpr int EDGE_FLOATING = -2;  // floating at floatRect

// Behaviour flags of the bar.
constexpr unsigned EBF_LEFTRIGHT = 0x01;
constexpr unsigned EBF_TOPBOTTOM = 0x02;
constexpr unsigned EBF_FLOAT = 0x04;
constexpr unsigned EBF_FOLLOW_AUTOHIDE = 0x10;
constexpr unsigned EBF_FOLLOW_ONTOP = 0x20;

// Taskbar state bits (the shell's ABS_*).
constexpr unsigned kTaskbarAutoHide = 1;
constexpr unsigned kTaskbarAlwaysOnTop = 2;

// A rectangle with the layout of RECT: inclusive left/top, exclusive right/bottom.
struct EdgeRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const EdgeRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const EdgeRect& o) const { return !(*this == o); }
};

struct EdgePoint {
  int x = 0;
  int y = 0;
};

// The persistent part of the bar's state, one 48-byte record.
struct EdgeBarState {
  uint32_t size = 48;
  int32_t edge = kEdgeBottom;
  int32_t autoHide = 0;
  int32_t alwaysOnTop = 0;
  int32_t thickness[4] = {0, 0, 0, 0};
  EdgeRect floatRect;
};
static_assert(sizeof(EdgeBarState) == 48, "the state record has 48 bytes");

// Copies the first min(record's size field, 48) bytes of `record` over `state`, then
// sets state.size to 48. A short record leaves the rest of the state as it was.
void CopyEdgeBarState(EdgeBarState* state, const EdgeBarState& record);

// The metrics the rules read.
struct EdgeMetrics {
  int screenWidth = 0;
  int screenHeight = 0;
  EdgeRect workArea;
  int cxVScroll = 0;
  int cyHScroll = 0;
  int cxBorder = 1;
  int cyBorder = 1;
  int cxDoubleClick = 4;
  int cyDoubleClick = 4;
};

// The edge a bar with `flags` docks at for a cursor at `cursor`.
int ChooseEdge(unsigned flags, EdgePoint cursor, int screenWidth, int screenHeight,
               const EdgeRect& workArea, int cxVScroll, int cyHScroll);

// The edge proposed while dragging: floating when Ctrl is down and the flags allow
// floating, else ChooseEdge.
int ProposeEdgeFor(bool ctrlDown, unsigned flags, EdgePoint cursor, const EdgeMetrics& m);

// The rectangle a bar docked at `edge` (0..3) occupies, given `area`: the whole screen,
// already shrunk by the shell when the bar reserves space.
EdgeRect DockedRectIn(int edge, const EdgeRect& area, const int32_t thickness[4]);

// Moves rc (keeping its size) to the shown or hidden place of a bar auto-hidden at
// `edge`. False, rc unchanged, when edge is not 0..3 or autoHide is off.
bool AutoHideRectAt(int edge, bool autoHide, bool shown, const EdgeMetrics& m, EdgeRect* rc);

// A slide from `cur` to `target`: the x positions placed at target.top with the target's
// size, the last one always target.left itself. `*animateNext` is the one-shot flag that
// turns a jump into an animation; it is cleared when used.
std::vector<int> PlanSlide(const EdgeRect& cur, const EdgeRect& target, bool* animateNext);

// The x coordinate at and beyond which a slide (from the far side) is a jump.
constexpr int kSlideJumpX = 300;

// Window sizing: WMSZ_* sides and the snapped rectangle. A step below 1 counts as 1.
constexpr int kSizeLeft = 1, kSizeRight = 2, kSizeTop = 3, kSizeTopLeft = 4, kSizeTopRight = 5,
              kSizeBottom = 6, kSizeBottomLeft = 7, kSizeBottomRight = 8;
EdgeRect SnapSize(int side, const EdgeRect& rc, int stepX, int stepY, int borderWidth,
                  int borderHeight);

// Hit-test codes (the system's HT* values).
constexpr int kHitClient = 1, kHitCaption = 2, kHitLeft = 10, kHitRight = 11, kHitTop = 12,
              kHitBottom = 15, kHitBottomRight = 17, kHitBorder = 18;
// The answer to WM_NCHITTEST: `defaultHit` from the default processing, whether the
// primary button is down, the current edge, the size steps and the client rectangle in
// screen coordinates.
int EdgeHitTest(int defaultHit, bool primaryDown, int currentEdge, int stepX, int stepY,
                const EdgeRect& clientOnScreen, EdgePoint pt);

// The floating rectangle that follows the cursor while the bar is dragged off an edge.
EdgeRect FloatRectAtCursor(const EdgeRect& floatRect, EdgePoint cursor);

// End of a drag at proposed edge p with the window at windowRect: a drag that ends on
// the same edge stores the thickness there, one ending floating stores the float rect.
void EndDragState(EdgeBarState* state, int p, const EdgeRect& windowRect);

// The taskbar's settings copied as the flags allow. True when the state must be applied.
bool FollowTaskbarState(EdgeBarState* state, unsigned flags, unsigned changed, unsigned taskbar);

// Where ApplyState puts the bar in the Z order.
enum class EdgeZOrder { kNotTopmost, kBottom, kTopmost };
EdgeZOrder ChooseZOrder(bool alwaysOnTop, bool fullScreenApp);

}  // namespace velkor
