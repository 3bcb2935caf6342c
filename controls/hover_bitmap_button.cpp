/*
 * Draws a two-picture push button whose look depends on one number, m_state. The mouse handlers
 * and callers change it through SetState, which forces a repaint, and DrawItem turns it into a
 * picture and a frame. Mouse capture is what lets the button see the pointer leave. The hand
 * cursor is made in the constructor, while the caption and tooltip wait until a window is
 * attached.
 */
#include "controls/hover_bitmap_button.h"

#include "framework/gdi.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/win_file.h"

namespace velkor {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr UINT kProgramHandCursor = IDC_HAND_CURSOR;

// One-pixel frame just inside rect: topLeft on the top and left edges, bottomRight on the
// bottom and right edges.
void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
  const int x = rect.left, y = rect.top;
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  auto fill = [dc](int left, int top, int width, int height, COLORREF colour) {
    const RECT r = {left, top, left + width, top + height};
    CBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
  };
  // The first two strips stop one pixel short, leaving the shared corners to bottomRight. In a
  // rectangle 10 wide at x = 0, the top strip covers 0 to 8 and the right edge takes column 9.
  fill(x, y, w - 1, 1, topLeft);
  fill(x, y, 1, h - 1, topLeft);
  fill(x + w - 1, y, 1, h, bottomRight);
  fill(x, y + h - 1, w, 1, bottomRight);
}

}  // namespace

HCURSOR CopyHandCursor() {
  const std::string folder = WindowsFolder();
  if (!folder.empty()) {
    const std::string path = folder + "\\winhlp32.exe";
    HMODULE help = LoadLibraryA(path.c_str());
    HCURSOR copy = nullptr;
    if (help != nullptr) {
      HCURSOR hand = LoadCursorA(help, MAKEINTRESOURCEA(106));
      // Copied before FreeLibrary, because the loaded cursor belongs to the module and must not be
      // used once that is unloaded.
      if (hand != nullptr) copy = CopyIcon(hand);
      FreeLibrary(help);
    }
    if (copy != nullptr) return copy;
  }
  if (HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649) /* IDC_HAND */))
    return CopyIcon(hand);
  if (HCURSOR own = LoadCursorA(AppInstance(), MAKEINTRESOURCEA(kProgramHandCursor)))
    return CopyIcon(own);
  return nullptr;
}

CHoverBitmapButton::CHoverBitmapButton() : m_handCursor(CopyHandCursor()) {}

CHoverBitmapButton::~CHoverBitmapButton() {
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.DestroyWindow();
  if (m_handCursor != nullptr) DestroyCursor(m_handCursor);
}

BOOL CHoverBitmapButton::SetBitmaps(UINT normalId, UINT alternateId) {
  // The alternate picture is the base's "selected" one; the base paints neither here.
  return LoadBitmaps(normalId, alternateId);
}

// Without a window only the value is stored, and the first paint picks it up. UpdateWindow paints
// before returning instead of leaving the paint message to the queue.
void CHoverBitmapButton::SetState(int state) {
  m_state = state;
  if (m_hWnd == nullptr) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CHoverBitmapButton::ShowAlternate() {
  if (!m_hoverDisabled) SetState(kAlternate);
}

void CHoverBitmapButton::PreSubclassWindow() {
  CBitmapButton::PreSubclassWindow();
  m_caption = GetWindowText();
  // The handle test keeps a second attachment from creating another tooltip. The tool's rectangle
  // is the client area as it is at this moment.
  if (m_toolTip.m_hWnd == nullptr && m_toolTip.Create(this, WS_CHILD | WS_VISIBLE | TTS_ALWAYSTIP)) {
    const RECT client = GetClientRect();
    m_toolTip.AddTool(this, m_caption.c_str(), &client, 1);
  }
}

BOOL CHoverBitmapButton::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.RelayEvent(msg);
  return CBitmapButton::PreTranslateMessage(msg);
}

void CHoverBitmapButton::OnMouseMove(UINT, POINT pt) {
  Default();
  if (m_toolTip.m_hWnd != nullptr) m_toolTip.Activate(TRUE);
  if (m_hoverDisabled) return;
  // While the capture is held, moves outside the button arrive here too, with pt outside the
  // client area; that is how leaving is noticed. After a click the system button has given up the
  // capture and the state is still kPressed, so the next move falls through and raises the button
  // again.
  if ((m_tracking && ::GetCapture() == m_hWnd) || m_state == kHover) {
    const RECT client = GetClientRect();
    if (!PtInRect(&client, pt)) {
      m_tracking = FALSE;
      SetState(kNormal);
      ReleaseCapture();
    }
    return;
  }
  m_tracking = TRUE;
  SetCapture();
  SetState(kHover);
}

void CHoverBitmapButton::OnLButtonDown(UINT, POINT) {
  // Set before Default, so the sunken frame is on screen before the system button handles the
  // press.
  if (!m_hoverDisabled) SetState(kPressed);
  Default();
}

void CHoverBitmapButton::OnLButtonUp(UINT, POINT) { Default(); }

BOOL CHoverBitmapButton::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  if (m_handCursor == nullptr) return CBitmapButton::OnSetCursor(hwnd, hitTest, message);
  ::SetCursor(m_handCursor);
  return TRUE;
}

// Only m_state decides the look; the item state flags in dis are not read. With no alternate
// picture, states 1 to 3 draw nothing, the frame included. The frame comes after the picture,
// which would otherwise cover it.
void CHoverBitmapButton::DrawItem(DRAWITEMSTRUCT* dis) {
  CMemDC memory(dis->hDC);
  CSaveDC saved(dis->hDC);
  SetBkMode(dis->hDC, TRANSPARENT);
  HBITMAP picture = m_state == kNormal ? m_bitmap : m_bitmapSel;
  if (picture == nullptr || memory.Get() == nullptr) return;
  const RECT& item = dis->rcItem;
  BOOL copied;
  {
    CSelectObject select(memory, picture);
    copied = BitBlt(dis->hDC, item.left, item.top, item.right - item.left, item.bottom - item.top,
                    memory, 0, 0, SRCCOPY);
  }
  if (!copied) return;
  if (m_state == kHover) Draw3dRect(dis->hDC, item, kWhite, kGrey);
  else if (m_state == kPressed) Draw3dRect(dis->hDC, item, kGrey, kWhite);
}

}  // namespace velkor
