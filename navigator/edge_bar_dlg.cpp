/*
 * Runs a desktop toolbar by turning window messages, shell notifications and a timer into calls
 * that register, place and slide it. ApplyState is the centre: it takes an edge, reads m_state,
 * talks to the shell through AppBarCall and moves the window with SlideTo. While the user drags,
 * m_proposedEdge stands in for m_state.edge, and OnExitSizeMove clears it before applying the
 * result. ABM_NEW has to go out before the shell is asked for a place, and OnDestroy ends the
 * registration through ApplyState(EDGE_NONE).
 */
#include "navigator/edge_bar_dlg.h"

#include <utility>

namespace velkor {

namespace {

CEdgeBarDlg::ShellFunction& ShellOverride() {
  static CEdgeBarDlg::ShellFunction shell;
  return shell;
}

EdgeRect ToEdge(const RECT& r) { return EdgeRect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const EdgeRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

POINT MessagePoint() {
  const DWORD pos = ::GetMessagePos();
  // The halves are signed: on a monitor left of the primary one x is negative, and 0xFFF0 must be
  // read as -16, not 65520.
  return POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
}

constexpr char kRefusedText[] =
    "There is already an auto hidden window on this edge.\n"
    "Only one auto hidden window is allowed on each edge.";

}  // namespace

CEdgeBarDlg::ShellFunction CEdgeBarDlg::SetShellFunction(ShellFunction shell) {
  // Existing bars keep the function they copied in their constructor; the old one is returned so
  // that a caller can put it back.
  return std::exchange(ShellOverride(), std::move(shell));
}

UINT CEdgeBarDlg::AppBarNotifyMessage() {
  static const UINT message = ::RegisterWindowMessageA("AppBarNotify");
  return message;
}

CEdgeBarDlg::CEdgeBarDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  // m_shell has to be filled before the ABM_GETSTATE call below, which already goes through it.
  m_shell = ShellOverride();
  if (!m_shell) m_shell = [](DWORD message, APPBARDATA* data) { return ::SHAppBarMessage(message, data); };
  AppBarNotifyMessage();
  m_taskbarState = static_cast<unsigned>(AppBarCall(ABM_GETSTATE, EDGE_NONE, 0));
}

EdgeMetrics CEdgeBarDlg::Metrics() const {
  EdgeMetrics m;
  m.screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  m.screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  // The whole screen stands in as the work area if the system call fails.
  RECT work = {0, 0, m.screenWidth, m.screenHeight};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  m.workArea = ToEdge(work);
  m.cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
  m.cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
  m.cxBorder = ::GetSystemMetrics(SM_CXBORDER);
  m.cyBorder = ::GetSystemMetrics(SM_CYBORDER);
  m.cxDoubleClick = ::GetSystemMetrics(SM_CXDOUBLECLK);
  m.cyDoubleClick = ::GetSystemMetrics(SM_CYDOUBLECLK);
  return m;
}

int CEdgeBarDlg::ProposeEdge(POINT cursor) const {
  return ProposeEdgeFor(::GetKeyState(VK_CONTROL) < 0, m_flags, EdgePoint{cursor.x, cursor.y}, Metrics());
}

void CEdgeBarDlg::DockedRect(int edge, RECT* rc) {
  if (edge < kEdgeLeft || edge > kEdgeBottom) return;  // floating: the rectangle stays
  const EdgeMetrics m = Metrics();
  RECT area = {0, 0, m.screenWidth, m.screenHeight};
  // A reserving bar lets the shell shrink the screen around other bars first. If the area comes
  // back with bottom 740, a bottom bar 60 thick gets 680 to 740. An auto-hidden bar reserves
  // nothing and is cut from the whole screen.
  if (!m_state.autoHide) AppBarCall(ABM_QUERYPOS, edge, 0, &area);
  *rc = ToRect(DockedRectIn(edge, ToEdge(area), m_state.thickness));
}

bool CEdgeBarDlg::AutoHideRect(bool shown, RECT* rc) const {
  EdgeRect r = ToEdge(*rc);
  if (!AutoHideRectAt(CurrentEdge(), m_state.autoHide != 0, shown, Metrics(), &r)) return false;
  *rc = ToRect(r);
  return true;
}

UINT_PTR CEdgeBarDlg::AppBarCall(DWORD message, int edge, LPARAM lParam, RECT* rc) {
  APPBARDATA data = {};
  data.cbSize = sizeof(APPBARDATA);
  data.hWnd = m_hWnd;
  data.uCallbackMessage = AppBarNotifyMessage();
  data.uEdge = static_cast<UINT>(edge);
  // The rectangle travels both ways: the shell may correct it, and the caller gets the corrected
  // one back.
  if (rc) data.rc = *rc;
  data.lParam = lParam;
  const UINT_PTR result = m_shell(message, &data);
  if (rc) *rc = data.rc;
  return result;
}

int CEdgeBarDlg::FindAutoHideEdge() {
  for (int edge = kEdgeLeft; edge <= kEdgeBottom; ++edge) {
    // Without the m_hWnd test, a bar that has no window yet would match the null answer for an
    // edge with no auto-hide bar.
    if (m_hWnd && reinterpret_cast<HWND>(AppBarCall(ABM_GETAUTOHIDEBAR, edge, 0)) == m_hWnd)
      return edge;
  }
  return EDGE_NONE;
}

void CEdgeBarDlg::ApplyState(int e) {
  // The old auto-hide registration is dropped first, whichever edge holds it, so a bar that moves
  // or stops hiding does not keep that edge occupied.
  const int registered = FindAutoHideEdge();
  if (registered != EDGE_NONE) AppBarCall(ABM_SETAUTOHIDEBAR, registered, FALSE);
  m_state.edge = e;
  if (e == EDGE_FLOATING) {
    // An empty rectangle gives back the strip of desktop the bar had reserved.
    RECT none = {};
    AppBarCall(ABM_SETPOS, EDGE_FLOATING, 0, &none);
    const RECT& f = ToRect(m_state.floatRect);
    SetWindowPos(nullptr, f.left, f.top, f.right - f.left, f.bottom - f.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (e == EDGE_NONE) {
    AppBarCall(ABM_REMOVE, EDGE_NONE, 0);
  } else if (e >= kEdgeLeft && e <= kEdgeBottom) {
    const int current = CurrentEdge();
    if (m_state.autoHide && AppBarCall(ABM_SETAUTOHIDEBAR, current, TRUE) == 0) {
      // Cleared before the rest runs, so a refused bar goes on as an ordinary reserving one:
      // DockedRect queries the shell and the ABM_SETPOS below claims the strip.
      m_state.autoHide = 0;
      OnAutoHideRefused();
    }
    RECT rc = {};
    DockedRect(current, &rc);
    if (m_state.autoHide) {
      RECT none = {};
      AppBarCall(ABM_SETPOS, kEdgeLeft, 0, &none);
    } else {
      AppBarCall(ABM_SETPOS, e, 0, &rc);
    }
    // Changes rc only for an auto-hidden bar; otherwise the slide goes to the rectangle as the
    // shell returned it.
    AutoHideRect(m_autoHideShown, &rc);
    SlideTo(rc);
  }
  HWND after = HWND_TOPMOST;
  switch (ChooseZOrder(m_state.alwaysOnTop != 0, m_fullScreenApp)) {
    case EdgeZOrder::kNotTopmost: after = HWND_NOTOPMOST; break;
    case EdgeZOrder::kBottom: after = HWND_BOTTOM; break;
    case EdgeZOrder::kTopmost: after = HWND_TOPMOST; break;
  }
  SetWindowPos(after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  AppBarCall(ABM_ACTIVATE, CurrentEdge(), 0);
  OnEdgeChanged(false, e);
}

void CEdgeBarDlg::LoadState(const EdgeBarState& record) {
  CopyEdgeBarState(&m_state, record);
  // Before the window exists the record is just stored.
  if (IsWindow()) ApplyState(CurrentEdge());
}

void CEdgeBarDlg::ShowAutoHide(bool shown) {
  if (shown == m_autoHideShown) return;
  // Set before the slide, so that a further request for the same state during it returns at once.
  // Showing also starts the timer with which OnTimer later notices that the mouse has gone.
  m_autoHideShown = shown;
  RECT rc = GetWindowRect();
  if (AutoHideRect(shown, &rc)) SlideTo(rc);
  if (shown) SetTimer(kWatchTimer, kWatchPeriodMs);
}

void CEdgeBarDlg::SlideTo(const RECT& target) {
  const RECT cur = GetWindowRect();
  const int w = target.right - target.left, h = target.bottom - target.top;
  // There is no wait between steps; the speed is that of the SetWindowPos calls. Top and size
  // already have their final values at the first step.
  for (int x : PlanSlide(ToEdge(cur), ToEdge(target), &m_animateNextSlide))
    SetWindowPos(nullptr, x, target.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  UpdateWindow();
}

void CEdgeBarDlg::FollowTaskbar(unsigned changed, unsigned state) {
  // ApplyState runs only if a followed setting calls for it; the bar is then put back to its
  // hidden place if it was out.
  if (!FollowTaskbarState(&m_state, m_flags, changed, state)) return;
  ApplyState(CurrentEdge());
  ShowAutoHide(false);
}

void CEdgeBarDlg::OnEdgeChanged(bool, int) {}

void CEdgeBarDlg::OnAutoHideRefused() {
  // The box holds up ApplyState, which called this, so the bar takes its reserved place after the
  // user closes it.
  const std::string caption = GetWindowText();
  ::MessageBoxA(nullptr, kRefusedText, caption.c_str(), MB_ICONERROR);
}

void CEdgeBarDlg::OnFullScreenApp(bool open) {
  m_fullScreenApp = open;
  ApplyState(CurrentEdge());
}

void CEdgeBarDlg::OnShellPosChanged() {
  if (CurrentEdge() != EDGE_FLOATING && !m_state.autoHide) ApplyState(CurrentEdge());
}

void CEdgeBarDlg::OnTaskbarStateChanged(unsigned changed, unsigned state) {
  FollowTaskbar(changed, state);
}

void CEdgeBarDlg::OnArrangeWindows(bool) {}

BOOL CEdgeBarDlg::OnInitDialog() {
  SetTimer(kWatchTimer, kWatchPeriodMs);
  // Registration comes before FollowTaskbar, which may call ApplyState and so ask the shell for a
  // position. Passing both bits as changed copies each setting the flags follow, not just later
  // differences.
  AppBarCall(ABM_NEW, EDGE_NONE, 0);
  FollowTaskbar(kTaskbarAutoHide | kTaskbarAlwaysOnTop, m_taskbarState);
  return CDialog::OnInitDialog();
}

LRESULT CEdgeBarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The id is known only at run time, so it cannot be a case label. The test for 0 keeps a failed
  // registration from catching WM_NULL.
  if (message == AppBarNotifyMessage() && message != 0) return OnAppBarNotify(wParam, lParam);
  switch (message) {
    case WM_NCMOUSEMOVE:
      ShowAutoHide(true);
      return Default();
    case WM_ENTERSIZEMOVE:
      // A sizing drag sends no WM_MOVING, so the proposal stays equal to the docked edge and
      // EndDragState stores the new thickness.
      m_proposedEdge = CurrentEdge();
      return 0;
    case WM_MOVING:
      OnMoving(reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_EXITSIZEMOVE:
      OnExitSizeMove();
      return 0;
    case WM_SIZING:
      OnSizing(static_cast<UINT>(wParam), reinterpret_cast<RECT*>(lParam));
      return 0;
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CEdgeBarDlg::OnDestroy() {
  Default();
  KillTimer(kWatchTimer);
  ApplyState(EDGE_NONE);
}

void CEdgeBarDlg::OnTimer(UINT_PTR id) {
  // The bar hides once it is inactive and the mouse is more than two double-click widths or
  // heights away: with metrics of 4, an 8-pixel margin keeps it from closing on a small slip.
  if (::GetActiveWindow() != m_hWnd) {
    const POINT pt = MessagePoint();
    const EdgeMetrics m = Metrics();
    RECT rc = GetWindowRect();
    ::InflateRect(&rc, 2 * m.cxDoubleClick, 2 * m.cyDoubleClick);
    if (!::PtInRect(&rc, pt)) {
      ShowAutoHide(false);
      KillTimer(id);
    }
  }
  Default();
}

void CEdgeBarDlg::OnActivate(UINT state, HWND, BOOL) {
  Default();
  if (state == WA_INACTIVE) ShowAutoHide(false);
  AppBarCall(ABM_ACTIVATE, CurrentEdge(), 0);
}

void CEdgeBarDlg::OnWindowPosChanged(WINDOWPOS*) {
  Default();
  AppBarCall(ABM_WINDOWPOSCHANGED, CurrentEdge(), 0);
}

LRESULT CEdgeBarDlg::OnNcHitTest(POINT pt) {
  const int defaultHit = static_cast<int>(Default());
  // GetAsyncKeyState reports physical buttons, so swapped buttons have to be allowed for here.
  const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  const bool down = (::GetAsyncKeyState(button) & 0x8000) != 0;
  RECT client = GetClientRect();
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return EdgeHitTest(defaultHit, down, CurrentEdge(), m_sizeStep.cx, m_sizeStep.cy, ToEdge(client),
                     EdgePoint{pt.x, pt.y});
}

LRESULT CEdgeBarDlg::OnAppBarNotify(WPARAM notification, LPARAM lParam) {
  switch (notification) {
    case ABN_STATECHANGE: {
      const unsigned state = static_cast<unsigned>(AppBarCall(ABM_GETSTATE, CurrentEdge(), 0));
      // XOR leaves the bits that differ: going from 1 to 3 gives 2, always-on-top. The old state
      // is replaced after the handler has run.
      const unsigned changed = (state ^ m_taskbarState) & (kTaskbarAutoHide | kTaskbarAlwaysOnTop);
      OnTaskbarStateChanged(changed, state);
      m_taskbarState = state;
      break;
    }
    case ABN_POSCHANGED:
      OnShellPosChanged();
      break;
    case ABN_FULLSCREENAPP:
      OnFullScreenApp(lParam != 0);
      break;
    case ABN_WINDOWARRANGE:
      OnArrangeWindows(lParam != 0);
      break;
    default:
      break;
  }
  return 0;
}

void CEdgeBarDlg::OnMoving(RECT* rc) {
  const POINT cursor = MessagePoint();
  const int n = ProposeEdge(cursor);
  // The floating rectangle is set once, on leaving an edge; after that the system's own proposal
  // moves the window, since DockedRect leaves a floating rectangle alone.
  if (m_proposedEdge != EDGE_FLOATING && n == EDGE_FLOATING)
    *rc = ToRect(FloatRectAtCursor(m_state.floatRect, EdgePoint{cursor.x, cursor.y}));
  m_proposedEdge = n;
  DockedRect(n, rc);
  OnEdgeChanged(true, n);
}

void CEdgeBarDlg::OnExitSizeMove() {
  const int p = m_proposedEdge;
  // Cleared first so that CurrentEdge answers with the edge ApplyState stores. EndDragState needs
  // the previous m_state.edge and therefore runs before ApplyState.
  m_proposedEdge = EDGE_NONE;
  EndDragState(&m_state, p, ToEdge(GetWindowRect()));
  ApplyState(p);
}

void CEdgeBarDlg::OnSizing(UINT side, RECT* rc) {
  // Adjusting an empty rectangle yields the frame alone: left -4 and right 4 mean a border width
  // of 8, which SnapSize leaves out of the stepping.
  RECT border = {};
  ::AdjustWindowRectEx(&border, GetStyle(), FALSE, GetExStyle());
  *rc = ToRect(SnapSize(static_cast<int>(side), ToEdge(*rc), m_sizeStep.cx, m_sizeStep.cy,
                        border.right - border.left, border.bottom - border.top));
}

}  // namespace velkor
