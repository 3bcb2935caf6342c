#pragma once
// The platform-free rules of the editable grid (CEditableListCtrl, CCellEdit): which cell is
// current, when an edit starts, where the in-place edit box goes and how it grows with its
// text, what a cell shows and what an ended edit stores, and how a grid row reaches its
// record in the store. The window classes only measure, call these and apply the answers.
//
// Columns are named two ways. A column index is the column's own number (the field it
// shows); a display position is its place in the header's order, which the user changes by
// dragging headers. `order[position]` is the column index shown at that position.
#include <string>
#include <vector>

#include "store/info_store.h"

namespace velkor {

// A rectangle in the list's client coordinates (right and bottom not included).
struct GridRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct GridSize {
  int cx = 0, cy = 0;
};

// ---------------------------------------------------------------- the bound table

// Table kinds: which store table the rows of a grid belong to.
constexpr int kLoginTable = 0;
constexpr int kPersonalTable = 1;
constexpr int kWalletTable = 2;

int TableEntryCount(int tableKind);  // 20, 10, 10; 0 for an unknown kind
int TableFieldCount(int tableKind);  // 3, 11, 3; 0 for an unknown kind
// The field of an entry, or nullptr when kind, entry or field is out of range.
std::string* TableField(CInfoStore& store, int tableKind, int entry, int field);
const std::string* TableField(const CInfoStore& store, int tableKind, int entry, int field);
// Empties every field of the entry (a free entry). Out of range: nothing.
void ClearTableEntry(CInfoStore& store, int tableKind, int entry);
// The lowest-numbered free entry (empty name), or -1 when the table is full.
int FirstFreeEntry(const CInfoStore& store, int tableKind);
// The names of all entries of the table, free ones included (as empty texts).
std::vector<std::string> TableNames(const CInfoStore& store, int tableKind);

// ---------------------------------------------------------------- texts

// What a masked cell shows: one "*" per byte of the text (a double-byte character is two).
std::string MaskedText(const std::string& text);
// The text an ended edit stores: an empty name (column 0) becomes `unnamed`.
std::string StoredCellText(const std::string& edited, int column, const std::string& unnamed);
// A new entry's or note's name: `base`, with "1" appended while it equals one of `names`
// byte for byte (base, base1, base11, ...).
std::string MakeDefaultName(const std::string& base, const std::vector<std::string>& names);

// ---------------------------------------------------------------- current cell

// The display position of column index `column` in `order`, or -1 when it has none.
int DisplayPosition(const std::vector<int>& order, int column);
// The column index at display position `position`, or -1 outside the order.
int ColumnAtPosition(const std::vector<int>& order, int position);
// Pixels from the left of the first column to the left of column index `column`: the sum
// of the widths (by column index) of the columns displayed before it.
int ColumnOffset(const std::vector<int>& order, const std::vector<int>& widths, int column);

// The current-cell state of one grid: the current column (a display position, -1 for none)
// and whether an edit is in progress.
class CellEditState {
 public:
  int CurrentColumn() const { return m_current; }
  void SetCurrentColumn(int position) { m_current = position; }
  bool Editing() const { return m_editing; }

  // A left click on column index `hitColumn`. False: that column has no display position
  // and the click is to be ignored altogether. Otherwise the column's position becomes
  // current; ClickStartsEdit tells, once the list has handled the click, whether it starts
  // an edit (the column stayed the same and the hit row is the focused one).
  bool Click(int hitColumn, const std::vector<int>& order);
  bool ClickStartsEdit(bool hitRowFocused) const { return !m_clickMoved && hitRowFocused; }

  // Left and Right. True when the current column moved (then scroll it into view and
  // redraw the focused row); false when it stays (below -1, past the last position).
  bool MoveLeft();
  bool MoveRight(int columnCount);

  // Whether a start request is to be followed: no edit in progress, a focused row and a
  // current column.
  bool CanStartEdit(bool hasFocusedRow) const;
  void EditStarted() { m_editing = true; }
  void EditEnded() { m_editing = false; }

 private:
  int m_current = -1;
  bool m_editing = false;
  bool m_clickMoved = false;
};

// ---------------------------------------------------------------- geometry

// Scrolling a column into view: with the column `offset` pixels from the first column's
// left, `width` wide, and the first row's left edge at `rowLeft` (negative when the view is
// scrolled right), *dx gets the horizontal scroll that brings the column's left edge to the
// client area's left edge. False (no scroll) when the column is in view already.
bool ColumnScroll(int offset, int width, int rowLeft, int clientRight, int* dx);

// Where the edit box goes over a cell. False when it stays where it was created (the
// column index is not below columnCount, or the column is 4 pixels wide or less). On true,
// *scrollDx is the horizontal scroll to make first (0 for none) and *box the box, from 4
// pixels into the cell to 1 pixel past it (at most the client's right edge), as high as
// the row.
bool PlaceEditBox(int column, int columnCount, int offset, int width, const GridRect& row,
                  int clientRight, int* scrollDx, GridRect* box);

// The edit box growing to its text (it never shrinks). `atBoxWidth` and `atAvailable` are
// the text measured word-wrapped in the box's width and in the width from the box's left to
// the list's client right edge. The box widens up to 2 pixels short of the client's right
// edge and grows down up to 2 pixels short of its bottom, where it shows its vertical
// scroll bar.
struct GrowResult {
  GridRect box;
  bool changed = false;      // move the box
  bool showVScroll = false;  // it reached the bottom limit
};
GrowResult GrowToText(const GridRect& box, GridSize atBoxWidth, GridSize atAvailable,
                      int clientRight, int clientBottom);

}  // namespace velkor
