// CListCtrl: thin calls over the list view's messages. See list_ctrl.h.
#include "framework/list_ctrl.h"

#include "framework/common_controls.h"

namespace velkor {

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // WC_LISTVIEWA belongs to the common controls, and a window can only be made from a registered
  // class, so this call comes first.
  EnsureCommonControls();
  return CreateEx(0, WC_LISTVIEWA, nullptr, style | WS_CHILD, rect, parent, id);
}

DWORD CListCtrl::GetExtendedStyle() const {
  return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  // A wParam of 0 means no mask: the whole extended style is replaced. To add one bit, combine it
  // with GetExtendedStyle() first.
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle)));
}

HIMAGELIST CListCtrl::SetImageList(HIMAGELIST list, int which) {
  return reinterpret_cast<HIMAGELIST>(
      SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width) {
  LVCOLUMNA col = {};
  col.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM;
  col.fmt = format;
  // The field is not const, but the control only reads the heading here. A null heading becomes an
  // empty one.
  col.pszText = const_cast<char*>(heading ? heading : "");
  col.iSubItem = column;
  // A negative width leaves LVCF_WIDTH out of the mask, so the control chooses; 0 is passed on as
  // a real width.
  if (width >= 0) {
    col.mask |= LVCF_WIDTH;
    col.cx = width;
  }
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col)));
}

HWND CListCtrl::GetHeaderCtrl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); }

int CListCtrl::GetColumnCount() const {
  HWND header = GetHeaderCtrl();
  // The count comes from the header window itself; without a header the answer is 0.
  return header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
}

std::vector<int> CListCtrl::GetColumnOrderArray() const {
  const int count = GetColumnCount();
  // HDM_GETITEMCOUNT answers -1 on failure, which must not be cast to a huge size; it gives an
  // empty vector.
  std::vector<int> order(static_cast<size_t>(count > 0 ? count : 0));
  if (order.empty()) return order;
  if (!SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order.data()))) {
    // If the control gives no order, the columns count as unmoved: three columns yield 0, 1, 2.
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  }
  return order;
}

BOOL CListCtrl::SetColumnOrderArray(const std::vector<int>& order) {
  // wParam is the number of elements, one for each column. With {2, 0, 1}, column 2 is shown
  // first.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, order.size(),
                                       reinterpret_cast<LPARAM>(order.data())));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

int CListCtrl::InsertItem(int row, const char* text) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  // A row past the end is appended, and a sorting style may place it elsewhere, so go on with the
  // returned index and not with row.
  item.iItem = row;
  item.pszText = const_cast<char*>(text ? text : "");
  return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::InsertItem(int row, const char* text, DWORD_PTR data) {
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = const_cast<char*>(text ? text : "");
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::DeleteItem(int row) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row))); }

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

std::string CListCtrl::GetItemText(int row, int column) const {
  // Grows the buffer until the text fits (the answer is the length copied).
  for (size_t size = 256;; size *= 2) {
    std::string text(size, '\0');
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = &text[0];
    item.cchTextMax = static_cast<int>(size);
    const int length = static_cast<int>(
        SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    // The length copied does not tell whether text was cut off, so an answer close to the buffer
    // size counts as cut. At 256, a length of 253 is accepted, while 254 tries again with 512. The
    // limit of 1 << 24 bytes ends the loop with whatever was copied.
    if (length < static_cast<int>(size) - 2 || size >= (1u << 24)) {
      text.resize(length > 0 ? static_cast<size_t>(length) : 0);
      return text;
    }
  }
}

BOOL CListCtrl::SetItemText(int row, int column, const char* text) {
  // mask stays 0 because LVM_SETITEMTEXTA does not use it: the row travels in wParam, and only
  // iSubItem and pszText are read.
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text ? text : "");
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int row) const {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // 0 stands both for a failed query and for a row whose data is 0; callers that must tell them
  // apart should not store 0.
  if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemData(int row, DWORD_PTR data) {
  LVITEMA item = {};
  // Only LVIF_PARAM is named, so the row's text and state stay as they are.
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.lParam = static_cast<LPARAM>(data);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetItemState(int row, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), static_cast<LPARAM>(mask)));
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask) {
  LVITEMA item = {};
  item.state = state;
  // Only bits set in mask change: state 0 with mask LVIS_SELECTED deselects the row and leaves its
  // focus alone. Row -1 applies the change to all rows.
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
}

// Answers -1 when no further row matches, so a loop can start at -1 and feed each result back in
// until -1 returns.
int CListCtrl::GetNextItem(int row, int flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(row), MAKELPARAM(flags, 0)));
}

BOOL CListCtrl::GetItemRect(int row, RECT* rect, int code) const {
  // rect works both ways: left carries the LVIR_ code in, and the control then overwrites the
  // rectangle with its answer.
  rect->left = code;
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::GetSubItemRect(int row, int column, int code, RECT* rect) const {
  // Here the input rectangle carries two values, the column in top and the LVIR_ code in left;
  // both must be set before the message goes out.
  rect->top = column;
  rect->left = code;
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::EnsureVisible(int row, BOOL partialOk) {
  // With partialOk TRUE, a row that is already partly in view causes no scrolling.
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOk));
}

// dx and dy are amounts to move by, not positions to reach.
BOOL CListCtrl::Scroll(int dx, int dy) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(dx), dy)); }

BOOL CListCtrl::RedrawItems(int first, int last) {
  // This only marks the rows first to last, both included, for repainting; they are drawn when the
  // window next paints.
  return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }

// Counts only rows that fit completely. With GetTopIndex() at 10 and 5 per page, rows 10 to 14 are
// fully in view.
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

int CListCtrl::SubItemHitTest(POINT pt, int* column, UINT* flags) const {
  LVHITTESTINFO info = {};
  info.pt = pt;
  // The control fills info in place, so row, column and flags are read from there. Either output
  // pointer may be null.
  SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
  if (column) *column = info.iSubItem;
  if (flags) *flags = info.flags;
  return info.iItem;
}

}  // namespace velkor
