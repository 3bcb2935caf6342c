/*
 * Drives the hover button with messages sent straight to its window, so no real mouse is needed,
 * and checks its state, mouse capture, notifications and painting. Painting is checked by calling
 * DrawItem on a memory picture and comparing single pixels with the bitmap resources or with the
 * frame colours. In the states tested, 0 is normal, 1 the alternate picture without a frame, 2
 * pressed and 3 raised. The bitmaps must be linked into the test program itself.
 */
#include "controls/hover_bitmap_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/win_support/pump.h"

namespace velkor {
namespace {

// Fills the picture before painting; a pixel that still has this colour was not drawn on.
constexpr COLORREF kPaper = RGB(1, 2, 3);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A host window with one owner-drawn button of 21 by 21 pixels at (10, 10).
class HoverButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
    // For a child window the menu argument is the control's id; 1011 comes back in the parent's
    // notifications.
    HWND hwnd = CreateWindowExA(0, "Button", "网络登录", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10,
                                21, 21, host.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    button = std::make_unique<CHoverBitmapButton>();
    ASSERT_TRUE(button->SubclassWindow(hwnd));
  }
  // A hovered button may still hold the capture, which is released while its handle can be read.
  // The button object then goes before the host, whose destruction also destroys the child window.
  void TearDown() override {
    if (GetCapture() == button->m_hWnd) ReleaseCapture();
    button.reset();
    host.DestroyWindow();
  }
  void Move(int x, int y) { button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

  // Paints the button in `state` into a 21x21 memory picture that starts as kPaper, and
  // returns the pixel at (x, y) of it.
  COLORREF Painted(int state, int x, int y) {
    // The state stays set after the call, so a later check sees the last one painted.
    button->SetState(state);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context: a bitmap compatible with a new memory context would be
    // monochrome and lose the colours.
    HBITMAP target = CreateCompatibleBitmap(screen, 21, 21);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all = {0, 0, 21, 21};
    HBRUSH paper = CreateSolidBrush(kPaper);
    FillRect(dc, &all, paper);
    DeleteObject(paper);
    // Filled in by hand as WM_DRAWITEM would bring it, so that DrawItem can paint into the memory
    // picture.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = 1011;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = button->m_hWnd;
    dis.hDC = dc;
    dis.rcItem = all;
    button->DrawItem(&dis);
    const COLORREF pixel = GetPixel(dc, x, y);
    // GDI can't delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return pixel;
  }
  // The colour of bitmap `id` at (x, y).
  static COLORREF PictureAt(UINT id, int x, int y) {
    HBITMAP b = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
    return c;
  }

  CWnd host;
  std::unique_ptr<CHoverBitmapButton> button;
};

TEST_F(HoverButtonTest, MouseEnteringRaisesAndCapturesLeavingReturnsAndReleases) {
  ASSERT_TRUE(button->SetBitmaps(142, 142));
  EXPECT_EQ(button->GetState(), 0);
  Move(5, 5);
  EXPECT_EQ(button->GetState(), 3);
  EXPECT_EQ(GetCapture(), button->m_hWnd);
  EXPECT_TRUE(button->IsTracking());
  Move(8, 9);  // still inside
  EXPECT_EQ(button->GetState(), 3);
  // The client area covers 0 to 20 in both directions, so x = 30 lies outside although y is
  // within.
  Move(30, 5);  // outside the client rectangle
  EXPECT_EQ(button->GetState(), 0);
  EXPECT_NE(GetCapture(), button->m_hWnd);
  EXPECT_FALSE(button->IsTracking());
}

TEST_F(HoverButtonTest, PressSinksAndTheNextMoveAfterReleaseRaisesAgain) {
  ASSERT_TRUE(button->SetBitmaps(142, 142));
  Move(5, 5);
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(button->GetState(), 2);
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // Releasing the button does not change the look by itself; the next move inside raises it.
  EXPECT_EQ(button->GetState(), 2);
  Move(6, 6);
  EXPECT_EQ(button->GetState(), 3);
  EXPECT_EQ(GetCapture(), button->m_hWnd);
}

TEST_F(HoverButtonTest, WithHoverDisabledOnlySetStateChangesIt) {
  ASSERT_TRUE(button->SetBitmaps(151, 150));
  button->SetHoverDisabled(TRUE);
  Move(5, 5);
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Move(40, 40);
  EXPECT_EQ(button->GetState(), 0);
  // With hover disabled, ShowAlternate is ignored just like the mouse; only SetState gets through.
  button->ShowAlternate();
  EXPECT_EQ(button->GetState(), 0);
  button->SetState(1);
  EXPECT_EQ(button->GetState(), 1);
  Move(5, 5);
  EXPECT_EQ(button->GetState(), 1);
  // State 1 shows the alternate picture (the green ball) without a frame.
  EXPECT_EQ(Painted(1, 6, 6), PictureAt(150, 6, 6));
  EXPECT_EQ(Painted(1, 0, 0), PictureAt(150, 0, 0));
  EXPECT_EQ(Painted(0, 6, 6), PictureAt(151, 6, 6));
  // Guards the checks above: if both pictures had the same colour here, they could not tell which
  // one was painted.
  EXPECT_NE(PictureAt(150, 6, 6), PictureAt(151, 6, 6));
}

TEST_F(HoverButtonTest, FramesFollowTheState) {
  ASSERT_TRUE(button->SetBitmaps(142, 142));
  struct {
    int state;
    // Light from the top left looks raised, and the swapped colours look sunken.
    COLORREF topLeft, bottomRight;
  } frames[] = {{3, kWhite, kGrey}, {2, kGrey, kWhite}};
  for (const auto& f : frames) {
    // Samples a corner and the middle of the sides for each colour. The corners (20, 0) and (0,
    // 20), where the two colours meet, are left out.
    EXPECT_EQ(Painted(f.state, 0, 0), f.topLeft) << f.state;
    EXPECT_EQ(Painted(f.state, 10, 0), f.topLeft) << f.state;
    EXPECT_EQ(Painted(f.state, 0, 10), f.topLeft) << f.state;
    EXPECT_EQ(Painted(f.state, 20, 20), f.bottomRight) << f.state;
    EXPECT_EQ(Painted(f.state, 20, 10), f.bottomRight) << f.state;
    EXPECT_EQ(Painted(f.state, 10, 20), f.bottomRight) << f.state;
    // Both pictures are bitmap 142 here, so the inside must match it whichever of the two the
    // state uses.
    EXPECT_EQ(Painted(f.state, 10, 10), PictureAt(142, 10, 10)) << f.state;
  }
  for (int state : {0, 1}) {
    EXPECT_EQ(Painted(state, 0, 0), PictureAt(142, 0, 0)) << state;
    EXPECT_EQ(Painted(state, 20, 20), PictureAt(142, 20, 20)) << state;
  }
}

TEST_F(HoverButtonTest, AlternateIdZeroPaintsNothingBeyondStateZero) {
  // An id of 0 is accepted as no alternate picture, unlike an id that can't be found.
  ASSERT_TRUE(button->SetBitmaps(142, 0));
  EXPECT_EQ(Painted(0, 10, 10), PictureAt(142, 10, 10));
  for (int state : {1, 2, 3}) {
    // States 1 to 3 depend on the alternate picture; without it even the frame is missing, so the
    // corners keep the paper colour as well.
    for (POINT p : {POINT{0, 0}, POINT{10, 10}, POINT{20, 20}})
      EXPECT_EQ(Painted(state, p.x, p.y), kPaper) << state;
  }
}

TEST_F(HoverButtonTest, MissingPicturesAreReported) {
  // A missing normal picture leaves the alternate unset too, although 142 exists.
  EXPECT_FALSE(button->SetBitmaps(9999, 142));
  EXPECT_EQ(Painted(0, 10, 10), kPaper) << "both pictures are empty";
  EXPECT_EQ(Painted(3, 10, 10), kPaper);
  EXPECT_FALSE(button->SetBitmaps(142, 9999));
  EXPECT_EQ(Painted(0, 10, 10), PictureAt(142, 10, 10)) << "the normal picture is kept";
  EXPECT_TRUE(button->SetBitmaps(0x10000 | 142, 142)) << "only the low 16 bits name the bitmap";
}

TEST_F(HoverButtonTest, HandCursorOverTheButtonAndTooltipWithItsCaption) {
  ASSERT_NE(button->HandCursor(), nullptr);
  // The low word says where the mouse is and the high word which message caused the request. TRUE
  // stops further handling, which could set another cursor.
  EXPECT_EQ(button->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(button->m_hWnd),
                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  EXPECT_EQ(GetCursor(), button->HandCursor());
  EXPECT_EQ(button->Caption(), "网络登录");
  EXPECT_EQ(button->ToolTip().GetToolCount(), 1);
  EXPECT_EQ(button->ToolTip().GetText(button.get(), 1), "网络登录");
  EXPECT_TRUE(button->ToolTip().GetStyle() & TTS_ALWAYSTIP);
}

TEST_F(HoverButtonTest, ClicksReachTheParentAsButtonNotifications) {
  struct CRecorder : CWnd {
    std::vector<std::pair<UINT, UINT>> got;
    BOOL OnCommand(WPARAM w, LPARAM) override {
      // The low word is the control's id, the high word the notification code.
      got.push_back({LOWORD(w), HIWORD(w)});
      return TRUE;
    }
  } parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  // Notifications go to the parent, so the button moves to the recorder for this test.
  SetParent(button->m_hWnd, parent.m_hWnd);
  ASSERT_TRUE(button->SetBitmaps(142, 142));
  button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  button->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  test::PumpFor(10);
  // At least two, since the release after the double click may bring a further notification; only
  // the first two are compared.
  ASSERT_GE(parent.got.size(), 2u);
  EXPECT_EQ(parent.got[0], std::make_pair(1011u, static_cast<UINT>(BN_CLICKED)));
  EXPECT_EQ(parent.got[1], std::make_pair(1011u, static_cast<UINT>(BN_DOUBLECLICKED)));
  // Has to come before the recorder is destroyed: destroying a window destroys its children, and
  // TearDown still needs the button.
  SetParent(button->m_hWnd, host.m_hWnd);
  parent.DestroyWindow();
}

}  // namespace
}  // namespace velkor
