// The picker with the real tray window: the tray opens it, tells it about the navigation
// window, and forgets it when the picker closes itself.
#include <gtest/gtest.h>

#include "app/tray_wnd.h"
#include "picker/info_picker_dlg.h"
#include "store/info_store.h"
#include "tests/win/picker/test_support.h"

namespace velkor {
namespace {

// A tray window whose navigation window is a plain stand-in.
class CTrayWithStandInNavigator : public CTrayWnd {
 protected:
  CWnd* OpenNavigator() override {
    struct CNav : CWnd {
      void PostNcDestroy() override { delete this; }
    };
    auto* nav = new CNav;
    nav->CreateEx(0, nullptr, "navigator", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    return nav;
  }
};

TEST(PickerWithTray, NavigatorStateReachesThePickerAndClosingClearsTheTraysPointer) {
  CTrayWithStandInNavigator tray;
  ASSERT_TRUE(tray.LoadFrame(137, WS_OVERLAPPEDWINDOW, nullptr));
  tray.SendMessage(WM_COMMAND, CTrayWnd::kCmdPicker, 0);
  CInfoPickerDlg* picker = tray.Picker();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->IsWindow());
  EXPECT_EQ(picker->Button(1015).GetState(), 0);

  CMenu menu;
  ASSERT_TRUE(picker->BuildProgramMenu(&menu));
  EXPECT_EQ(menu.GetMenuString(32772, MF_BYCOMMAND), "显示导航窗(&N)");
  menu.DestroyMenu();

  tray.SendMessage(WM_COMMAND, CTrayWnd::kCmdNavigator, 0);
  ASSERT_TRUE(tray.IsNavigatorOpen());
  EXPECT_EQ(picker->Button(1015).GetState(), 1) << "the tray pressed the navigation button";
  ASSERT_TRUE(picker->BuildProgramMenu(&menu));
  EXPECT_EQ(menu.GetMenuString(32771, MF_BYCOMMAND), "关闭信息选择窗");
  EXPECT_EQ(menu.GetMenuString(32772, MF_BYCOMMAND), "关闭导航窗");
  menu.DestroyMenu();

  // The picker's own close button, clicked: the tray forgets it, and 32771 opens a new one.
  HWND old = picker->m_hWnd;
  test::PumpFor(30);
  test::ClickInto(picker->GetDlgItem(1014), 1);
  test::PumpUntil([&] { return !IsWindow(old); }, 2000);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_FALSE(tray.IsPickerOpen());
  tray.SendMessage(WM_COMMAND, CTrayWnd::kCmdPicker, 0);
  ASSERT_TRUE(tray.IsPickerOpen());
  EXPECT_EQ(tray.Picker()->Button(1015).GetState(), 1) << "a new picker starts pressed while the navigator is open";
  // 32771 again closes it through WM_CLOSE.
  tray.SendMessage(WM_COMMAND, CTrayWnd::kCmdPicker, 0);
  test::PumpFor(20);
  EXPECT_FALSE(tray.IsPickerOpen());
  tray.DestroyWindow();
}

}  // namespace
}  // namespace velkor
