#pragma once
// CHoverBitmapButton: an owner-drawn push button that shows one of two pictures and,
// by its state, a raised or sunken one-pixel frame. It raises itself while the mouse is
// over it (holding the capture to notice the mouse leaving), sinks while pressed, shows
// a hand cursor and a tooltip with its caption. Clicks reach the parent as the ordinary
// button notifications, since the mouse-button messages go on to the system button.
//
//   state  picture    frame
//   0      normal     none
//   1      alternate  none
//   2      alternate  sunken (grey top-left, white bottom-right)   pressed
//   3      alternate  raised (white top-left, grey bottom-right)   mouse over
#include <windows.h>

#include <string>

#include "framework/bitmap_button.h"
#include "framework/tooltip_ctrl.h"

namespace velkor {

class CHoverBitmapButton : public CBitmapButton {
 public:
  enum State { kNormal = 0, kAlternate = 1, kPressed = 2, kHover = 3 };

  CHoverBitmapButton();
  ~CHoverBitmapButton() override;

  // Loads both pictures from the program's resources (low 16 bits of the ids). FALSE when
  // the normal one is missing (both are then empty), or when a non-zero alternate one is
  // missing (the normal one is kept). An alternate id of 0 leaves the alternate empty.
  // Nothing is repainted.
  BOOL SetBitmaps(UINT normalId, UINT alternateId);
  // Stores the state and repaints the whole button at once.
  void SetState(int state);
  int GetState() const { return m_state; }
  // State 1, unless hover is disabled.
  void ShowAlternate();
  // TRUE: the mouse never changes the state. Nothing is repainted.
  void SetHoverDisabled(BOOL disabled) { m_hoverDisabled = disabled; }
  BOOL IsHoverDisabled() const { return m_hoverDisabled; }

  BOOL IsTracking() const { return m_tracking; }
  HCURSOR HandCursor() const { return m_handCursor; }
  CToolTipCtrl& ToolTip() { return m_toolTip; }
  const std::string& Caption() const { return m_caption; }

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawItem(DRAWITEMSTRUCT* dis) override;

  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  BOOL m_tracking = FALSE;
  BOOL m_hoverDisabled = FALSE;
  int m_state = kNormal;
  HCURSOR m_handCursor = nullptr;  // this button's own copy
  std::string m_caption;
  CToolTipCtrl m_toolTip;
};

// A copy of the system help program's hand cursor (cursor 106 of winhlp32.exe in the
// Windows folder); where it has none, a copy of the system's hand pointer (IDC_HAND) or
// of the program's own hand cursor 164; nullptr when none exists. The caller owns it.
HCURSOR CopyHandCursor();

}  // namespace velkor
