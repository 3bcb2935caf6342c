/*
 * Drives a tree-view control by sending TVM_ messages to its window and casting the replies. The
 * insert overloads all end in the one that takes a TVINSERTSTRUCTA, and the text and data helpers
 * go through GetItem and SetItem, where the mask tells the control which fields count. Items exist
 * only in the control, so these calls need a created window and handles of items not yet deleted.
 */
#include "framework/tree_ctrl.h"

#include <vector>

#include "framework/common_controls.h"
#include "framework/image_list.h"

namespace velkor {

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  EnsureCommonControls();
  return CreateEx(0, WC_TREEVIEWA, nullptr, style | WS_CHILD, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCTA* insert) {
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(insert)));
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, const char* text, int image, int selectedImage,
                                UINT state, UINT stateMask, LPARAM data, HTREEITEM parent,
                                HTREEITEM after) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = mask;
  insert.item.pszText = const_cast<char*>(text ? text : "");
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = data;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
  // State, its mask and the data are passed as 0 but not read, since the mask names only the text
  // and the two images. With the default arguments the item becomes the last one at the top level.
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0,
                    0, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// TVI_ROOT stands for the invisible root, and deleting it takes every item along.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

BOOL CTreeCtrl::GetItem(TVITEMA* item) const {
  return static_cast<BOOL>(SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SetItem(const TVITEMA* item) {
  return static_cast<BOOL>(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
  // Tree labels are shown up to 260 characters; a larger buffer costs nothing here.
  std::vector<char> buffer(1024, '\0');
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = buffer.data();
  tv.cchTextMax = static_cast<int>(buffer.size());
  // An empty string comes back for a failed call as well as for an empty label, so callers cannot
  // tell the two apart.
  if (!GetItem(&tv)) return std::string();
  // The control may answer with its own buffer instead of filling ours.
  return std::string(tv.pszText ? tv.pszText : "");
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const char* text) {
  TVITEMA tv = {};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = const_cast<char*>(text ? text : "");
  return SetItem(&tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  // 0 also means that the item could not be read, the same answer as for an item whose data is 0.
  if (!GetItem(&tv)) return 0;
  return static_cast<DWORD_PTR>(tv.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMA tv = {};
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  tv.lParam = static_cast<LPARAM>(data);
  return SetItem(&tv);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const {
  if (!rect) return FALSE;
  // The item goes in through the rectangle itself.
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  // On FALSE, for example for an item hidden in a collapsed branch, rect may still hold the bytes
  // of the handle and must not be used as a rectangle.
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  // Null marks the end: a walk over one level starts at GetRootItem or GetChildItem and follows
  // TVGN_NEXT until null comes back. TVGN_ROOT and TVGN_CARET do not need an item.
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  // A null item clears the selection. The parent window hears of the change by notification and
  // can refuse it.
  return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
  return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* flags) const {
  TVHITTESTINFO info = {};
  info.pt = pt;
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  // Set even when no item was hit: the bits then tell where the point lies, such as below the last
  // item.
  if (flags) *flags = info.flags;
  return item;
}

HIMAGELIST CTreeCtrl::SetImageList(HIMAGELIST list, int which) {
  return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(list)));
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* list, int which) {
  // A null pointer takes the image list off the tree. A bare nullptr fits both overloads, so the
  // caller must give it a type.
  return SetImageList(list ? list->GetSafeHandle() : nullptr, which);
}

HIMAGELIST CTreeCtrl::GetImageList(int which) const {
  return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, which));
}

COLORREF CTreeCtrl::SetBkColor(COLORREF colour) {
  return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)));
}

COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }

}  // namespace velkor
