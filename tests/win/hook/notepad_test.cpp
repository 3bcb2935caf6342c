// The real vlkhook.dll in Wine's notepad: a double click and Ctrl+\ made with synthesized
// input reach the bridge of this process as the tray window's requests.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "app/app_globals.h"
#include "app/hook_bridge.h"
#include "hook_test_support.h"

namespace velkor {
namespace {

using test::TrayStandIn;

class NotepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(test::EnsureBridge(), nullptr);
    ASSERT_TRUE(InstallHooks(true));
    notepad_ = std::make_unique<test::Notepad>();
    ASSERT_TRUE(notepad_->Started());
    ASSERT_NE(notepad_->window, nullptr);
    ASSERT_NE(notepad_->edit, nullptr);
    SetWindowPos(notepad_->window, HWND_TOPMOST, 100, 100, 480, 360, SWP_SHOWWINDOW);
    SetForegroundWindow(notepad_->window);
    test::PumpUntil([] { return false; }, 500);
  }

  void TearDown() override {
    InstallHooks(false);
    g_fillPending = false;
    notepad_.reset();
  }

  void DoubleClickInEdit() {
    SetForegroundWindow(notepad_->window);
    test::ClickCentre(notepad_->edit, 2);
  }

  std::unique_ptr<test::Notepad> notepad_;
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
  test::TypeCtrlBackslash();
  EXPECT_TRUE(test::PumpUntil([&] { return tray.Got(1000, 101); }, 10000));
}

TEST_F(NotepadTest, RemovedHooksReportNothingAndReinstalledOnesReportAgain) {
  TrayStandIn tray;
  g_fillPending = true;
  ASSERT_TRUE(InstallHooks(false));
  DoubleClickInEdit();
  test::TypeCtrlBackslash();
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
