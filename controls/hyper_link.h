#pragma once
// CHyperLink: a static text control of a dialog turned into a link. It shows its text
// underlined in a link colour (blue, purple once visited, teal while it holds the focus,
// orange while the mouse is over it with LinkHoverColour), fits its window to its text,
// shows the hand cursor and a tooltip with its target, and opens the target when it is
// clicked or the space bar is pressed: the shell first, then the command registered for
// ".htm" files. A failure beeps and shows a message box; the link stays unvisited.
//
// Attach it to the dialog's control with SubclassDlgItem; PreSubclassWindow prepares it.
// The parent reflects WM_CTLCOLORSTATIC to it (OnChildNotify): the link sets its text
// colour and a transparent background and answers the hollow brush.
#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/hyper_link_core.h"
#include "framework/gdi.h"
#include "framework/static_ctrl.h"
#include "framework/tooltip_ctrl.h"

namespace velkor {

class CHyperLink : public CStatic {
 public:
  CHyperLink();  // not armed, not over, not visited, style 0x15, no target
  ~CHyperLink() override;

  // Stores the target; on a live window also refits it to its text and sets the tooltip.
  void SetLinkTarget(const std::string& target);
  const std::string& GetLinkTarget() const { return m_target; }

  // Removes, then adds style bits (LinkUnderline, ...). FALSE, and nothing changes, when
  // remove and add share a bit. With apply on a live window: an underline change rebuilds
  // the link font, an added LinkFitToText refits, a removed LinkHoverColour repaints.
  BOOL ChangeLinkStyle(DWORD remove, DWORD add, BOOL apply);
  DWORD GetLinkStyle() const { return m_style; }

  // The link font becomes a copy of font (its LOGFONT), set on the control; then refits.
  void SetLinkFont(HFONT font);
  HFONT GetLinkFont() const { return m_linkFont.Get(); }

  // With LinkFitToText: the window takes the size of its text in the link font, keeping
  // its left edge, its right edge (SS_RIGHT) or its centre (SS_CENTER), and its top or,
  // with SS_CENTERIMAGE, its vertical centre.
  void FitToText();

  // Opens target with the shell ("open"), or with the ".htm" handler's command through
  // WinExec when the shell fails. Above 32 is success; otherwise the failure code.
  static int OpenTarget(const std::string& target, int show);
  // "Can't open link:", an empty line and the text of code, in a message box.
  static void ShowOpenError(int code);

  BOOL IsArmed() const { return m_armed; }
  BOOL IsOver() const { return m_over; }
  BOOL IsVisited() const { return m_visited; }
  // The hand cursor all links share (loaded by the first link that needs it), or nullptr.
  static HCURSOR SharedHandCursor();
  CToolTipCtrl& ToolTip() { return m_toolTip; }

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnSetFocus(HWND oldFocus) override;
  void OnKillFocus(HWND newFocus) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  LRESULT OnNcHitTest(POINT screenPt) override;

 private:
  // Opens the target; marks the link visited, or beeps and reports the failure.
  void Activate();
  // Runs fn with the window hidden, then shows it again when it had WS_VISIBLE before.
  template <typename Fn>
  void WhileHidden(Fn fn);
  void SetLinkFontNow(HFONT font);

  BOOL m_armed = FALSE;
  BOOL m_over = FALSE;
  BOOL m_visited = FALSE;
  DWORD m_style = kDefaultLinkStyle;
  std::string m_target;
  CFont m_linkFont;
  HFONT m_originalFont = nullptr;  // the control's font before the link font, put back at the end
  CToolTipCtrl m_toolTip;
};

}  // namespace velkor
