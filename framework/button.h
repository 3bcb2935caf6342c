#pragma once
// CButton: a push button, check box or radio button of the system's "Button" class.
// An owner-drawn button paints itself: the parent's WM_DRAWITEM for it is reflected back
// to DrawItem.
#include <windows.h>

#include "framework/wnd.h"

namespace velkor {

class CButton : public CWnd {
 public:
  CButton() = default;

  BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, check); }
  // BST_PUSHED, BST_FOCUS, BST_CHECKED bits of the system button.
  UINT GetButtonState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetHighlight(BOOL on) { SendMessage(BM_SETSTATE, on); }

  // Paints an owner-drawn button (BS_OWNERDRAW). Base: nothing.
  virtual void DrawItem(DRAWITEMSTRUCT* dis);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

}  // namespace velkor
