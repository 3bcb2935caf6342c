#pragma once
// CListCtrl: the common-controls list view. Thin calls over the LVM_ messages that the
// program makes; rows and columns are the control's, the object holds nothing of its own.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/wnd.h"

namespace velkor {

class CListCtrl : public CWnd {
 public:
  CListCtrl() = default;

  // A list-view child of `parent` (WS_CHILD is added to style).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // ---- styles
  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD exStyle);  // returns the previous extended style
  // Returns the list used before. The list does not own the image list (LVS_SHAREIMAGELISTS
  // is up to the caller).
  HIMAGELIST SetImageList(HIMAGELIST list, int which);

  // ---- columns
  int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1);
  int GetColumnCount() const;  // the header's item count
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // The header's order: element i is the column index shown at display position i.
  std::vector<int> GetColumnOrderArray() const;
  BOOL SetColumnOrderArray(const std::vector<int>& order);
  HWND GetHeaderCtrl() const;

  // ---- rows
  int GetItemCount() const;
  int InsertItem(int row, const char* text);  // the new row's index, -1 on failure
  // A row with its text and item data in one message; the new row's index, -1 on failure.
  int InsertItem(int row, const char* text, DWORD_PTR data);
  BOOL DeleteItem(int row);
  BOOL DeleteAllItems();
  std::string GetItemText(int row, int column) const;
  BOOL SetItemText(int row, int column, const char* text);
  DWORD_PTR GetItemData(int row) const;
  BOOL SetItemData(int row, DWORD_PTR data);
  UINT GetItemState(int row, UINT mask) const;
  BOOL SetItemState(int row, UINT state, UINT mask);
  // The next row after `row` (-1: from the start) with the LVNI_ flags.
  int GetNextItem(int row, int flags) const;
  BOOL GetItemRect(int row, RECT* rect, int code) const;  // LVIR_BOUNDS, LVIR_LABEL, ...
  BOOL GetSubItemRect(int row, int column, int code, RECT* rect) const;
  BOOL EnsureVisible(int row, BOOL partialOk);
  BOOL Scroll(int dx, int dy);
  BOOL RedrawItems(int first, int last);
  int GetTopIndex() const;
  int GetCountPerPage() const;

  // Row and column index under a client point (row -1: none). The LVHT_ bits go to *flags.
  int SubItemHitTest(POINT pt, int* column, UINT* flags = nullptr) const;
};

}  // namespace velkor
