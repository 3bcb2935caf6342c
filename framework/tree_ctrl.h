#pragma once
// CTreeCtrl: the common-controls tree view. Thin calls over the TVM_ messages; the items
// are the control's (HTREEITEM), the object holds nothing of its own.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/wnd.h"

namespace velkor {

class CImageList;

class CTreeCtrl : public CWnd {
 public:
  CTreeCtrl() = default;

  // A tree-view child of `parent` (WS_CHILD is added to style).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // ---- items
  HTREEITEM InsertItem(const TVINSERTSTRUCTA* insert);
  HTREEITEM InsertItem(UINT mask, const char* text, int image, int selectedImage, UINT state,
                       UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM after);
  HTREEITEM InsertItem(const char* text, int image, int selectedImage,
                       HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  BOOL GetItem(TVITEMA* item) const;
  BOOL SetItem(const TVITEMA* item);
  std::string GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, const char* text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const;
  UINT GetCount() const;

  // ---- navigation and selection
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  BOOL SelectItem(HTREEITEM item);
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL EnsureVisible(HTREEITEM item);

  // Item under a client point; *flags (when given) gets the TVHT_ bits.
  HTREEITEM HitTest(POINT pt, UINT* flags = nullptr) const;

  // ---- look
  // Returns the list used before. The tree does not own the list.
  HIMAGELIST SetImageList(HIMAGELIST list, int which = TVSIL_NORMAL);
  HIMAGELIST SetImageList(CImageList* list, int which = TVSIL_NORMAL);
  HIMAGELIST GetImageList(int which = TVSIL_NORMAL) const;
  COLORREF SetBkColor(COLORREF colour);  // returns the previous colour (-1: system colour)
  COLORREF GetBkColor() const;
};

}  // namespace velkor
