// CCellEdit: the grid's in-place edit box. See cell_edit.h.
#include "editor/cell_edit.h"

#include <commctrl.h>

#include "editor/cell_edit_core.h"
#include "framework/list_ctrl.h"
#include "res/resource_ids.h"
#include "store/settings.h"

namespace velkor {

CCellEdit::CCellEdit(int row, int column, const std::string& initialText)
    : m_row(row), m_column(column), m_initialText(initialText) {}

CCellEdit::~CCellEdit() {
  // Deleted with its window still there (not through PostNcDestroy): nobody is told any
  // more, and CWnd's destructor destroys the window.
  m_ended = true;
  WipeContents();
  WipeText(&m_initialText);
}

BOOL CCellEdit::CreateIn(CListCtrl* list) {
  if (!list || !list->m_hWnd) return FALSE;
  const RECT origin = {0, 0, 1, 1};
  if (!Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, origin, list, IDC_CELL_EDIT)) return FALSE;
  SetFont(list->GetFont());
  SetWindowText(m_initialText.c_str());
  WipeText(&m_initialText);  // the box holds it now (it may be a password)
  SetFocus();
  SizeToText();
  SetSel(0, -1);
  ScrollCaret();
  return TRUE;
}

BOOL CCellEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
    const WPARAM key = msg->wParam;
    if (key == VK_RETURN || key == VK_DELETE || key == VK_ESCAPE || (::GetKeyState(VK_CONTROL) & 0x8000)) {
      ::TranslateMessage(msg);
      ::DispatchMessageA(msg);
      return TRUE;
    }
  }
  return FALSE;
}

void CCellEdit::OnChar(UINT ch, UINT, UINT) {
  HWND list = ::GetParent(m_hWnd);
  if (ch == VK_ESCAPE) {
    m_cancelled = true;
    ::SetFocus(list);  // ends the edit; the box may be gone after this
    return;
  }
  if (ch == VK_RETURN) {
    ::SetFocus(list);
    return;
  }
  Default();
  SizeToText();
}

void CCellEdit::SizeToText() {
  HWND listHwnd = ::GetParent(m_hWnd);
  if (!listHwnd) return;
  RECT box = GetWindowRect();
  ::MapWindowPoints(nullptr, listHwnd, reinterpret_cast<POINT*>(&box), 2);
  RECT client = {};
  ::GetClientRect(listHwnd, &client);

  std::string text = GetWindowText();
  const char* measured = text.empty() ? "A" : text.c_str();
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ oldFont = ::SelectObject(dc, GetFont());
  RECT atBox = {0, 0, box.right - box.left, 0};
  RECT atRoom = {0, 0, client.right - box.left, 0};
  const UINT format = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
  ::DrawTextA(dc, measured, -1, &atBox, format);
  ::DrawTextA(dc, measured, -1, &atRoom, format);
  ::SelectObject(dc, oldFont);
  ::ReleaseDC(m_hWnd, dc);
  WipeText(&text);

  const GridRect current{box.left, box.top, box.right, box.bottom};
  const GrowResult grown = GrowToText(current, {atBox.right - atBox.left, atBox.bottom - atBox.top},
                                      {atRoom.right - atRoom.left, atRoom.bottom - atRoom.top},
                                      client.right, client.bottom);
  if (!grown.changed) return;
  MoveWindow(grown.box.left, grown.box.top, grown.box.Width(), grown.box.Height());
  if (grown.showVScroll) ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
  ScrollToStart();
}

void CCellEdit::ScrollToStart() {
  // The box scrolled its text while it was narrower; grown, it shows the text from its
  // first character again, with the selection and the caret as they were.
  DWORD first = 0, last = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  SetSel(0, 0);
  ScrollCaret();
  SetSel(static_cast<int>(first), static_cast<int>(last));
  ScrollCaret();
}

void CCellEdit::OnKillFocus(HWND) {
  Default();
  SendEndNotification();
}

void CCellEdit::SendEndNotification() {
  if (m_ended || !m_hWnd) return;
  m_ended = true;
  HWND list = ::GetParent(m_hWnd);
  HWND owner = list ? ::GetParent(list) : nullptr;
  if (!owner) return;
  std::string text = m_cancelled ? std::string() : GetWindowText();
  NMLVDISPINFOA info = {};
  info.hdr.hwndFrom = list;
  info.hdr.idFrom = IDC_CELL_EDIT;
  info.hdr.code = LVN_ENDLABELEDITA;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = m_row;
  info.item.iSubItem = m_column;
  info.item.pszText = m_cancelled ? nullptr : &text[0];
  info.item.cchTextMax = m_cancelled ? 0 : static_cast<int>(text.size());
  ::SendMessageA(owner, WM_NOTIFY, static_cast<WPARAM>(::GetDlgCtrlID(list)), reinterpret_cast<LPARAM>(&info));
  WipeText(&text);
}

void CCellEdit::OnDestroy() {
  m_ended = true;
  WipeContents();
  WipeText(&m_initialText);
  Default();
}

void CCellEdit::PostNcDestroy() { delete this; }

}  // namespace velkor
