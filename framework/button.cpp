/*
 * Creates a window of the system's "Button" class and turns a reflected WM_DRAWITEM into a virtual
 * DrawItem call answered with TRUE; other notifications go on to CWnd.
 */
#include "framework/button.h"

namespace velkor {

BOOL CButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, "Button", caption, style, rect, parent, id);
}

void CButton::DrawItem(DRAWITEMSTRUCT*) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

}  // namespace velkor
