/*
 * Shows a stack of folder headers with the current folder's child window in the content area, and
 * switches folders on a click. OnLButtonDown enters PressLoop, which holds the mouse until release
 * and then calls SelectFolder; that hides the old child, may play AnimateSwitch, places the new
 * child and notifies the owner. Positions come from a Layout built at each request, so they follow
 * m_current and the client size. m_hover names the header drawn as hot, and HoverHeader, the hover
 * timer and OnPaint keep the screen in step with it.
 */
#include "navigator/gfx_out_bar_ctrl.h"

#include "framework/image_list.h"
#include "res/resource_ids.h"

namespace velkor {

namespace {

EdgeRect ToEdge(const RECT& r) { return EdgeRect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const EdgeRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

POINT MessagePointIn(HWND hwnd) {
  const DWORD pos = ::GetMessagePos();
  POINT pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
  ::ScreenToClient(hwnd, &pt);
  return pt;
}

// LineTo leaves out its end point, so a path to r.right paints up to r.right - 1. At least one
// point is required. The pen is declared before the selection object and so outlives it.
void Line(HDC dc, COLORREF colour, std::initializer_list<POINT> points) {
  CPen pen(::CreatePen(PS_SOLID, 1, colour));
  CSelectObject keep(dc, pen);
  auto it = points.begin();
  ::MoveToEx(dc, it->x, it->y, nullptr);
  for (++it; it != points.end(); ++it) ::LineTo(dc, it->x, it->y);
}

// Fills one-pixel strips with the background colour, which needs no brush. The top and left strips
// stop one pixel short, so the top-right and bottom-left corners take the bottomRight colour.
void Frame3d(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  auto fill = [dc](int x, int y, int cx, int cy, COLORREF c) {
    ::SetBkColor(dc, c);
    RECT f = {x, y, x + cx, y + cy};
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &f, nullptr, 0, nullptr);
  };
  const COLORREF bk = ::GetBkColor(dc);
  fill(r.left, r.top, w - 1, 1, topLeft);
  fill(r.left, r.top, 1, h - 1, topLeft);
  fill(r.right - 1, r.top, 1, h, bottomRight);
  fill(r.left, r.bottom - 1, w, 1, bottomRight);
  ::SetBkColor(dc, bk);
}

}  // namespace

CGfxOutBarCtrl::CGfxOutBarCtrl() {
  m_handCursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_HAND_CURSOR));
  m_crBack = ::GetSysColor(COLOR_BACKGROUND);
  m_crLine = ::GetSysColor(COLOR_BACKGROUND);
  m_crFace = ::GetSysColor(COLOR_BTNFACE);
  m_crHilight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_crDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
}

CGfxOutBarCtrl::~CGfxOutBarCtrl() {
  // DestroyWindow leads to PostNcDestroy, which would otherwise call the callback.
  m_gone = nullptr;  // the owner is going too
  if (m_hWnd) DestroyWindow();
}

BOOL CGfxOutBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, unsigned flags) {
  // Stored first because messages already arrive while CreateEx runs.
  m_flags = flags;
  return CreateEx(WS_EX_STATICEDGE, nullptr, nullptr, style | WS_CHILD, rect, parent, id);
}

// The child is neither sized nor shown here; OnSize and SelectFolder do that.
int CGfxOutBarCtrl::AppendFolder(const char* caption, CWnd* child) {
  m_folders.push_back(std::make_unique<COutBarFolder>(caption, child));
  return FolderCount() - 1;
}

CWnd* CGfxOutBarCtrl::FolderChild(int index) const {
  if (m_folders.empty()) return nullptr;
  // A negative index asks for the current folder, and the result is still null if there is no
  // valid current one.
  if (index < 0) index = m_current;
  return ValidFolder(index) ? m_folders[index]->child : nullptr;
}

std::string CGfxOutBarCtrl::FolderCaption(int index) const {
  return ValidFolder(index) ? m_folders[index]->caption : std::string();
}

CImageList* CGfxOutBarCtrl::SetHeaderImages(CImageList* images) {
  CImageList* old = m_headerImages;
  m_headerImages = images;
  return old;
}

BOOL CGfxOutBarCtrl::SetHeaderBitmap(UINT bitmapId) {
  // The remainder keeps the id within the 16 bits a numeric resource name can hold. If loading
  // fails, PaintHeader draws the plain face.
  m_headerBitmap.Reset(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId % 0x10000)));
  return m_headerBitmap ? TRUE : FALSE;
}

OutBarLayout CGfxOutBarCtrl::Layout() const {
  OutBarLayout l;
  l.count = FolderCount();
  l.current = m_current;
  l.headerHeight = m_headerHeight;
  // Before the window exists the client area counts as empty.
  l.client = ToEdge(m_hWnd ? GetClientRect() : RECT{});
  return l;
}

bool CGfxOutBarCtrl::HeaderRect(int index, RECT* rc) const {
  EdgeRect r;
  if (!Layout().HeaderRect(index, &r)) return false;
  *rc = ToRect(r);
  return true;
}

void CGfxOutBarCtrl::ContentRect(RECT* rc) const { *rc = ToRect(Layout().ContentRect()); }

int CGfxOutBarCtrl::HeaderAt(POINT pt) const { return Layout().HeaderAt(EdgePoint{pt.x, pt.y}); }

void CGfxOutBarCtrl::SelectFolder(int i) {
  if (!ValidFolder(i)) return;
  // The old child goes first, so that it does not cover the frames AnimateSwitch draws on the bar.
  if (CWnd* child = FolderChild(m_current)) child->ShowWindow(SW_HIDE);
  // A delay of 0 still animates, without waiting; a negative one turns the animation off.
  if (i != m_current && (m_flags & OBF_ANIMATE) && m_animDelay >= 0 && ValidFolder(m_current))
    AnimateSwitch(m_current, i);
  // Must come before ContentRect, whose layout depends on the current folder. Choosing the folder
  // that is already current still places its child anew and notifies again.
  m_current = i;
  if (CWnd* child = FolderChild(i)) {
    RECT rc;
    ContentRect(&rc);
    child->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    child->ShowWindow(SW_SHOW);
  }
  HWND owner = m_owner && m_owner->m_hWnd ? m_owner->m_hWnd : ::GetParent(m_hWnd);
  // SendMessage returns after the owner has handled the change, and its handler may destroy the
  // bar, hence the test of m_hWnd below.
  if (owner) ::SendMessageA(owner, UM_BARNOTIFY, OBN_FOLDERCHANGED, i);
  if (m_hWnd) Invalidate(TRUE);
}

void CGfxOutBarCtrl::PaintHeader(HDC dc, int index, const RECT& rect, bool pressed) {
  // The pressed look has two frames, the raised one a single frame. For a header at (0, 0) the
  // image therefore moves from (11, 4) to (12, 5), while the caption stays centred.
  RECT r = rect;
  if (!pressed) {
    Line(dc, m_crLine, {{r.left, r.top}, {r.right, r.top}});
    r.top += 1;
    Frame3d(dc, r, m_crHilight, m_crLine);
    ::InflateRect(&r, -1, -1);
  } else {
    Line(dc, m_crLine, {{r.left + 1, r.top}, {r.right, r.top}});
    r.top += 1;
    Frame3d(dc, r, m_crDkShadow, m_crHilight);
    ::InflateRect(&r, -1, -1);
    Frame3d(dc, r, m_crLine, m_crFace);
    ::InflateRect(&r, -1, -1);
  }
  CBrush face(::CreateSolidBrush(m_crFace));
  ::FillRect(dc, &r, face);
  if (m_headerBitmap) {
    ::DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_headerBitmap.Get()), 0, r.left,
                 r.top, r.right - r.left, r.bottom - r.top, DST_BITMAP);
  }
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  if (ValidFolder(index)) {
    std::string caption = m_folders[index]->caption;
    ::DrawTextA(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The folder index doubles as the image index.
  if (m_headerImages && m_headerImages->GetSafeHandle())
    m_headerImages->Draw(dc, index, POINT{r.left + 10, r.top + 2}, ILD_NORMAL);
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
}

// Draws two nested corners along the bottom and right sides. With m_crLine and m_crFace they put
// back the colours of a raised header, which is how HoverHeader removes the hot look.
void CGfxOutBarCtrl::DrawHoverPaths(HDC dc, int i, COLORREF outer, COLORREF inner) {
  RECT r;
  if (!HeaderRect(i, &r)) return;
  Line(dc, outer, {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}});
  Line(dc, inner, {{r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top + 1}});
}

void CGfxOutBarCtrl::HoverHeader(int i) {
  HWND focus = ::GetFocus();
  // While a window inside the bar has the focus, the hot look stays as it is.
  if (focus && focus != m_hWnd && ::IsChild(m_hWnd, focus)) return;
  if (i == m_hover) return;
  CClientDC dc(m_hWnd);
  // The old header is restored before m_hover changes; -1 means that no header is hot.
  if (ValidFolder(m_hover)) DrawHoverPaths(dc, m_hover, m_crLine, m_crFace);
  m_hover = i;
  if (ValidFolder(i)) DrawHoverPaths(dc, i, m_crDkShadow, m_crLine);
}

LRESULT CGfxOutBarCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_BARNOTIFY) return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}

int CGfxOutBarCtrl::OnCreate(CREATESTRUCTA*) { return Default() == -1 ? -1 : 0; }

// Claims the background is done, so nothing is erased before OnPaint copies its finished picture,
// which avoids flicker.
BOOL CGfxOutBarCtrl::OnEraseBkgnd(HDC) { return TRUE; }

void CGfxOutBarCtrl::OnPaint() {
  CPaintDC paint(m_hWnd);
  const RECT client = GetClientRect();
  CMemDC mem(paint);
  CBitmap bitmap(::CreateCompatibleBitmap(paint, client.right, client.bottom));
  {
    CSelectObject keep(mem, bitmap);
    CWnd* child = FolderChild(m_current);
    RECT content;
    ContentRect(&content);
    if (!child) {
      CBrush back(::CreateSolidBrush(m_crBack));
      ::FillRect(mem, &content, back);
    }
    for (int i = 0; i < FolderCount(); ++i) {
      RECT rc;
      HeaderRect(i, &rc);
      PaintHeader(mem, i, rc, false);
    }
    // The visible child is cut out of the clip region so that the copy does not paint over it.
    CSaveDC save(paint);
    if (child && child->IsWindow() && child->IsWindowVisible()) {
      RECT cr = child->GetWindowRect();
      ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&cr), 2);
      ::ExcludeClipRect(paint, cr.left, cr.top, cr.right, cr.bottom);
    }
    ::BitBlt(paint, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
  }
  if (ValidFolder(m_hover)) {
    const int old = m_hover;
    // HoverHeader returns at once for the header it believes is hot, so m_hover is reset to make
    // it draw the hot look again over the fresh picture.
    m_hover = -1;
    HoverHeader(old);
  }
}

void CGfxOutBarCtrl::OnSize(UINT, int, int) {
  Default();
  RECT rc;
  ContentRect(&rc);
  // Hidden children are sized too, so a later switch finds them with the right size.
  for (auto& folder : m_folders) {
    if (folder->child && folder->child->IsWindow())
      folder->child->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                  SWP_NOZORDER);
  }
}

void CGfxOutBarCtrl::OnMouseMove(UINT, POINT pt) {
  const int i = HeaderAt(pt);
  if (i == -1 && m_hover >= 0) HoverHeader(-1);
  if (i >= 0) {
    HoverHeader(i);
    // No mouse move arrives once the cursor has left the window, so the timer checks for that and
    // OnTimer removes the hot look.
    SetTimer(kHoverTimer, kHoverPeriodMs);
  }
  Default();
}

void CGfxOutBarCtrl::OnTimer(UINT_PTR id) {
  if (id == kHoverTimer) {
    const POINT pt = MessagePointIn(m_hWnd);
    const RECT client = GetClientRect();
    if (!::PtInRect(&client, pt)) {
      HoverHeader(-1);
      KillTimer(kHoverTimer);
    }
  }
  Default();
}

BOOL CGfxOutBarCtrl::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  // The cursor as it is now: WM_SETCURSOR can come before the position of the mouse
  // message that caused it is the message position (Wine), which would leave the hand
  // one move behind the headers.
  POINT pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (HeaderAt(pt) >= 0 && m_handCursor) {
    ::SetCursor(m_handCursor);
    return TRUE;
  }
  (void)hwnd, (void)hitTest, (void)message;
  return static_cast<BOOL>(Default());
}

void CGfxOutBarCtrl::OnLButtonDown(UINT, POINT pt) {
  if (::GetFocus() != m_hWnd) SetFocus();
  const int i = HeaderAt(pt);
  if (i >= 0) {
    RECT rc;
    HeaderRect(i, &rc);
    // If a window already holds the capture, such as this one during PressLoop, no second loop is
    // started.
    if (::GetCapture() != nullptr)
      InvalidateRect(&rc, FALSE);
    else
      PressLoop(i, rc);
  }
  // The press loop dispatches messages and may switch folders, so the window can be gone by now.
  if (m_hWnd) Default();
}

void CGfxOutBarCtrl::PressLoop(int i, const RECT& rc) {
  HWND self = m_hWnd;
  SetCapture();
  {
    CClientDC dc(self);
    PaintHeader(dc, i, rc, true);
  }
  bool pressed = true;
  m_pressing = true;
  MSG msg;
  // The loop ends when the capture is lost or the window is destroyed, as well as on button
  // release, WM_QUIT or a GetMessage error.
  while (::GetCapture() == self && self == m_hWnd) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The program is ending: the loop outside must see it too.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got == -1) break;
    // Keys other than Escape are dropped while the button is held.
    if (msg.message == WM_KEYDOWN) {
      if (msg.wParam == VK_ESCAPE) ::DispatchMessageA(&msg);
      continue;
    }
    if (msg.message == WM_MOUSEMOVE) {
      if (msg.hwnd != self) continue;
      const POINT p = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      // The header looks pressed only while the cursor is over it, and is repainted just when that
      // changes.
      const bool over = HeaderAt(p) == i;
      if (over != pressed) {
        CClientDC dc(self);
        RECT now;
        if (HeaderRect(i, &now)) PaintHeader(dc, i, now, over);
        pressed = over;
      }
      continue;
    }
    if (msg.message == WM_LBUTTONUP) {
      if (pressed) {
        CClientDC dc(self);
        RECT now;
        if (HeaderRect(i, &now)) PaintHeader(dc, i, now, false);
        pressed = false;
      }
      POINT p = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      if (msg.hwnd != self) ::MapWindowPoints(msg.hwnd, self, &p, 1);
      // The header under the release counts, not the one pressed: pressing header 1 and letting go
      // over header 3 selects 3. A release over the current folder changes nothing.
      const int j = HeaderAt(p);
      if (j >= 0 && j != m_current) {
        ::ReleaseCapture();
        // The capture is given up first, because selecting may animate and runs the owner's
        // handler.
        SelectFolder(j);
      }
      break;
    }
    ::DispatchMessageA(&msg);
  }
  m_pressing = false;
  if (m_hWnd != self) return;  // destroyed meanwhile
  if (::GetCapture() == self) ::ReleaseCapture();
  // Reached with pressed still true when the loop ended without a release; the repaint brings back
  // the raised look.
  if (pressed) InvalidateRect(&rc, FALSE);
}

// Has the child draw into dc by passing it in wParam, which works for windows that accept a DC
// there, as many common controls do. A hidden child is shown for the drawing and then hidden
// again.
void CGfxOutBarCtrl::PrintChild(HDC dc, int index) {
  CWnd* child = FolderChild(index);
  if (!child || !child->IsWindow()) return;
  const bool wasVisible = child->IsWindowVisible() != FALSE;
  child->ShowWindow(SW_SHOW);
  child->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
  child->SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  if (!wasVisible) child->ShowWindow(SW_HIDE);
}

void CGfxOutBarCtrl::AnimateSwitch(int a, int b) {
  if (!ValidFolder(a) || !ValidFolder(b) || a == b || !m_hWnd) return;
  // Taken while m_current is still a, so the area is that of the folder being left.
  const OutBarLayout layout = Layout();
  const EdgeRect area = layout.ContentRect();
  EdgeRect hb;
  layout.HeaderRect(b, &hb);
  const int W = area.Width(), H = area.Height(), hh = hb.Height();
  if (W <= 0 || H + 2 * hh <= 0) return;
  // A child that was never shown may not have the band's size yet (the bar sizes its
  // children when it is sized, which may have been before they were added).
  for (int index : {a, b}) {
    CWnd* child = FolderChild(index);
    if (!child || !child->IsWindow()) continue;
    const RECT cr = child->GetWindowRect();
    if (cr.right - cr.left != W || cr.bottom - cr.top != H)
      child->SetWindowPos(nullptr, 0, 0, W, H, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CClientDC dc(m_hWnd);
  CMemDC mem(dc);
  // Each picture has room for the content and two headers: H 200 and hh 22 give 244 rows. If a
  // bitmap cannot be made, the switch goes on without animation.
  CBitmap pictures[2] = {CBitmap(::CreateCompatibleBitmap(dc, W, H + 2 * hh)),
                         CBitmap(::CreateCompatibleBitmap(dc, W, H + 2 * hh))};
  if (!pictures[0] || !pictures[1]) return;
  CBrush back(::CreateSolidBrush(m_crBack));
  auto fill = [&](int top) {
    RECT r = {0, top, W, H + 2 * hh};
    ::FillRect(mem, &r, back);
  };
  auto printShifted = [&](int index) {
    POINT old;
    ::SetViewportOrgEx(mem, 0, hh, &old);
    PrintChild(mem, index);
    ::SetViewportOrgEx(mem, old.x, old.y, nullptr);
  };
  const RECT headerAtTop = {0, 0, hb.Width(), hh};
  {
    CSelectObject keep(mem, pictures[0]);
    // The folder with the higher index carries its header along: going down, b's header tops
    // picture 2; going up, a's header tops picture 1. The other picture holds content from row 0.
    if (b > a) {
      fill(0);
      PrintChild(mem, a);
    } else {
      fill(hh);
      printShifted(a);
      PaintHeader(mem, a, headerAtTop, false);
    }
  }
  {
    CSelectObject keep(mem, pictures[1]);
    if (b > a) {
      fill(hh);
      printShifted(b);
      PaintHeader(mem, b, headerAtTop, false);
    } else {
      fill(0);
      PrintChild(mem, b);
    }
  }
  for (const SwitchFrame& f : PlanSwitchFrames(layout, a, b)) {
    for (const SwitchBlit& blit : {f.first, f.second}) {
      // Pictures are numbered from 1 in the plan. GdiFlush below sends the batched copies out
      // before the wait, and Sleep blocks this thread, so the delay counts once per frame.
      CSelectObject keep(mem, pictures[blit.picture - 1]);
      ::BitBlt(dc, area.left, blit.dstY, W, blit.height, mem, 0, blit.srcY, SRCCOPY);
    }
    ::GdiFlush();
    ::Sleep(static_cast<DWORD>(m_animDelay));
  }
}

void CGfxOutBarCtrl::PostNcDestroy() {
  if (m_gone) {
    // Moved to a local so that the function object outlives this control while it runs.
    auto gone = std::move(m_gone);
    gone();  // may delete the owner and this object with it
  }
}

}  // namespace velkor
