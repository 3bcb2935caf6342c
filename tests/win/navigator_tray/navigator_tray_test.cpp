// The navigation window as the tray window opens and closes it: command 32772 and its
// check mark, the picker's navigation button (a real double click) and its ball.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "app/app_globals.h"
#include "app/tray_wnd.h"
#include "navigator/navigator_dlg.h"
#include "picker/info_picker_dlg.h"
#include "res/resource_ids.h"
#include "store/program_paths.h"
#include "tests/win/app/app_test_support.h"
#include "tests/win/navigator/model_shell.h"

namespace velkor::test {
namespace {

class NavigatorTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is shared by every program on the display: one that an earlier test left
    // at the left edge would hold the window slid out. Start far from the edge.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 20, GetSystemMetrics(SM_CYSCREEN) / 2);
    folder = std::make_unique<TempFolder>("velkor-navtray");
    ThePaths().urlListPath = folder->File("urls.nvi");
    ThePaths().favoritesFolder = folder->File("Favorites") + "\\";
    ThePaths().customInfoFolder = folder->path() + "\\";
    shell = std::make_unique<CModelShell>();
    tray = new CTrayWnd;
    ASSERT_TRUE(tray->LoadFrame(IDR_TRAY, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
    hwnd = tray->m_hWnd;
    g_trayWindow.store(tray);
  }
  void TearDown() override {
    g_trayWindow.store(nullptr);
    RemoveTrayIcon(hwnd);
    delete tray;
    PumpFor(100);
    shell.reset();
    ThePaths() = ProgramPaths{};
  }
  void Command(UINT id) { SendMessageA(hwnd, WM_COMMAND, id, 0); }
  bool NavigatorChecked() {
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, ID_NAVIGATOR, "显示导航窗(&N)");
    tray->OnUpdateMenuItem(popup, ID_NAVIGATOR);
    const bool checked = (GetMenuState(popup, ID_NAVIGATOR, MF_BYCOMMAND) & MF_CHECKED) != 0;
    DestroyMenu(popup);
    return checked;
  }
  CNavigatorDlg* Navigator() { return dynamic_cast<CNavigatorDlg*>(tray->Navigator()); }

  std::unique_ptr<TempFolder> folder;
  std::unique_ptr<CModelShell> shell;
  CTrayWnd* tray = nullptr;
  HWND hwnd = nullptr;
};

TEST_F(NavigatorTrayTest, CommandOpensTheWindowWhichSlidesAwayAndClosesIt) {
  EXPECT_FALSE(NavigatorChecked());
  Command(ID_NAVIGATOR);
  CNavigatorDlg* nav = Navigator();
  ASSERT_NE(nav, nullptr);
  HWND navWnd = nav->m_hWnd;
  ASSERT_TRUE(IsWindow(navWnd));
  EXPECT_TRUE(NavigatorChecked());
  EXPECT_EQ(shell->AutoHideBar(ABE_LEFT), navWnd);
  RECT r;
  GetWindowRect(navWnd, &r);
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
  // The tray window took the activation: the window slid back against the left edge, and
  // that first hide used up the one animated slide.
  const int hiddenLeft = 2 * GetSystemMetrics(SM_CXBORDER) - (r.right - r.left);
  // (A generous bound: the wait ends as soon as the window is hidden; a loaded machine
  // stretches the 400 ms watch and the slide.)
  EXPECT_TRUE(PumpUntil([&] {
    GetWindowRect(navWnd, &r);
    return r.left == hiddenLeft;
  }, 10000));
  EXPECT_FALSE(nav->m_animateNextSlide);

  Command(ID_NAVIGATOR);
  PumpFor(100);
  EXPECT_FALSE(IsWindow(navWnd));
  EXPECT_FALSE(tray->IsNavigatorOpen());
  EXPECT_FALSE(NavigatorChecked());
  EXPECT_FALSE(shell->IsRegistered(navWnd));
}

TEST_F(NavigatorTrayTest, ThePickersButtonOpensAndClosesItAndItsBallFollows) {
  Command(ID_PICKER);
  ASSERT_TRUE(tray->IsPickerOpen());
  CHoverBitmapButton& ball = tray->Picker()->Button(IDC_PICKER_NAV);
  HWND button = ball.m_hWnd;
  ASSERT_EQ(ball.GetState(), 0);
  ClickInto(button, 2);
  ASSERT_TRUE(PumpUntil([&] { return tray->IsNavigatorOpen(); }, 3000));
  EXPECT_EQ(ball.GetState(), 1);
  EXPECT_TRUE(NavigatorChecked());
  PumpFor(600);
  ClickInto(button, 2);
  ASSERT_TRUE(PumpUntil([&] { return !tray->IsNavigatorOpen(); }, 3000));
  EXPECT_EQ(ball.GetState(), 0);
  EXPECT_FALSE(NavigatorChecked());

  // Closed from its own side (Escape): the ball goes back too.
  PumpFor(600);
  ClickInto(button, 2);
  ASSERT_TRUE(PumpUntil([&] { return tray->IsNavigatorOpen(); }, 3000));
  HWND navWnd = tray->Navigator()->m_hWnd;
  SendMessageA(navWnd, WM_COMMAND, IDCANCEL, 0);
  PumpFor(100);
  EXPECT_FALSE(IsWindow(navWnd));
  EXPECT_FALSE(tray->IsNavigatorOpen());
  EXPECT_EQ(ball.GetState(), 0);
  EXPECT_FALSE(NavigatorChecked());
}

TEST_F(NavigatorTrayTest, ExitClosesTheNavigationWindow) {
  Command(ID_NAVIGATOR);
  ASSERT_NE(Navigator(), nullptr);
  HWND navWnd = Navigator()->m_hWnd;
  Command(ID_EXIT);
  PumpFor(100);
  EXPECT_FALSE(IsWindow(navWnd));
  EXPECT_FALSE(shell->IsRegistered(navWnd));
}

}  // namespace
}  // namespace velkor::test
