// velkor.exe started from a private program folder with its own "urls.nvi": the tray
// window's command 32772 opens the navigation window, docked at the left edge as tall as
// the screen with seven folders and the search-engine bookmarks, and closes it again.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "res/resource_ids.h"
#include "tests/win/app/app_test_support.h"

namespace velkor::test {
namespace {

constexpr DWORD kStartTimeout = 20000;

HWND FindNavigator(DWORD pid) {
  for (HWND h : TopWindowsOf(pid, "#32770"))
    if (GetDlgItem(h, IDC_NAV_BAR) && TextOf(h) == "网络导航") return h;
  return nullptr;
}

TEST(NavigatorProgram, CommandOpensTheWindowWithItsFoldersAndClosesIt) {
  ASSERT_TRUE(PumpUntil([] { return !FindBridgeWindow(); }, 10000));
  ProgramCopy copy;
  const std::string urls =
      "[搜索引擎]\r\nindex=111\r\n0=百度;http://www.baidu.com;;\r\n1=谷歌;http://www.google.com;;\r\n"
      "2=必应;http://www.bing.com;;\r\n[网上商店]\r\nindex=1\r\n0=淘宝;http://www.taobao.com;;\r\n";
  ASSERT_TRUE(WriteWholeFile(copy.File("urls.nvi"), urls));
  RunningProgram prog(copy.path());
  ASSERT_TRUE(prog.Started());
  HWND tray = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (tray = FindTrayWindow(prog.Pid())) && TrayIconPresent(tray); },
                        kStartTimeout));
  EXPECT_EQ(FindNavigator(prog.Pid()), nullptr);

  PostMessageA(tray, WM_COMMAND, ID_NAVIGATOR, 0);
  HWND nav = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (nav = FindNavigator(prog.Pid())) != nullptr; }, 10000));
  PumpFor(800);
  RECT r;
  GetWindowRect(nav, &r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_LE(r.left, 0);  // at the left edge, slid out or hidden against it
  EXPECT_TRUE(GetWindowLongA(nav, GWL_EXSTYLE) & WS_EX_TOPMOST);
  HWND bar = GetDlgItem(nav, IDC_NAV_BAR);
  for (int i = 0; i < 7; ++i) EXPECT_NE(GetDlgItem(bar, IDC_NAV_TREE_FIRST + i), nullptr) << i;
  HWND search = GetDlgItem(bar, IDC_NAV_TREE_FIRST);
  HWND shop = GetDlgItem(bar, IDC_NAV_TREE_FIRST + 2);
  EXPECT_EQ(SendMessageA(search, TVM_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(shop, TVM_GETCOUNT, 0, 0), 1);
  EXPECT_TRUE(IsWindowVisible(search));
  EXPECT_FALSE(IsWindowVisible(shop));

  // Touching the strip at the left edge slides it out.
  SetCursorPos(900, 500);
  PumpFor(600);
  SetCursorPos(0, 500);
  EXPECT_TRUE(PumpUntil([&] {
    GetWindowRect(nav, &r);
    return r.left == 0;
  }, 3000));

  PostMessageA(tray, WM_COMMAND, ID_NAVIGATOR, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(nav); }, 5000));
  // And once more: a new window opens.
  PostMessageA(tray, WM_COMMAND, ID_NAVIGATOR, 0);
  EXPECT_TRUE(PumpUntil([&] { return FindNavigator(prog.Pid()) != nullptr; }, 10000));
  EXPECT_TRUE(prog.Exit());
}

}  // namespace
}  // namespace velkor::test
