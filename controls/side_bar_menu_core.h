#pragma once
// The platform-free rules of the side-bar popup menu: reading a menu template into a tree
// of owner-drawn items, lining up shortcut texts, the measures and places of an item's
// parts, the colour ramps of the side bar and the selection, and the Windows version class.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "res/resource_ids.h"

namespace velkor {
namespace sidebar {

constexpr int kIconSize = 24;          // icon width and height
constexpr int kContentIndent = 22;     // the strip left of an item's content belongs to the bar
constexpr int kSideBarWidth = 21;      // column kSideBarWidth stays menu background
constexpr int kShortcutGap = 24;       // shortcut text ends this far left of the right edge
constexpr int kCaptionStep = 16;       // one caption character above the other
constexpr unsigned kSideBarCommand = ID_PICKER;  // the item that paints the side bar
constexpr unsigned kCheckedCommandLast = ID_NAVIGATOR;

// Template and menu flags (the values of the MF_ constants).
constexpr unsigned kFlagPopup = 0x10;
constexpr unsigned kFlagEnd = 0x80;
constexpr unsigned kFlagOwnerDraw = 0x100;
constexpr unsigned kFlagByPosition = 0x400;
constexpr unsigned kFlagSeparator = 0x800;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// Receives the menu tree as the template is read. Menu 0 is the menu being loaded.
class MenuTreeSink {
 public:
  virtual ~MenuTreeSink() = default;
  // A new empty popup; its number (> 0), or a negative number on failure.
  virtual int CreatePopup() = 0;
  // One item of `menu`: flags without the end mark; `id` is the command id, or for a
  // popup item (flags with kFlagPopup) the number of the popup CreatePopup gave.
  virtual bool Append(int menu, const std::u16string& text, unsigned flags, unsigned id) = 0;
  // All items of `menu` are in.
  virtual void Finish(int menu) = 0;
};

// Reads a standard menu template (version word, header offset, then the items) and
// reports its items to `sink`. False when the data is short or malformed, the version is
// not 0, or the sink fails.
bool ReadMenuTemplate(const uint8_t* data, size_t size, MenuTreeSink& sink);

// The flags an appended item gets: id 0 is a separator whatever its text (0x900);
// every other item gets the owner-draw flag added.
unsigned AppendFlags(unsigned flags, uint64_t id);

// Lines up the text after a tab: every label (text before the first tab) is padded with
// spaces until it is at least as wide as the widest label followed by one space.
// `width` measures a narrow text in pixels.
void PadShortcutColumn(std::vector<std::string>& texts, const std::function<int(const std::string&)>& width);

// Label (before the first tab) and shortcut (after the last tab) of an item text.
struct SplitText {
  std::string label, shortcut;
  bool hasTab = false;
};
SplitText SplitItemText(const std::string& text);

// Image of the menu image list for a command; negative for none.
int ImageIndexFor(unsigned commandId, bool checked);

// Measures.
struct Size {
  int cx = 0, cy = 0;
  bool operator==(const Size& o) const { return cx == o.cx && cy == o.cy; }
};
Size SeparatorSize(int menuBarHeight);
Size ItemSize(int textWidth, int menuBarHeight);
// Text width on the oldest systems: the DrawText rectangle widened by 3 and by three
// average characters.
int OldSystemTextWidth(int calcRectWidth, size_t characters);

// Places inside an item rectangle r.
Rect ContentRect(const Rect& r);
Rect SeparatorLineRect(const Rect& r);
Point IconOrigin(const Rect& r);
Rect TextRect(const Rect& r, bool hasTab);
Rect SideBarRect(const Rect& r);
// The bar as it shows: cut where the menu ends (clipBottom).
Rect VisibleSideBar(const Rect& r, int clipBottom);

// Colours as 0x00BBGGRR (COLORREF order), one per row of the side bar of n rows / per
// column of the selection of n columns.
uint32_t ColorRef(int r, int g, int b);
std::vector<uint32_t> SideBarRamp(int rows);
std::vector<uint32_t> SelectionRamp(int columns);

// The caption goes up the bar two bytes (one double-byte character) at a time.
struct CaptionPiece {
  Point at;
  std::string text;
};
std::vector<CaptionPiece> CaptionPieces(const std::string& title, const Rect& bar);

// The version class 0..3 from GetVersion's result and, on the NT family, the major
// version of the extended query (ntMajorKnown false when that query failed).
int ClassifyOsVersion(uint32_t getVersionResult, bool ntMajorKnown, uint32_t ntMajor);
bool IsModernShellClass(int versionClass);

}  // namespace sidebar
}  // namespace velkor
