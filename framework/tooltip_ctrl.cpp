/*
 * Wraps the tooltip common control: its calls on a tool fill a TOOLINFOA through Info and send it
 * in a TTM_ message. The control knows a tool by the pair of window handle and tool id, so later
 * calls must pass the same pair AddTool was given.
 */
#include "framework/tooltip_ctrl.h"

#include <vector>

#include "framework/common_controls.h"

namespace velkor {

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  EnsureCommonControls();
  style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  HWND owner = parent ? parent->m_hWnd : nullptr;
  return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr);
}

TOOLINFOA CToolTipCtrl::Info(CWnd* tool, UINT_PTR toolId) const {
  TOOLINFOA ti = {};
  // The size every comctl32 from 4.70 on takes.
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.hwnd = tool ? tool->m_hWnd : nullptr;
  // With uFlags left without TTF_IDISHWND this is a plain number, so one window can hold several
  // tools under different ids.
  ti.uId = toolId;
  return ti;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const char* text, const RECT* rect, UINT_PTR toolId) {
  if (tool == nullptr || m_hWnd == nullptr) return FALSE;
  TOOLINFOA ti = Info(tool, toolId);
  ti.uFlags = 0;
  // The rectangle is fixed here: a tool made for the whole client area does not follow when the
  // window is resized.
  ti.rect = rect ? *rect : tool->GetClientRect();
  ti.lpszText = const_cast<char*>(text ? text : "");
  return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

void CToolTipCtrl::DelTool(CWnd* tool, UINT_PTR toolId) {
  TOOLINFOA ti = Info(tool, toolId);
  SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* tool, UINT_PTR toolId) {
  TOOLINFOA ti = Info(tool, toolId);
  ti.lpszText = const_cast<char*>(text ? text : "");
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

std::string CToolTipCtrl::GetText(CWnd* tool, UINT_PTR toolId) const {
  // TTM_GETTEXTA has no size argument; 80 characters is the documented most.
  std::vector<char> buffer(1024, '\0');
  TOOLINFOA ti = Info(tool, toolId);
  ti.lpszText = buffer.data();
  SendMessage(TTM_GETTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  return std::string(buffer.data());
}

}  // namespace velkor
