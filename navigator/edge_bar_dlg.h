#pragma once
// CEdgeBarDlg: a modeless dialog that docks at a screen edge as a desktop toolbar. Docked,
// it reserves its strip of the desktop through the shell; auto-hidden, it lies against
// the edge with a strip of twice the border showing and slides out when the mouse touches
// it; with EBF_FLOAT it may also float. The user drags it between edges by its caption.
//
// The rules (edge choice, rectangles, slide steps, snapping, hit test) are in
// edge_bar_core.h; this class makes the shell calls, runs the timer and places the window.
// Every shell call goes through one replaceable function (SetShellFunction), so that tests
// can put a model of the shell in place of SHAppBarMessage.
//
// Dialogs get no WM_CREATE through our binding; the bar's creation work (timer 1, ABM_NEW,
// copying the taskbar's settings) runs at the start of OnInitDialog instead, before the
// subclass's own set-up.
#include <windows.h>
#include <shellapi.h>

#include <functional>

#include "framework/dialog.h"
#include "navigator/edge_bar_core.h"

namespace velkor {

class CEdgeBarDlg : public CDialog {
 public:
  using ShellFunction = std::function<UINT_PTR(DWORD message, APPBARDATA* data)>;
  // Replaces the shell for every bar made from now on (an empty function: the real one).
  // Returns the one used before.
  static ShellFunction SetShellFunction(ShellFunction shell);
  // The registered "AppBarNotify" message: the callback of every shell call.
  static UINT AppBarNotifyMessage();

  static constexpr UINT_PTR kWatchTimer = 1;
  static constexpr UINT kWatchPeriodMs = 400;

  CEdgeBarDlg(UINT templateId, CWnd* parent);

  // ---- rules with the present metrics
  int CurrentEdge() const { return m_proposedEdge != EDGE_NONE ? m_proposedEdge : m_state.edge; }
  int ProposeEdge(POINT cursor) const;
  void DockedRect(int edge, RECT* rc);
  bool AutoHideRect(bool shown, RECT* rc) const;
  EdgeMetrics Metrics() const;

  // ---- shell and placement
  UINT_PTR AppBarCall(DWORD message, int edge, LPARAM lParam, RECT* rc = nullptr);
  int FindAutoHideEdge();
  void ApplyState(int edge);
  void LoadState(const EdgeBarState& record);
  void ShowAutoHide(bool shown);
  void SlideTo(const RECT& target);
  void FollowTaskbar(unsigned changed, unsigned state);

  const EdgeBarState& State() const { return m_state; }

  // ---- what subclasses may change (base behaviour as described at each)
  virtual void OnEdgeChanged(bool proposed, int edge);  // nothing
  virtual void OnAutoHideRefused();                      // message box
  virtual void OnFullScreenApp(bool open);               // Z order follows
  virtual void OnShellPosChanged();                      // re-docks a reserving bar
  virtual void OnTaskbarStateChanged(unsigned changed, unsigned state);  // FollowTaskbar
  virtual void OnArrangeWindows(bool beginning);         // nothing

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnActivate(UINT state, HWND other, BOOL minimized) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  LRESULT OnNcHitTest(POINT screenPt) override;

  EdgeBarState m_state;
  unsigned m_flags = 0;
  SIZE m_sizeStep = {0, 0};
  int m_proposedEdge = EDGE_NONE;
  bool m_fullScreenApp = false;
  bool m_autoHideShown = false;
  bool m_animateNextSlide = false;
  unsigned m_taskbarState = 0;

 private:
  LRESULT OnAppBarNotify(WPARAM notification, LPARAM lParam);
  void OnMoving(RECT* rc);
  void OnExitSizeMove();
  void OnSizing(UINT side, RECT* rc);
  ShellFunction m_shell;
};

}  // namespace velkor
