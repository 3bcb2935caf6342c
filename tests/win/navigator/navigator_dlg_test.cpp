// The navigation window under Wine, driven with the real mouse and keyboard (SendInput)
// from a driver thread while this thread runs the window's messages.
#include "navigator/navigator_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app/browser_integration.h"
#include "res/resource_ids.h"
#include "store/bookmark_store.h"
#include "tests/win/navigator/nav_test_support.h"
#include "tests/win_support/files.h"
#include "tests/win/navigator/navigator_fixture.h"
#include "tests/win_support/input.h"
#include "tests/win_support/pump.h"

namespace velkor::test {
namespace {

const int kScreenW = GetSystemMetrics(SM_CXSCREEN);
const int kScreenH = GetSystemMetrics(SM_CYSCREEN);
// The part of a hidden bar left on screen: two border widths, so 2 pixels with a border of 1.
const int kStrip = 2 * GetSystemMetrics(SM_CXBORDER);

POINT HeaderCentre(CGfxOutBarCtrl& bar, int i) {
  RECT rc = {};
  bar.HeaderRect(i, &rc);
  POINT p = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  ClientToScreen(bar.m_hWnd, &p);
  return p;
}

// Aims half a small caption below the dialog frame, and ten pixels left of the middle, away from
// the close box at the right.
POINT CaptionPoint(HWND hwnd) {
  const RECT r = WindowRectOf(hwnd);
  return POINT{(r.left + r.right) / 2 - 10,
               r.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSMCAPTION) / 2};
}

// Walks the top-level items in display order; data, when given, receives each item's number at the
// same index as its name.
std::vector<std::string> ItemNames(CUrlTreeCtrl& tree, std::vector<int>* data = nullptr) {
  std::vector<std::string> names;
  for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
    names.push_back(tree.GetItemText(i));
    if (data) data->push_back(static_cast<int>(tree.GetItemData(i)));
  }
  return names;
}

// Counts siblings from the root, 0 being the first; null when the tree has too few items.
HTREEITEM ItemAt(CUrlTreeCtrl& tree, int index) {
  HTREEITEM i = tree.GetRootItem();
  while (i && index-- > 0) i = tree.GetNextSiblingItem(i);
  return i;
}

// A point of an item's label (or at dx from the label's left) in screen coordinates.
POINT LabelPoint(CUrlTreeCtrl& tree, int index, int dx = 6) {
  RECT rc = {};
  // TRUE asks for the label's rectangle alone, so a negative dx lands on the icon to its left.
  tree.GetItemRect(ItemAt(tree, index), &rc, TRUE);
  POINT p = {rc.left + dx, (rc.top + rc.bottom) / 2};
  ClientToScreen(tree.m_hWnd, &p);
  return p;
}

// Polls done every 10 ms without pumping messages, so it belongs on the driver thread while the
// window's thread keeps running its own. The subtraction is unsigned and stays right when the tick
// count wraps: started at 0xFFFFFFF0 and now 0x10, it gives 32.
bool WaitFor(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    Sleep(10);
  }
  return true;
}

TEST_F(NavigatorTest, OpensSlidOutAtTheLeftWithSevenFoldersFromTheStore) {
  // The leading number is the category, which is also the folder's index.
  AddBookmarks({{0, "百度", "http://www.baidu.com"}, {0, "谷歌", "http://www.google.com"},
                {1, "下载", "http://dl.example.com"}});
  AddFavourite("新浪", "http://www.sina.com.cn");
  AddFavourite("网易", "http://www.163.com");
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  const RECT r = WindowRectOf(nav->m_hWnd);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, kScreenH);
  EXPECT_TRUE(IsTopmost(nav->m_hWnd));
  EXPECT_TRUE(IsWindowVisible(nav->m_hWnd));
  EXPECT_EQ(shell_->AutoHideBar(ABE_LEFT), nav->m_hWnd);
  EXPECT_EQ(nav->GetWindowText(), "网络导航");
  EXPECT_TRUE(GetWindowLongA(nav->m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

  CGfxOutBarCtrl& bar = nav->Bar();
  EXPECT_EQ(GetDlgCtrlID(bar.m_hWnd), IDC_NAV_BAR);
  ASSERT_EQ(bar.FolderCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(bar.FolderCaption(i), kBookmarkCategories[i]);
    EXPECT_EQ(bar.FolderChild(i), &nav->Tree(i));
    EXPECT_EQ(GetDlgCtrlID(nav->Tree(i).m_hWnd), IDC_NAV_TREE_FIRST + i);
    EXPECT_EQ(IsWindowVisible(nav->Tree(i).m_hWnd) != FALSE, i == 0) << i;
  }
  EXPECT_EQ(bar.CurrentFolder(), 0);
  EXPECT_EQ(nav->notified, std::vector<int>{0});
  // The folder notifications leave the dialog's default command alone: Enter still closes.
  EXPECT_EQ(LOWORD(SendMessageA(nav->m_hWnd, DM_GETDEFID, 0, 0)), IDOK);
  EXPECT_EQ(nav->m_folderIcons.GetImageCount(), 7);
  EXPECT_TRUE(bar.m_headerBitmap);
  // The open tree fills the band between the top header and the six at the bottom.
  RECT content, tree;
  bar.ContentRect(&content);
  GetWindowRect(nav->Tree(0).m_hWnd, &tree);
  // Two points make one rectangle: both corners go from screen to bar coordinates before the
  // comparison.
  MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&tree), 2);
  EXPECT_TRUE(EqualRect(&content, &tree));
  EXPECT_EQ(content.top, 21);
  // Six closed headers of 22 pixels lie below the open folder: 132 pixels up from the bottom.
  EXPECT_EQ(content.bottom, bar.GetClientRect().bottom - 6 * 22);

  std::vector<int> data;
  EXPECT_EQ(ItemNames(nav->Tree(0), &data), (std::vector<std::string>{"百度", "谷歌"}));
  EXPECT_EQ(data, (std::vector<int>{0, 1}));
  EXPECT_EQ(ItemNames(nav->Tree(1)), std::vector<std::string>{"下载"});
  EXPECT_TRUE(ItemNames(nav->Tree(2)).empty());
  data.clear();
  std::vector<std::string> favs = ItemNames(nav->Tree(6), &data);
  std::vector<std::string> sortedFavs = favs;
  // Sorted before comparing, as the order of favourites comes from enumerating their folder; the
  // item data still has to count 0, 1 in the order shown.
  std::sort(sortedFavs.begin(), sortedFavs.end());
  EXPECT_EQ(sortedFavs, (std::vector<std::string>{"网易", "新浪"}));
  EXPECT_EQ(data, (std::vector<int>{0, 1}));
  EXPECT_EQ(nav->Tree(0).GetBkColor(), CUrlTreeCtrl::kBackColour);
  SaveScreen("navigator-open");
}

TEST_F(NavigatorTest, HidesToItsStripAndSlidesOutWhenTheMouseTouchesIt) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  // The window stands at x = 0 when open, so its right edge equals its width.
  const int width = WindowRectOf(nav->m_hWnd).right;
  const int hiddenLeft = kStrip - width;
  HWND other = MakeOtherWindow();  // takes the activation: hidden at once
  // Written by the driver and checked only after RunDriver has returned, when nothing changes them
  // any more. The flags start with the failing value, so a step that was not reached shows.
  bool hiddenWhenInactive = false, slidOut = false, stayedOut = false, hiddenByWatch = false;
  DWORD watchMs = 0;
  ASSERT_TRUE(RunDriver([&] {
    hiddenWhenInactive = WaitFor([&] { return WindowRectOf(nav->m_hWnd).left == hiddenLeft; }, 1000);
    SaveScreen("navigator-hidden");
    MouseTo(1, 500);  // onto the strip
    MouseTo(0, 510);
    slidOut = WaitFor([&] { return WindowRectOf(nav->m_hWnd).left == 0; }, 3000);
    // Longer than two periods of the 400 ms watch, so a bar that hid wrongly would have been
    // caught.
    Sleep(900);  // the mouse stays on it: it stays out
    stayedOut = WindowRectOf(nav->m_hWnd).left == 0;
    const DWORD away = GetTickCount();
    MouseTo(900, 600);
    hiddenByWatch = WaitFor([&] { return WindowRectOf(nav->m_hWnd).left == hiddenLeft; }, 3000);
    watchMs = GetTickCount() - away;
  }));
  EXPECT_TRUE(hiddenWhenInactive);
  EXPECT_TRUE(slidOut);
  EXPECT_TRUE(stayedOut);
  EXPECT_TRUE(hiddenByWatch);
  EXPECT_LT(watchMs, 1500u);  // one period of the 400 ms watch and the slide, with room for a slow machine
  EXPECT_EQ(WindowRectOf(nav->m_hWnd).bottom - WindowRectOf(nav->m_hWnd).top, kScreenH);
  DestroyWindow(other);
}

TEST_F(NavigatorTest, DraggingTheCaptionPastTheMiddleDocksItRight) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  const int width = WindowRectOf(nav->m_hWnd).right;
  HWND other = MakeOtherWindow();
  ASSERT_TRUE(RunDriver([&] {
    MouseTo(1, 500);  // slide it out
    WaitFor([&] { return WindowRectOf(nav->m_hWnd).left == 0; }, 3000);
    const POINT cap = CaptionPoint(nav->m_hWnd);
    MouseTo(cap.x, cap.y);
    MouseButton(true);
    // Glides in 25-pixel steps, because docking is decided from the moves made during the drag;
    // three quarters of the screen width is clearly past the middle.
    MouseGlide(kScreenW * 3 / 4, 400, 25, 15);
    Sleep(100);
    MouseButton(false);
    Sleep(300);
  }));
  PumpFor(200);
  RECT r = WindowRectOf(nav->m_hWnd);
  // Proposed edges while dragging: left, then right once past the middle; applied: right.
  std::vector<int>& changes = nav->edgeChanges;
  EXPECT_NE(std::find(changes.begin(), changes.end(), ABE_RIGHT), changes.end())
      << ::testing::PrintToString(changes);
  ASSERT_FALSE(changes.empty());
  // The log marks an applied edge by adding 100: ABE_RIGHT is 2, so the last entry must be 102.
  EXPECT_EQ(changes.back(), 100 + ABE_RIGHT);
  EXPECT_EQ(nav->State().edge, ABE_RIGHT);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, kScreenH);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(shell_->AutoHideBar(ABE_RIGHT), nav->m_hWnd);
  EXPECT_EQ(shell_->AutoHideBar(ABE_LEFT), nullptr);
  // It hides to the right edge.
  ASSERT_TRUE(RunDriver([&] {
    MouseTo(650, 400);
    MouseButton(true);
    MouseButton(false);
    // Away from the bar, which then leaves kStrip at the right: on an 800-pixel screen with a
    // strip of 2 its left edge is 798.
    MouseTo(300, 600);
    WaitFor([&] { return WindowRectOf(nav->m_hWnd).left == kScreenW - kStrip; }, 3000);
  }));
  EXPECT_EQ(WindowRectOf(nav->m_hWnd).left, kScreenW - kStrip);
  DestroyWindow(other);
}

TEST_F(NavigatorTest, EscapeEnterAndTheCloseBoxCloseItAndTellTheHost) {
  // Round 0 presses Escape, 1 Enter, 2 clicks the close box. Each opens a new window, so the
  // host's log is emptied first.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    host_.closed.clear();
    CTestNavigator* nav = Open();
    ASSERT_NE(nav, nullptr);
    // Kept apart because the window object is gone by the time the handle is checked.
    HWND hwnd = nav->m_hWnd;
    SetForegroundWindow(hwnd);
    PumpFor(100);
    ASSERT_TRUE(RunDriver([&] {
      if (way < 2) {  // a click on the caption makes it the active window first
        const POINT cap = CaptionPoint(hwnd);
        MouseTo(cap.x, cap.y);
        MouseButton(true);
        MouseButton(false);
        Sleep(100);
      }
      if (way == 0) {
        PressKey(VK_ESCAPE);
      } else if (way == 1) {
        PressKey(VK_RETURN);
      } else {
        const RECT r = WindowRectOf(hwnd);
        // Half a small caption button in from the right frame, about the middle of the close box.
        const int x = r.right - GetSystemMetrics(SM_CXDLGFRAME) - GetSystemMetrics(SM_CXSMSIZE) / 2 - 1;
        const int y = r.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSMCAPTION) / 2;
        MouseTo(x, y);
        MouseButton(true);
        MouseButton(false);
      }
      WaitFor([&] { return deleted_; }, 4000);
    }));
    EXPECT_TRUE(deleted_);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(host_.closed, std::vector<ChildWindowKind>{ChildWindowKind::kNavigator});
    EXPECT_FALSE(shell_->IsRegistered(hwnd));
    // The object has been deleted; clearing the fixture's pointer keeps it from being used again.
    nav_ = nullptr;
    if (!deleted_) break;  // a second window would meet the first one's auto-hide edge
  }
}

bool AnyMenuShown() {
  HWND menu = nullptr;
  // Passing the last hit as the start lets the search go on to the next menu window; hidden ones
  // do not count.
  while ((menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr)
    if (IsWindowVisible(menu)) return true;
  return false;
}

TEST_F(NavigatorTest, RightClickOnTheCaptionShowsNoMenu) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  // Starts as true so that the test fails unless the driver really looked.
  bool shown = true;
  ASSERT_TRUE(RunDriver([&] {
    const POINT cap = CaptionPoint(nav->m_hWnd);
    MouseTo(cap.x, cap.y);
    MouseButton(true, true);
    MouseButton(false, true);
    Sleep(300);
    shown = AnyMenuShown();
    // An open menu runs its own message loop on the window's thread; Escape ends it so that the
    // test can finish.
    if (shown) PressKey(VK_ESCAPE);
  }));
  EXPECT_FALSE(shown);
}

TEST_F(NavigatorTest, HeadersHighlightUnderTheMouseWithTheHandCursor) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CGfxOutBarCtrl& bar = nav->Bar();
  // -2 is neither a folder nor the -1 of no highlight, so a reading never taken cannot pass.
  int hoverWithTreeFocus = -2, hover3 = -2, hover4 = -2, hoverAfterLeaving = -2;
  DWORD leftAfter = 0;
  bool handOverHeader = false, handOverTree = true;
  ASSERT_TRUE(RunDriver([&] {
    const POINT h0 = HeaderCentre(bar, 0);
    MouseTo(h0.x, h0.y + 200);  // a click into the tree gives it the focus
    MouseButton(true);
    MouseButton(false);
    const POINT h2 = HeaderCentre(bar, 2);
    MouseTo(h2.x, h2.y);
    MouseTo(h2.x + 1, h2.y);
    Sleep(50);
    hoverWithTreeFocus = bar.HoverFolder();
    MouseTo(h0.x, h0.y);  // a click on the open header: the focus goes to the bar
    MouseButton(true);
    MouseButton(false);
    const POINT h3 = HeaderCentre(bar, 3), h4 = HeaderCentre(bar, 4);
    MouseTo(h3.x, h3.y);
    MouseTo(h3.x + 1, h3.y);
    Sleep(50);
    hover3 = bar.HoverFolder();
    auto hand = [&] {
      // GetCursorInfo reports the cursor on screen, which GetCursor, bound to the calling thread,
      // would not do from the driver.
      CURSORINFO ci = {};
      ci.cbSize = sizeof(ci);
      GetCursorInfo(&ci);
      return ci.hCursor == bar.m_handCursor;
    };
    handOverHeader = WaitFor(hand, 1000);
    MouseTo(h4.x, h4.y);
    Sleep(50);
    hover4 = bar.HoverFolder();
    const POINT inTree = {h0.x, h0.y + 100};
    MouseTo(inTree.x, inTree.y);
    // False once the hand has gone within a second; a hand that stays leaves it true and fails the
    // test.
    handOverTree = !WaitFor([&] { return !hand(); }, 1000);
    MouseTo(h4.x, h4.y);
    Sleep(50);
    MouseTo(600, 500);  // off the control, onto the desktop
    const DWORD start = GetTickCount();
    // leftAfter stays 0 when the highlight never goes, which would pass the time limit;
    // hoverAfterLeaving catches that case.
    if (WaitFor([&] { return bar.HoverFolder() == -1; }, 1000)) leftAfter = GetTickCount() - start;
    hoverAfterLeaving = bar.HoverFolder();
  }));
  EXPECT_EQ(hoverWithTreeFocus, -1) << "no highlight while the tree has the focus";
  EXPECT_EQ(hover3, 3);
  EXPECT_EQ(hover4, 4);
  EXPECT_TRUE(handOverHeader);
  EXPECT_FALSE(handOverTree);
  EXPECT_EQ(hoverAfterLeaving, -1);
  EXPECT_LE(leftAfter, 500u);  // one period of the 100 ms watch, with room for a slow machine
  EXPECT_EQ(nav->notified, std::vector<int>{0}) << "a click on the open header notifies nothing";
}

COLORREF ScreenPixel(HWND hwnd, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(hwnd, &p);
  // Reads the screen itself rather than the window, so it sees what was really painted, from
  // either thread.
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, p.x, p.y);
  ReleaseDC(nullptr, dc);
  return c;
}

TEST_F(NavigatorTest, PressDragOffAndBackThenReleaseOverAnotherHeaderOpensThatOne) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CGfxOutBarCtrl& bar = nav->Bar();
  RECT h2;
  bar.HeaderRect(2, &h2);
  // Top-left inside the frame: the highlight colour when raised, the dark shadow when pressed.
  auto look = [&] { return ScreenPixel(bar.m_hWnd, h2.left, h2.top + 1); };
  COLORREF raised = 0, pressedOn = 0, offHeader = 0, backOn = 0;
  bool pressingDuring = false;
  ASSERT_TRUE(RunDriver([&] {
    const POINT c2 = HeaderCentre(bar, 2), c4 = HeaderCentre(bar, 4);
    MouseTo(c2.x, c2.y);
    Sleep(50);
    raised = look();
    MouseButton(true);
    Sleep(100);
    pressedOn = look();
    pressingDuring = bar.IsPressing();
    MouseTo(c2.x, c2.y - 150);  // into the tree's band
    Sleep(100);
    offHeader = look();
    MouseTo(c2.x, c2.y);
    Sleep(100);
    backOn = look();
    // The press began on header 2; the release over 4 is what decides, so folder 4 opens.
    MouseTo(c4.x, c4.y);
    Sleep(50);
    MouseButton(false);
    Sleep(200);
  }));
  EXPECT_TRUE(pressingDuring);
  EXPECT_EQ(raised, bar.m_crHilight);
  EXPECT_EQ(pressedOn, bar.m_crDkShadow);
  EXPECT_EQ(offHeader, bar.m_crHilight);
  EXPECT_EQ(backOn, bar.m_crDkShadow);
  EXPECT_EQ(bar.CurrentFolder(), 4);
  // The 0 comes from opening the window, the 4 from the release; passing over the tree and header
  // 2 adds nothing.
  EXPECT_EQ(nav->notified, (std::vector<int>{0, 4}));
  EXPECT_TRUE(IsWindowVisible(nav->Tree(4).m_hWnd));
  EXPECT_FALSE(IsWindowVisible(nav->Tree(0).m_hWnd));
  EXPECT_FALSE(bar.IsPressing());
  // GetCapture tells about the calling thread only; that is the window's thread here, so null
  // means the press gave the mouse back.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NavigatorTest, FolderSwitchSlidesAndReleasingOutsideOpensNothing) {
  AddBookmarks({{5, "酷站一", "http://a.example.com"}, {5, "酷站二", "http://b.example.com"}});
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CGfxOutBarCtrl& bar = nav->Bar();
  bar.m_animDelay = 60;  // slow enough to look at one frame
  ASSERT_TRUE(RunDriver([&] {
    const POINT c5 = HeaderCentre(bar, 5);
    MouseTo(c5.x, c5.y);
    MouseButton(true);
    MouseButton(false);
    Sleep(400);
    SaveScreen("navigator-switch");
  }));
  // Lets the slowed slide run to its end before the folder is checked.
  PumpFor(2000);
  EXPECT_EQ(bar.CurrentFolder(), 5);
  bar.m_animDelay = 0;
  // Released outside every header: nothing opens.
  ASSERT_TRUE(RunDriver([&] {
    const POINT c6 = HeaderCentre(bar, 6);
    MouseTo(c6.x, c6.y);
    MouseButton(true);
    MouseTo(600, 500);
    MouseButton(false);
    Sleep(100);
  }));
  EXPECT_EQ(bar.CurrentFolder(), 5);
  EXPECT_EQ(nav->notified, (std::vector<int>{0, 5}));
  // Indices outside the folders are ignored.
  bar.SelectFolder(-1);
  // Seven folders have indices 0 to 6, so 7 is the first one past the end.
  bar.SelectFolder(7);
  bar.SelectFolder(1000);
  EXPECT_EQ(bar.CurrentFolder(), 5);
  EXPECT_EQ(nav->notified, (std::vector<int>{0, 5}));
}

TEST_F(NavigatorTest, QuitDuringAPressEndsTheLoopAndReachesTheOuterLoop) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CGfxOutBarCtrl& bar = nav->Bar();
  // WM_QUIT goes to a thread's queue, not to a window, so the driver needs this thread's id.
  const DWORD self = GetCurrentThreadId();
  volatile bool done = false;
  std::thread driver([&] {
    const POINT c3 = HeaderCentre(bar, 3);
    MouseTo(c3.x, c3.y);
    MouseButton(true);
    Sleep(150);
    // Arrives while the press runs its own message loop, which takes it off the queue; the outer
    // loop sees code 7 only if the press posts it again.
    PostThreadMessageA(self, WM_QUIT, 7, 0);
    Sleep(150);
    MouseButton(false);
    done = true;
  });
  int quitCode = -1;
  const DWORD start = GetTickCount();
  // Runs until the driver has finished and the quit code has come, in whatever order; after five
  // seconds it gives up and the checks below report what is missing.
  while (!done || quitCode == -1) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        quitCode = static_cast<int>(m.wParam);
        continue;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (GetTickCount() - start > 5000) break;
    Sleep(5);
  }
  driver.join();
  EXPECT_EQ(quitCode, 7);
  EXPECT_FALSE(bar.IsPressing());
  // The button came up after the press had been ended, so header 3 must not open.
  EXPECT_EQ(bar.CurrentFolder(), 0);
}

TEST_F(NavigatorTest, ClosedDuringAPressTheObjectGoesOnlyAfterThePressReturns) {
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CGfxOutBarCtrl& bar = nav->Bar();
  HWND hwnd = nav->m_hWnd;
  ASSERT_TRUE(RunDriver([&] {
    const POINT c3 = HeaderCentre(bar, 3);
    MouseTo(c3.x, c3.y);
    MouseButton(true);
    Sleep(100);
    // Handled by the press's own loop while the button is down, so the window goes away in the
    // middle of the bar's code. The object must outlive that call, and deleted_ is awaited only
    // after the window is gone.
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    WaitFor([&] { return !IsWindow(hwnd); }, 4000);
    MouseButton(false);
    WaitFor([&] { return deleted_; }, 4000);
  }));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(deleted_);
  EXPECT_EQ(host_.closed, std::vector<ChildWindowKind>{ChildWindowKind::kNavigator});
  nav_ = nullptr;
}

TEST_F(NavigatorTest, TooltipReadsTheAddressAnewOnlyWhenTheBookmarkChanges) {
  AddBookmarks({{0, "甲站点名字", "http://a.example.com"}, {0, "乙站点名字", "http://b.example.com"}});
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CUrlTreeCtrl& tree = nav->Tree(0);
  // A second store over the same data changes a bookmark without going through the window.
  CBookmarkStore store(urls_, favourites_);
  std::string tips[5];
  int lastData[5] = {};
  bool tipShown = false;
  ASSERT_TRUE(RunDriver([&] {
    // Both a and a2 lie on bookmark 0, 6 and 20 pixels into its label.
    const POINT a = LabelPoint(tree, 0), a2 = LabelPoint(tree, 0, 20), b = LabelPoint(tree, 1);
    MouseTo(a.x, a.y);
    Sleep(50);
    tips[0] = tree.TipText();
    lastData[0] = tree.LastData();
    store.WriteBookmark(0, 0, "甲站点名字", "http://changed.example.com", "");
    MouseTo(a2.x, a2.y);  // still the same bookmark: not read again
    Sleep(50);
    tips[1] = tree.TipText();
    lastData[1] = tree.LastData();
    MouseTo(b.x, b.y);
    Sleep(50);
    tips[2] = tree.TipText();
    lastData[2] = tree.LastData();
    // Leaving the items sets LastData to -1, so coming back to bookmark 0 counts as a change and
    // reads the new address.
    MouseTo(b.x, b.y + 200);  // the empty area below the items
    Sleep(50);
    lastData[3] = tree.LastData();
    MouseTo(a.x, a.y);
    Sleep(50);
    tips[4] = tree.TipText();
    lastData[4] = tree.LastData();
    // The mouse rests on it: the tooltip (fed through the message loop) shows.
    tipShown = WaitFor([&] { return IsWindowVisible(tree.m_tip.m_hWnd) != FALSE; }, 3000);
    Sleep(300);
    SaveScreen("navigator-tooltip");
  }));
  EXPECT_TRUE(tipShown);
  EXPECT_EQ(tips[0], "http://a.example.com");
  EXPECT_EQ(lastData[0], 0);
  EXPECT_EQ(tips[1], "http://a.example.com");
  EXPECT_EQ(tips[2], "http://b.example.com");
  EXPECT_EQ(lastData[2], 1);
  EXPECT_EQ(lastData[3], -1);
  EXPECT_EQ(tips[4], "http://changed.example.com");
  EXPECT_EQ(lastData[4], 0);
}

TEST_F(NavigatorTest, AClickOnAnIconOrLabelOpensItsAddressElsewhereNothing) {
  // Slots 0 and 2 stay, 1 is freed: list bookmarks are told apart by their slots.
  AddBookmarks({{0, "一", "http://one.example.com"}, {0, "二", "http://two.example.com"},
                {0, "三", "http://"}, {0, "四", "abc"}});
  // Frees the middle slot, so the rows 0, 1, 2 carry the slots 0, 2, 3; taking the row for the
  // slot would open the wrong bookmark.
  CBookmarkStore(urls_, favourites_).DeleteBookmark(0, 1);
  AddFavourite("收藏甲", "http://fav-a.example.com");
  AddFavourite("收藏乙", "http://fav-b.example.com");
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  SetForegroundWindow(nav->m_hWnd);
  CUrlTreeCtrl& tree = nav->Tree(0);
  std::vector<int> slots;
  ASSERT_EQ(ItemNames(tree, &slots), (std::vector<std::string>{"一", "三", "四"}));
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 3}));

  struct Click {
    const char* what;
    int item;
    int dx;  // from the label's left
    int dy;
    std::vector<std::string> opened;
  };
  const Click clicks[] = {
      {"label", 0, 4, 0, {"http://one.example.com"}},
      {"icon", 1, -9, 0, {"http://"}},
      {"right of the label", 0, 120, 0, {}},
      {"empty area", 2, 4, 120, {}},
      {"short address", 2, 4, 0, {}},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.what);
    opened_.clear();
    POINT p = LabelPoint(tree, c.item, c.dx);
    p.y += c.dy;
    ASSERT_TRUE(RunDriver([&] {
      MouseTo(p.x, p.y);
      MouseButton(true);
      MouseButton(false);
      Sleep(100);
    }));
    PumpFor(50);
    EXPECT_EQ(opened_, c.opened);
  }

  // Favourites by their position in the folder's enumeration.
  nav->Bar().m_animDelay = 0;
  nav->Bar().SelectFolder(6);
  CUrlTreeCtrl& favs = nav->Tree(6);
  std::vector<std::string> names = ItemNames(favs);
  ASSERT_EQ(names.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    opened_.clear();
    const POINT p = LabelPoint(favs, i);
    ASSERT_TRUE(RunDriver([&] {
      MouseTo(p.x, p.y);
      MouseButton(true);
      MouseButton(false);
      Sleep(100);
    }));
    PumpFor(50);
    // The order of enumeration is not fixed here, so the expected address is chosen by the name
    // shown.
    const std::string expected =
        names[i] == "收藏甲" ? "http://fav-a.example.com" : "http://fav-b.example.com";
    EXPECT_EQ(opened_, std::vector<std::string>{expected}) << i;
  }
}

}  // namespace
}  // namespace velkor::test

namespace velkor::test {
namespace {

// The whole road of a click: the tree opens the address with the browser start of the
// program, here naming a stand-in browser that writes down its command line.
TEST_F(NavigatorTest, AClickOnALabelStartsTheBrowserWithThatAddress) {
  AddBookmarks({{0, "百度", "http://www.baidu.com/s?wd=导航"}});
  const std::string recorder = ExeFolder() + "\\browser_recorder.exe";
  const std::string record = ExeFolder() + "\\browser-record.txt";
  ASSERT_TRUE(FileExists(recorder));
  // A record left from an earlier run would end the wait below before the browser had started.
  DeleteFileA(record.c_str());
  // The function keeps recorder by reference, so it can be used only while this test runs.
  CUrlTreeCtrl::SetOpenFunction(
      [&recorder](const std::string& address) { OpenInBrowserUsing(recorder.c_str(), address); });
  CTestNavigator* nav = Open();
  ASSERT_NE(nav, nullptr);
  const POINT p = LabelPoint(nav->Tree(0), 0);
  ASSERT_TRUE(RunDriver([&] {
    MouseTo(p.x, p.y);
    MouseButton(true);
    MouseButton(false);
    WaitFor([&] { return FileExists(record); }, 10000);
    // The file exists as soon as it is created; the pause gives the recorder time to finish
    // writing.
    Sleep(200);
  }));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(record, &text)) << "the browser did not start";
  DeleteFileA(record.c_str());
  // The line break before arg= and the carriage return after the address show that it arrived
  // whole, as one argument, with nothing added.
  EXPECT_NE(text.find("\narg=http://www.baidu.com/s?wd=导航\r"), std::string::npos) << text;
}

}  // namespace
}  // namespace velkor::test
