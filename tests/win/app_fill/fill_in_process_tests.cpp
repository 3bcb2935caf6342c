// The whole road of a fill through another program, with the bridge and the tray window
// in this process (a bridge window lives as long as its process, so this test has a
// program of its own): the hook library loaded into Wine's notepad reports a real double
// click, the bridge asks the tray window, the tray window types Ctrl+V into notepad's
// edit field; the hot key Ctrl+\ typed in notepad reaches the tray window as the
// picker request.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <utility>
#include <vector>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "app/tray_wnd.h"
#include "picker/info_picker_dlg.h"
#include "tests/win_support/clipboard.h"
#include "tests/win_support/input.h"
#include "tests/win_support/notepad.h"
#include "tests/win_support/pump.h"
#include "tests/win_support/top_windows.h"
#include "tests/win_support/tray_icon.h"
#include "tests/win_support/tray_icon_environment.h"

namespace velkor::test {
namespace {

std::vector<std::pair<WPARAM, LPARAM>>* g_requests = nullptr;

LRESULT CALLBACK WatchRequests(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == 0x402 && g_requests) g_requests->push_back({wp, lp});
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// The bridge and the tray window of this process, the value put on the clipboard and the
// pending flag set here, as the picker does.
TEST(FillThroughAnotherProgram, DoubleClickInNotepadPastesOnceAndCtrlBackslashAsksForThePicker) {
  ASSERT_TRUE(StartHookBridge(GetModuleHandleA(nullptr)));
  ASSERT_TRUE(PumpUntil([] { return BridgeWindow() != nullptr; }, 5000));
  CTrayWnd tray;
  ASSERT_TRUE(tray.LoadFrame(137, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr));
  g_trayWindow.store(&tray);
  std::vector<std::pair<WPARAM, LPARAM>> requests;
  g_requests = &requests;
  ASSERT_TRUE(SetWindowSubclass(tray.m_hWnd, WatchRequests, 1, 0));
  ASSERT_TRUE(InstallHooks(true));
  Notepad np;
  ASSERT_NE(np.edit, nullptr);
  HWND edit = np.edit;

  ASSERT_TRUE(SetClipboardText("FillValue1"));
  g_fillPending.store(true);
  ClickInto(edit, 2);
  EXPECT_TRUE(PumpUntil([&] { return EditText(edit) == "FillValue1"; }, 5000)) << EditText(edit);
  EXPECT_FALSE(g_fillPending.load());
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], (std::pair<WPARAM, LPARAM>(1000, 100)));
  requests.clear();

  // No value chosen since: a further double click types nothing.
  ASSERT_TRUE(SetClipboardText("SecondValue"));
  ClickInto(edit, 2);
  PumpFor(1000);
  EXPECT_EQ(EditText(edit), "FillValue1");
  for (const auto& r : requests) EXPECT_NE(r.second, 100) << "a request after the fill";

  // The hot key typed in notepad: the picker request, which opens and then closes it.
  requests.clear();
  TypeCtrlBackslash();
  EXPECT_TRUE(PumpUntil([&] { return tray.IsPickerOpen(); }, 5000));
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], (std::pair<WPARAM, LPARAM>(1000, 101)));
  ClickInto(edit, 1);
  PumpFor(300);
  TypeCtrlBackslash();
  EXPECT_TRUE(PumpUntil([&] { return !tray.IsPickerOpen(); }, 5000));

  InstallHooks(false);
  RemoveWindowSubclass(tray.m_hWnd, WatchRequests, 1);
  g_requests = nullptr;
  g_trayWindow.store(nullptr);
  RemoveTrayIcon(tray.m_hWnd);
}

}  // namespace
}  // namespace velkor::test
