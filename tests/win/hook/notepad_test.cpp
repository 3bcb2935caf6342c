// The real vlkhook.dll in Wine's notepad: a double click and Ctrl+\ made with synthesized
// input reach the bridge of this process as the tray window's requests.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "hook_test_support.h"

namespace velkor {
namespace {

using test::TrayStandIn;

struct NotepadWindows {
  HWND frame = nullptr;
  HWND edit = nullptr;
};

BOOL CALLBACK FindFrameOfProcess(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<std::pair<DWORD, HWND>*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[32] = "";
  GetClassNameA(hwnd, cls, sizeof(cls));
  if (pid == found->first && lstrcmpiA(cls, "Notepad") == 0) {
    found->second = hwnd;
    return FALSE;
  }
  return TRUE;
}

class NotepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(test::EnsureBridge(), nullptr);
    ASSERT_TRUE(InstallHooks(true));
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    char command[] = "notepad.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_));
    WaitForInputIdle(process_.hProcess, 10000);
    std::pair<DWORD, HWND> found{process_.dwProcessId, nullptr};
    for (int i = 0; i < 200 && found.second == nullptr; ++i) {
      EnumWindows(FindFrameOfProcess, reinterpret_cast<LPARAM>(&found));
      if (found.second == nullptr) Sleep(50);
    }
    notepad_.frame = found.second;
    ASSERT_NE(notepad_.frame, nullptr);
    notepad_.edit = FindWindowExA(notepad_.frame, nullptr, "Edit", nullptr);
    ASSERT_NE(notepad_.edit, nullptr);
    SetWindowPos(notepad_.frame, HWND_TOPMOST, 100, 100, 480, 360, SWP_SHOWWINDOW);
    SetForegroundWindow(notepad_.frame);
    test::PumpUntil([] { return false; }, 500);
  }

  void TearDown() override {
    InstallHooks(false);
    g_fillPending = false;
    if (process_.hProcess) {
      TerminateProcess(process_.hProcess, 0);
      WaitForSingleObject(process_.hProcess, 5000);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
  }

  void DoubleClickInEdit() {
    SetForegroundWindow(notepad_.frame);
    RECT r;
    GetWindowRect(notepad_.edit, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT clicks[4] = {};
    const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 4; ++i) {
      clicks[i].type = INPUT_MOUSE;
      clicks[i].mi.dwFlags = flags[i];
    }
    SendInput(4, clicks, sizeof(INPUT));
  }

  static void TypeHotKey() {
    keybd_event(VK_CONTROL, 0x1D, 0, 0);
    keybd_event(VK_OEM_5, 0x2B, 0, 0);
    keybd_event(VK_OEM_5, 0x2B, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_KEYUP, 0);
  }

  PROCESS_INFORMATION process_{};
  NotepadWindows notepad_;
};

TEST_F(NotepadTest, DoubleClickWithAFillPendingAsksToTypeIt) {
  TrayStandIn tray;
  g_fillPending = true;
  DoubleClickInEdit();
  EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1000, 100); }, 10000));
}

TEST_F(NotepadTest, HotKeyTypedInNotepadAsksForThePicker) {
  TrayStandIn tray;
  DoubleClickInEdit();  // focus the edit
  test::PumpUntil([] { return false; }, 300);
  TypeHotKey();
  EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1000, 101); }, 10000));
}

TEST_F(NotepadTest, RemovedHooksReportNothingAndReinstalledOnesReportAgain) {
  TrayStandIn tray;
  g_fillPending = true;
  ASSERT_TRUE(InstallHooks(false));
  DoubleClickInEdit();
  TypeHotKey();
  EXPECT_FALSE(test::PumpUntil([&] { return !tray.requests().empty(); }, 1500));

  ASSERT_TRUE(InstallHooks(true));
  test::PumpUntil([] { return false; }, 300);  // lets the double-click time pass
  DoubleClickInEdit();
  EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1000, 100); }, 10000));
}

// The hook runs in this process too (it holds the bridge, like the program): reports of
// its own windows are not sent.
TEST(RealHookTest, OwnWindowsAreNotReported) {
  ASSERT_NE(test::EnsureBridge(), nullptr);
  ASSERT_TRUE(InstallHooks(true));
  TrayStandIn tray;
  g_fillPending = true;
  HWND own = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(own, nullptr);
  PostMessageA(own, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(own, WM_CHAR, 28, 0x2B0001);
  EXPECT_FALSE(test::PumpUntil([&] { return !tray.requests().empty(); }, 1000));
  DestroyWindow(own);
  g_fillPending = false;
  InstallHooks(false);
}

}  // namespace
}  // namespace velkor
