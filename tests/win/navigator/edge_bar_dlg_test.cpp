// The docking bar against a model of the shell: the calls of each state, the refused
// auto-hide edge, full-screen notifications, the taskbar's settings, slides.
#include "navigator/edge_bar_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "res/resource_ids.h"
#include "tests/win/navigator/model_shell.h"
#include "tests/win/navigator/nav_test_support.h"
#include "tests/win_support/pump.h"

namespace velkor {
namespace {

using test::CModelShell;
using test::ShellCall;

// A bar made from the navigation window's template, set up as its subclass would.
class CTestBar : public CEdgeBarDlg {
 public:
  // Only stores the settings; they reach the window in OnInitDialog, because the strip thicknesses
  // are derived from the size the template gives the window.
  CTestBar(unsigned flags, int edge, bool autoHide, bool onTop)
      : CEdgeBarDlg(IDD_NAVIGATOR, nullptr), flags_(flags) {
    record_.edge = edge;
    record_.autoHide = autoHide;
    record_.alwaysOnTop = onTop;
  }
  // Destroys the window while the overrides and xs still exist, since a window being torn down can
  // still send messages to them.
  ~CTestBar() override {
    if (m_hWnd) DestroyWindow();
  }
  BOOL OnInitDialog() override {
    CEdgeBarDlg::OnInitDialog();
    // Flags, step and record are all in place before LoadState, which acts on the record at once:
    // it can hide the bar or claim an edge.
    m_flags = flags_;
    m_sizeStep = {1, 1};
    const RECT rc = GetWindowRect();
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // Edges 0 and 2 (left and right) take the width, 1 and 3 (top and bottom) the height, so a bar
    // docked at any side keeps the template's size across that side.
    for (int i = 0; i < 4; ++i) record_.thickness[i] = (i % 2) ? h : w;
    record_.floatRect = {100, 100, 100 + 2 * w, 100 + h};
    LoadState(record_);
    return TRUE;
  }
  void OnWindowPosChanged(WINDOWPOS* pos) override {
    // With SWP_NOMOVE set, x does not tell where the window goes, so only real placements enter
    // xs.
    if (!(pos->flags & SWP_NOMOVE)) xs.push_back(pos->x);
    CEdgeBarDlg::OnWindowPosChanged(pos);
  }
  void OnAutoHideRefused() override {
    ++refused;
    CEdgeBarDlg::OnAutoHideRefused();
  }
  bool Open() { return Create(IDD_NAVIGATOR, nullptr) != FALSE; }
  int Width() const { return record_.thickness[0]; }

  std::vector<int> xs;
  int refused = 0;

 private:
  unsigned flags_;
  EdgeBarState record_;
};

const int kScreenW = GetSystemMetrics(SM_CXSCREEN);
const int kScreenH = GetSystemMetrics(SM_CYSCREEN);

TEST(EdgeBarDlg, EveryShellCallCarriesTheBarAndTheNotifyMessage) {
  CModelShell shell;
  CTestBar bar(0x31, ABE_LEFT, true, true);
  ASSERT_TRUE(bar.Open());
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls[0].message, static_cast<DWORD>(ABM_GETSTATE));  // the constructor
  EXPECT_EQ(shell.calls[1].message, static_cast<DWORD>(ABM_NEW));
  // Starts at 1 because the constructor's ABM_GETSTATE comes before there is a window to name.
  for (size_t i = 1; i < shell.calls.size(); ++i) {
    EXPECT_EQ(shell.calls[i].hwnd, bar.m_hWnd) << i;
    EXPECT_EQ(shell.calls[i].callback, CEdgeBarDlg::AppBarNotifyMessage());
    // Five 4-byte fields and a 16-byte RECT make 36, the size of APPBARDATA in a 32-bit build,
    // which is what this test expects.
    EXPECT_EQ(shell.calls[i].cbSize, 36u);
  }
  EXPECT_NE(CEdgeBarDlg::AppBarNotifyMessage(), 0u);
  EXPECT_TRUE(shell.IsRegistered(bar.m_hWnd));
  HWND hwnd = bar.m_hWnd;
  bar.DestroyWindow();
  EXPECT_FALSE(shell.IsRegistered(hwnd));
  // A bar leaves the model's list only through ABM_REMOVE, so with IsRegistered false the removal
  // is expected before this closing ABM_ACTIVATE.
  EXPECT_EQ(shell.calls.back().message, static_cast<DWORD>(ABM_ACTIVATE));
}

struct ApplyCase {
  const char* what;
  unsigned flags;
  int edge;
  bool autoHide;
  std::vector<DWORD> calls;  // after ApplyState on a bar already in that state, less the
                             // ABM_WINDOWPOSCHANGED of each placement
};

TEST(EdgeBarDlg, ApplyStateCallsTheShellInOrder) {
  // The number of ABM_GETAUTOHIDEBAR calls fits a search through edges 0 to 3 that stops where the
  // bar is found: one for left (0), three for right (2), all four when it hides nowhere. Only a
  // reserving bar asks ABM_QUERYPOS, as the others pass an empty rectangle to ABM_SETPOS.
  const ApplyCase cases[] = {
      {"auto-hidden left", 0x31, ABE_LEFT, true,
       {ABM_GETAUTOHIDEBAR, ABM_SETAUTOHIDEBAR, ABM_SETAUTOHIDEBAR, ABM_SETPOS, ABM_ACTIVATE}},
      {"auto-hidden right", 0x31, ABE_RIGHT, true,
       {ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_SETAUTOHIDEBAR,
        ABM_SETAUTOHIDEBAR, ABM_SETPOS, ABM_ACTIVATE}},
      {"reserving left", 0x31, ABE_LEFT, false,
       {ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
        ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE}},
      {"reserving bottom", 0x03, ABE_BOTTOM, false,
       {ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
        ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE}},
      {"floating", 0x07, EDGE_FLOATING, false,
       {ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
        ABM_SETPOS, ABM_ACTIVATE}},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    CModelShell shell;
    CTestBar bar(c.flags, c.edge, c.autoHide, true);
    ASSERT_TRUE(bar.Open());
    // Leaves out the calls made while opening, so that the list holds only those of ApplyState
    // below.
    const size_t from = shell.calls.size();
    bar.ApplyState(c.edge);
    std::vector<DWORD> messages = shell.Messages(from);
    messages.erase(std::remove(messages.begin(), messages.end(), DWORD{ABM_WINDOWPOSCHANGED}),
                   messages.end());
    EXPECT_EQ(messages, c.calls) << ::testing::PrintToString(shell.Names(from));
    std::vector<ShellCall> got(shell.calls.begin() + from, shell.calls.end());
    const ShellCall& setpos = *std::find_if(got.begin(), got.end(), [](const ShellCall& s) {
      return s.message == ABM_SETPOS;
    });
    const RECT r = test::WindowRectOf(bar.m_hWnd);
    if (c.autoHide) {
      // An auto-hidden bar reserves nothing, whatever its edge; it lies hidden at its edge.
      EXPECT_EQ(setpos.edge, ABE_LEFT);
      EXPECT_TRUE(IsRectEmpty(&setpos.rc));
      EXPECT_EQ(shell.AutoHideBar(c.edge), bar.m_hWnd);
      // With a width of 200 and a border of 1 the left edge is -200 + 2 = -198, leaving two pixels
      // on screen; at the right of an 800-pixel screen it is 798.
      EXPECT_EQ(r.left, c.edge == ABE_LEFT ? -bar.Width() + 2 * GetSystemMetrics(SM_CXBORDER)
                                           : kScreenW - 2 * GetSystemMetrics(SM_CXBORDER));
      EXPECT_EQ(r.bottom - r.top, kScreenH);
    } else if (c.edge == EDGE_FLOATING) {
      EXPECT_EQ(setpos.edge, EDGE_FLOATING);
      EXPECT_TRUE(IsRectEmpty(&setpos.rc));
      EXPECT_EQ(r.left, 100);
      EXPECT_EQ(r.top, 100);
      EXPECT_EQ(r.right - r.left, 2 * bar.Width());
    } else {
      EXPECT_EQ(setpos.edge, c.edge);
      // The model copies rc before adjusting it, so this compares the rectangle the bar asked for
      // with where the window really stands.
      EXPECT_TRUE(EqualRect(&setpos.rc, &r));
      const RECT work = shell.WorkArea();
      if (c.edge == ABE_LEFT) {
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(work.left, r.right);
      } else {
        EXPECT_EQ(r.bottom, kScreenH);
        EXPECT_EQ(work.bottom, r.top);
      }
    }
    EXPECT_TRUE(test::IsTopmost(bar.m_hWnd));
  }
}

TEST(EdgeBarDlg, RefusedAutoHideEdgeWarnsOnceAndReservesTheStrip) {
  CModelShell shell;
  // Another program's window is the left edge's auto-hide bar.
  HWND other = CreateWindowExA(0, "STATIC", "other bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // An auto-hide bar reserves no strip, so any work area lost later is the tested bar's own.
  shell.AddForeignBar(other, ABE_LEFT, true, 0);
  // Must be running before Open, since the refusal comes while the bar opens.
  test::CMessageBoxWatcher watcher("网络导航");
  CTestBar bar(0x31, ABE_LEFT, true, true);
  ASSERT_TRUE(bar.Open());
  EXPECT_EQ(bar.refused, 1);
  EXPECT_EQ(bar.State().autoHide, 0);
  EXPECT_EQ(shell.AutoHideBar(ABE_LEFT), other);
  const RECT r = test::WindowRectOf(bar.m_hWnd);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(shell.WorkArea().left, r.right);
  // The refusal has turned autoHide off, so applying the edge again asks for no auto-hide place
  // and warns no second time.
  bar.ApplyState(ABE_LEFT);
  bar.ShowAutoHide(false);
  EXPECT_EQ(bar.refused, 1);
  // The watcher polls every 20 ms; this leaves it time to store a text, and a second one if a
  // second box came.
  test::PumpFor(50);
  const auto texts = watcher.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0],
            "There is already an auto hidden window on this edge.\n"
            "Only one auto hidden window is allowed on each edge.");
  DestroyWindow(other);
}

TEST(EdgeBarDlg, FullScreenAppPutsAnAlwaysOnTopBarAtTheBottom) {
  CModelShell shell;
  CTestBar bar(0x31, ABE_LEFT, true, true);
  ASSERT_TRUE(bar.Open());
  ASSERT_TRUE(test::IsTopmost(bar.m_hWnd));
  const UINT notify = CEdgeBarDlg::AppBarNotifyMessage();
  bar.SendMessage(notify, ABN_FULLSCREENAPP, 1);
  EXPECT_TRUE(bar.m_fullScreenApp);
  EXPECT_FALSE(test::IsTopmost(bar.m_hWnd));
  EXPECT_EQ(GetNextWindow(bar.m_hWnd, GW_HWNDNEXT), nullptr);  // last in the Z order
  bar.SendMessage(notify, ABN_FULLSCREENAPP, 0);
  EXPECT_TRUE(test::IsTopmost(bar.m_hWnd));
}

TEST(EdgeBarDlg, TaskbarChangesAreFollowedAsTheFlagsAllow) {
  for (unsigned flags : {0x31u, 0x01u}) {
    SCOPED_TRACE(flags);
    CModelShell shell;
    // Set before the bar is made, because its constructor already asks for ABM_GETSTATE.
    shell.taskbarState = ABS_AUTOHIDE | ABS_ALWAYSONTOP;
    CTestBar bar(flags, ABE_LEFT, true, true);
    ASSERT_TRUE(bar.Open());
    const UINT notify = CEdgeBarDlg::AppBarNotifyMessage();
    shell.taskbarState = 0;
    bar.SendMessage(notify, ABN_STATECHANGE, 0);
    EXPECT_EQ(bar.m_taskbarState, 0u);
    const bool follows = flags & EBF_FOLLOW_AUTOHIDE;
    EXPECT_EQ(bar.State().autoHide, follows ? 0 : 1);
    EXPECT_EQ(bar.State().alwaysOnTop, follows ? 0 : 1);
    EXPECT_EQ(test::IsTopmost(bar.m_hWnd), !follows);
    const RECT r = test::WindowRectOf(bar.m_hWnd);
    if (follows) {
      // Now docked and reserving its strip, shown at the edge.
      EXPECT_EQ(r.left, 0);
      EXPECT_EQ(shell.WorkArea().left, r.right);
      EXPECT_EQ(shell.AutoHideBar(ABE_LEFT), nullptr);
    } else {
      // Unfollowed, the bar stays auto-hidden: off the screen's left edge and reserving nothing.
      EXPECT_LT(r.left, 0);
      EXPECT_EQ(shell.WorkArea().left, 0);
    }
    // The taskbar back to auto-hide: the following bar hides again.
    shell.taskbarState = ABS_AUTOHIDE | ABS_ALWAYSONTOP;
    bar.SendMessage(notify, ABN_STATECHANGE, 0);
    EXPECT_EQ(bar.State().autoHide, 1);
    EXPECT_LT(test::WindowRectOf(bar.m_hWnd).left, 0);
  }
}

TEST(EdgeBarDlg, SlidesOutInStepsAndHidesInOneJumpUnlessAnimatedOnce) {
  CModelShell shell;
  CTestBar bar(0x31, ABE_LEFT, true, true);
  ASSERT_TRUE(bar.Open());
  const int hidden = -bar.Width() + 2 * GetSystemMetrics(SM_CXBORDER);
  ASSERT_EQ(test::WindowRectOf(bar.m_hWnd).left, hidden);
  auto steps = [](const std::vector<int>& xs) {
    std::vector<int> d;
    for (size_t i = 1; i < xs.size(); ++i) d.push_back(xs[i] - xs[i - 1]);
    return d;
  };
  bar.xs.clear();
  bar.ShowAutoHide(true);
  ASSERT_GE(bar.xs.size(), 3u);
  EXPECT_EQ(bar.xs.front(), hidden + 2);  // the first placement is where it was
  EXPECT_EQ(bar.xs.back(), 0);
  // With a width of 200 and a border of 1 the recorded positions run from -196 to 0 in twos; 0 is
  // allowed as a difference because a placement may repeat its x.
  for (int d : steps(bar.xs)) EXPECT_TRUE(d == 2 || d == 0) << d;
  bar.xs.clear();
  bar.ShowAutoHide(false);
  EXPECT_EQ(bar.xs, std::vector<int>{hidden});
  bar.ShowAutoHide(true);
  bar.m_animateNextSlide = true;
  bar.xs.clear();
  bar.ShowAutoHide(false);
  ASSERT_GE(bar.xs.size(), 3u);
  // Fixes only the direction: every recorded move must go further left, whatever its length.
  for (int d : steps(bar.xs)) EXPECT_TRUE(d == -4 || d < 0) << d;
  EXPECT_EQ(bar.xs.back(), hidden);
  EXPECT_FALSE(bar.m_animateNextSlide);
}

TEST(EdgeBarDlg, LoadStateReadsNoMoreThanTheRecordSays) {
  CModelShell shell;
  CTestBar bar(0x31, ABE_LEFT, true, true);
  ASSERT_TRUE(bar.Open());
  EdgeBarState shortRecord;
  shortRecord.size = 8;  // size and edge only
  shortRecord.edge = ABE_RIGHT;
  shortRecord.autoHide = 0;
  // Lies beyond the 8 bytes the record claims, so it must not replace the loaded thickness.
  shortRecord.thickness[2] = 5;
  bar.LoadState(shortRecord);
  // The kept state carries its full size, not the 8 of the record it was loaded from.
  EXPECT_EQ(bar.State().size, 48u);
  EXPECT_EQ(bar.State().edge, ABE_RIGHT);
  EXPECT_EQ(bar.State().autoHide, 1);
  EXPECT_EQ(bar.State().thickness[2], bar.Width());
  // Loading acts at once: the claim moves from the left edge to the right one.
  EXPECT_EQ(shell.AutoHideBar(ABE_RIGHT), bar.m_hWnd);
  EXPECT_EQ(shell.AutoHideBar(ABE_LEFT), nullptr);
}

}  // namespace
}  // namespace velkor
