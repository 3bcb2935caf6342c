// Opens the tray menu at (60, 60) over a plain window, with the first item checked and the
// home-page item disabled; moves the selection down by the count given on the command line,
// keeps the menu open for a few seconds (long enough for a screenshot) and quits.
#include <windows.h>

#include <cstdlib>

#include "controls/menu_image_list.h"
#include "controls/side_bar_menu.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

namespace velkor {
namespace {

constexpr UINT_PTR kStepTimer = 1, kCloseTimer = 2;

class CShowWnd : public CWnd {
 public:
  explicit CShowWnd(int downs) : m_downs(downs) {}
  void OnTimer(UINT_PTR id) override {
    if (id == kStepTimer && m_downs-- > 0) {
      ::keybd_event(VK_DOWN, 0x50, 0, 0);
      ::keybd_event(VK_DOWN, 0x50, KEYEVENTF_KEYUP, 0);
      return;
    }
    if (id == kCloseTimer) ::EndMenu();
  }
  int m_downs;
};

}  // namespace
}  // namespace velkor

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int) {
  using namespace velkor;
  const int downs = std::atoi(cmdLine);
  CreateMenuImageList(instance);
  CShowWnd wnd(downs);
  if (!wnd.CreateEx(0, nullptr, "menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr))
    return 1;
  CSideBarMenu menu;
  if (!menu.LoadFromResource(137u)) return 2;
  HMENU popup = ::GetSubMenu(menu.m_hMenu, 0);
  ::CheckMenuItem(popup, 32771, MF_BYCOMMAND | MF_CHECKED);
  ::EnableMenuItem(popup, 32774, MF_BYCOMMAND | MF_GRAYED);
  ::SetTimer(wnd.m_hWnd, kStepTimer, 400, nullptr);
  ::SetTimer(wnd.m_hWnd, kCloseTimer, 7000, nullptr);
  ::SetForegroundWindow(wnd.m_hWnd);
  ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, 60, 60, 0, wnd.m_hWnd, nullptr);
  menu.ReleaseItems();
  wnd.DestroyWindow();
  return 0;
}
