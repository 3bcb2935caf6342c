// CEditableListCtrl: the record pages' grid. See editable_list.h; the rules are in
// editor/cell_edit_core.h.
#include "editor/editable_list.h"

#include "editor/cell_edit.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/info_store.h"
#include "store/settings.h"

namespace velkor {

namespace {

// A one-pixel frame: `topLeft` along the top and left, `bottomRight` along the bottom and right.
void Frame3d(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  // FillRect leaves out the right and bottom edges, so a strip from t to t + 1 is exactly one
  // pixel high. Each strip makes and frees its own brush.
  auto strip = [dc](int l, int t, int rr, int b, COLORREF c) {
    const RECT s = {l, t, rr, b};
    HBRUSH brush = ::CreateSolidBrush(c);
    ::FillRect(dc, &s, brush);
    ::DeleteObject(brush);
  };
  // The top and left strips stop one pixel short, so the top-right and bottom-left corners take
  // the bottomRight colour. In a rectangle from 0,0 to 10,5 the top strip covers x 0 to 8 and the
  // right strip fills x 9.
  strip(r.left, r.top, r.right - 1, r.top + 1, topLeft);
  strip(r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
  strip(r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
  strip(r.right - 1, r.top, r.right, r.bottom, bottomRight);
}

}  // namespace

CEditableListCtrl::CEditableListCtrl() : m_store(&TheInfoStore()) {}

// Does nothing more when OnDestroy has already dropped the box, as m_edit is null by then.
CEditableListCtrl::~CEditableListCtrl() { DropEditBox(); }

void CEditableListCtrl::DropEditBox() {
  CCellEdit* edit = m_edit;
  if (!edit) return;
  // Cleared before the box is torn down: a message sent during the teardown then finds no edit in
  // progress, and OnEndEdit returns without storing.
  m_edit = nullptr;
  m_state.EditEnded();
  edit->EndSilently();
  if (edit->m_hWnd) {
    edit->DestroyWindow();  // the object deletes itself once the window is gone
  } else {
    // Without a window there is no window destruction to trigger the self-deletion, so the object
    // is freed here.
    delete edit;
  }
}

void CEditableListCtrl::OnDestroy() {
  // Before the child windows go: the box must not report to a list that is going.
  DropEditBox();
  Default();
}

// ---------------------------------------------------------------- what the pages call

void CEditableListCtrl::SetUp() {
  // The view type is a two-bit number, not a flag, so the mask is cleared first: LVS_LIST (3)
  // combined with LVS_REPORT (1) would stay 3.
  ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT);
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
}

int CEditableListCtrl::GetSelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

int CEditableListCtrl::FocusedRow() const { return GetNextItem(-1, LVNI_FOCUSED); }

void CEditableListCtrl::SelectRow(int row) {
  // Only the first selected row is looked up and later cleared. If it is already `row`, neither
  // the focus nor the scroll position changes.
  const int old = GetSelectedRow();
  if (old == row) return;
  // The focus state moves along only while the list has the keyboard focus. A caller that needs
  // `row` to be the focused row has to call SetFocus first, as AddRow does.
  const UINT states = LVIS_SELECTED | (::GetFocus() == m_hWnd ? LVIS_FOCUSED : 0u);
  if (old >= 0) SetItemState(old, 0, states);
  SetItemState(row, states, states);
  EnsureVisible(row, FALSE);
}

void CEditableListCtrl::AddRow(const std::string& text, int entry) {
  const int row = InsertItem(GetItemCount(), text.c_str());
  if (row < 0) return;
  // Set before the edit starts, because OnEndEdit finds the store entry through the item data and
  // not through the row number.
  SetItemData(row, static_cast<DWORD_PTR>(entry));
  // Comes before SelectRow so that the new row also gets LVIS_FOCUSED. StartEdit edits the focused
  // row and would otherwise find another row or none.
  SetFocus();
  SelectRow(row);
  m_state.SetCurrentColumn(0);
  StartEdit();
}

// ---------------------------------------------------------------- columns and rows

std::vector<int> CEditableListCtrl::ColumnWidths() const {
  // Indexed by column, not by display position. ColumnOffset gets the header order next to it to
  // work out where a column begins.
  std::vector<int> widths;
  const int count = GetColumnCount();
  for (int i = 0; i < count; ++i) widths.push_back(GetColumnWidth(i));
  return widths;
}

void CEditableListCtrl::ScrollColumnIntoView(int column) {
  // Takes a column index, while m_state holds a display position, so callers convert first. A
  // negative result of that conversion is dropped here.
  if (column < 0 || column >= GetColumnCount()) return;
  const int offset = ColumnOffset(GetColumnOrderArray(), ColumnWidths(), column);
  RECT first = {};
  // The row's left edge carries the horizontal scroll: after scrolling 40 pixels to the right it
  // is -40. An empty list has no row to ask and counts as unscrolled.
  const int rowLeft = GetItemCount() > 0 && GetItemRect(0, &first, LVIR_BOUNDS) ? first.left : 0;
  int dx = 0;
  if (ColumnScroll(offset, GetColumnWidth(column), rowLeft, GetClientRect().right, &dx)) Scroll(dx, 0);
}

void CEditableListCtrl::RedrawFocusedRow() {
  const int row = FocusedRow();
  // Only invalidates the row; the frame of the current cell is drawn when the repaint reaches
  // OnCustomDraw.
  if (row >= 0) RedrawItems(row, row);
}

// ---------------------------------------------------------------- mouse, keys, scroll bars

void CEditableListCtrl::OnLButtonDown(UINT, POINT pt) {
  int column = -1;
  const int row = SubItemHitTest(pt, &column);
  const std::vector<int> order = GetColumnOrderArray();
  if (!m_state.Click(column, order)) return;  // outside every column: the list does not see it
  Default();  // selects and focuses the row (and ends an edit in progress)
  // The default handling sends notifications and can move the focus, so the window may be gone
  // when it returns.
  if (!m_hWnd) return;
  ScrollColumnIntoView(ColumnAtPosition(order, m_state.CurrentColumn()));
  // Read after Default, so a row that this very click has focused counts as focused.
  const bool focused = row >= 0 && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED);
  if (m_state.ClickStartsEdit(focused)) {
    StartEdit();
  } else {
    RedrawFocusedRow();
  }
}

BOOL CEditableListCtrl::PreTranslateMessage(MSG* msg) {
  // Keys typed into the edit box carry the box's own window handle and pass by here.
  if (msg->message != WM_KEYDOWN || msg->hwnd != m_hWnd) return FALSE;
  switch (msg->wParam) {
    case VK_RETURN:
      // Consumed once it started an edit: passed on, the dialog would take Enter for its
      // default button (closing the editor).
      return StartEdit() ? TRUE : FALSE;
    case VK_LEFT:
      if (m_state.MoveLeft()) {
        ScrollColumnIntoView(ColumnAtPosition(GetColumnOrderArray(), m_state.CurrentColumn()));
        RedrawFocusedRow();
      }
      // Consumed even when the current cell did not move; the list would otherwise scroll sideways
      // on the arrow key.
      return TRUE;
    case VK_RIGHT:
      if (m_state.MoveRight(GetColumnCount())) {
        ScrollColumnIntoView(ColumnAtPosition(GetColumnOrderArray(), m_state.CurrentColumn()));
        RedrawFocusedRow();
      }
      return TRUE;
    default:
      return FALSE;
  }
}

void CEditableListCtrl::OnHScroll(UINT, UINT, HWND) {
  if (::GetFocus() != m_hWnd) SetFocus();  // ends an edit in progress, keeping its text
  // SetFocus sends its messages before it returns, so the window is checked again before the
  // default handling runs.
  if (m_hWnd) Default();
}

void CEditableListCtrl::OnVScroll(UINT, UINT, HWND) {
  if (::GetFocus() != m_hWnd) SetFocus();
  if (m_hWnd) Default();
}

// ---------------------------------------------------------------- editing

bool CEditableListCtrl::StartEdit() {
  // One edit at a time: with a box already open, Enter is not consumed by PreTranslateMessage.
  if (m_edit) return false;
  const int row = FocusedRow();
  if (!m_state.CanStartEdit(row >= 0)) return false;
  // From here on the edit is tied to the column index, so the header order matters only for
  // finding the cell.
  const int column = ColumnAtPosition(GetColumnOrderArray(), m_state.CurrentColumn());
  if (column < 0) return false;
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return false;
  std::string text = GetItemText(row, column);
  NMLVDISPINFOA info = {};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = LVN_BEGINLABELEDITA;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  // Points into the local string, which outlives the SendMessage call; OnBeginEdit takes its own
  // copy. For an empty cell it points at the terminating zero.
  info.item.pszText = &text[0];
  info.item.cchTextMax = static_cast<int>(text.size());
  ::SendMessageA(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  // SendMessage returns only after the parent has reflected the notification and OnBeginEdit has
  // run, so m_edit tells whether a box came up.
  return m_edit != nullptr;
}

void CEditableListCtrl::OnBeginEdit(const NMLVDISPINFOA* info) {
  if (m_edit) return;
  const int row = info->item.iItem;
  const int column = info->item.iSubItem;
  std::string text = info->item.pszText ? info->item.pszText : "";
  if (column == m_maskedColumn && (m_tableKind == kLoginTable || m_tableKind == kWalletTable)) {
    // The cell shows asterisks only: the box edits the real value.
    const int entry = static_cast<int>(GetItemData(row));
    if (const std::string* field = TableField(*m_store, m_tableKind, entry, column)) text = *field;
  }
  auto* edit = new CCellEdit(row, column, text);
  // The local copy may hold the unmasked value, so it is wiped as soon as the box has been
  // constructed.
  WipeText(&text);
  // Set before CreateIn, since creating the window can already send messages that end this edit
  // and look at m_edit.
  m_edit = edit;
  m_state.EditStarted();
  if (!edit->CreateIn(this)) {
    m_edit = nullptr;
    m_state.EditEnded();
    delete edit;
    return;
  }
  // Only the pointers are compared: an edit that has ended may have deleted its object, so it must
  // not be touched before this test. The same holds after PlaceEditBox, which scrolls and moves
  // windows.
  if (m_edit != edit) return;  // ended while it was being created
  PlaceEditBox(row, column);
  if (m_edit != edit) return;
  edit->SizeToText();
  edit->ScrollToStart();
}

void CEditableListCtrl::PlaceEditBox(int row, int column) {
  // Has to come before the row's rectangle is read, because scrolling the row into view changes
  // it.
  if (!EnsureVisible(row, TRUE)) return;
  const int offset = ColumnOffset(GetColumnOrderArray(), ColumnWidths(), column);
  RECT bounds = {};
  if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) return;
  const GridRect rowRect{bounds.left, bounds.top, bounds.right, bounds.bottom};
  int dx = 0;
  GridRect box;
  // The qualifier is needed: inside the class the plain name means this method, which hides the
  // free function with the rules.
  if (!velkor::PlaceEditBox(column, GetColumnCount(), offset, GetColumnWidth(column), rowRect,
                            GetClientRect().right, &dx, &box)) {
    return;
  }
  // The list scrolls first and the box is moved afterwards; m_edit is tested again because it may
  // have ended meanwhile.
  if (dx) Scroll(dx, 0);
  if (m_edit) m_edit->MoveWindow(box.left, box.top, box.Width(), box.Height());
}

void CEditableListCtrl::OnEndEdit(const NMLVDISPINFOA* info) {
  if (!m_edit) return;
  // A row index past the list's end (rows deleted while the box was open) stores nothing:
  // its item data would read as entry 0.
  if (info->item.pszText && info->item.iItem >= 0 && info->item.iItem < GetItemCount()) {
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    std::string text = StoredCellText(info->item.pszText, column, LoadResString(IDS_UNNAMED));
    if (column == m_maskedColumn) {
      SetItemText(row, column, MaskedText(text).c_str());
    } else {
      SetItemText(row, column, text.c_str());
    }
    // The entry comes from the item data, as a row's number need not equal its entry's index.
    const int entry = static_cast<int>(GetItemData(row));
    if (std::string* field = TableField(*m_store, m_tableKind, entry, column)) *field = text;
    WipeText(&text);
  }
  CCellEdit* edit = m_edit;
  // Cleared before DestroyWindow: losing the focus during destruction can report the end again,
  // and that second call must return at the top.
  m_edit = nullptr;
  m_state.EditEnded();
  edit->DestroyWindow();  // deletes itself once its own handlers have returned
}

// ---------------------------------------------------------------- notifications

BOOL CEditableListCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return FALSE;
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->hwndFrom != m_hWnd) return FALSE;
  switch (header->code) {
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW:
      // Handled: the platform never runs its own label editing.
      if (header->code == LVN_BEGINLABELEDITA) OnBeginEdit(reinterpret_cast<NMLVDISPINFOA*>(lParam));
      *result = TRUE;
      return TRUE;
    case LVN_ENDLABELEDITA:
      OnEndEdit(reinterpret_cast<NMLVDISPINFOA*>(lParam));
      *result = 0;
      return TRUE;
    case NM_CUSTOMDRAW:
      *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CEditableListCtrl::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
  const int row = static_cast<int>(draw->nmcd.dwItemSpec);
  // Each later stage arrives only if the answer to the one before asked for it. Rows other than
  // the focused one therefore drop out after a single notification.
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      m_paintFocusedRow = FocusedRow();
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return row >= 0 && row == m_paintFocusedRow ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      // The cell is drawn after the list's own painting, which would otherwise cover the frame.
      return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: {
      if (row < 0 || row != m_paintFocusedRow) return CDRF_DODEFAULT;
      // iSubItem is a column index, so the display position is converted: with the headers in the
      // order 2, 0, 1, position 0 is column 2.
      const int current = ColumnAtPosition(GetColumnOrderArray(), m_state.CurrentColumn());
      if (current < 0 || draw->iSubItem != current) return CDRF_DODEFAULT;
      DrawCurrentCell(draw->nmcd.hdc, row, current);
      return CDRF_SKIPDEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

void CEditableListCtrl::DrawCurrentCell(HDC dc, int row, int column) {
  RECT bounds = {};
  if (!GetItemRect(row, &bounds, LVIR_BOUNDS)) return;
  RECT cell = bounds;
  // For column 0 the sub-item bounds span the whole row, so its left and right edges come from the
  // label rectangle.
  if (column == 0) {
    RECT label = {};
    if (!GetItemRect(row, &label, LVIR_LABEL)) return;
    cell.left = label.left;
    cell.right = label.right;
  } else {
    RECT sub = {};
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, &sub)) return;
    cell.left = sub.left;
    cell.right = sub.right;
  }
  ::FillRect(dc, &cell, ::GetSysColorBrush(COLOR_BTNFACE));

  std::string text = GetItemText(row, column);
  SIZE blank = {};
  ::GetTextExtentPoint32A(dc, " ", 1, &blank);
  // The text keeps two blanks' width from either edge: with a blank 3 pixels wide, 6 pixels on
  // each side.
  RECT inner = cell;
  inner.left += 2 * blank.cx;
  inner.right -= 2 * blank.cx;
  // Button text on the button face: the selection's text colour would be white on grey.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  // The old colour and mode are put back below because the list goes on painting with the same
  // device context.
  const COLORREF oldColour = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &inner,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);

  Frame3d(dc, cell, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE));
  // A second frame one pixel further in, dark at the top left and light at the bottom right, makes
  // the cell look sunken.
  RECT in = cell;
  ::InflateRect(&in, -1, -1);
  Frame3d(dc, in, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace velkor
