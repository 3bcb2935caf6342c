// Shows four links, one in each colour state (plain, visited, focused, under the mouse),
// beside the about page in a property sheet, for a few seconds (long enough for a
// screenshot), then quits. Opening a link runs this program again with "--quit" as the
// ".htm" handler, through a private HKEY_CLASSES_ROOT, so nothing else starts.
//   wine hyper_link_show.exe &  sleep 5; import -window root links.png
#include <windows.h>

#include <cstring>

#include "controls/page_about.h"
#include "framework/common_controls.h"
#include "framework/property_sheet.h"
#include "tests/win/controls/show/link_states_show.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
  using namespace velkor;
  if (std::strstr(cmdLine, "--quit")) return 0;
  show::CQuitHtmHandler handler("Software\\VelkorTests\\HyperLinkShowClasses", "velkor-link-show.htm");

  EnsureCommonControls();
  show::CShowWnd wnd;
  if (!wnd.CreateEx(0, nullptr, "links", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 760, 420, nullptr, nullptr))
    return 1;
  SetForegroundWindow(wnd.m_hWnd);
  show::CStateLinks links(wnd.m_hWnd, handler.Page(), 20, 30, 200, 20, 40);

  CPropertySheet sheet;
  CPageAbout about;
  sheet.AddPage(&about);
  sheet.Create(&wnd, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
  SetWindowPos(sheet.m_hWnd, nullptr, 300, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  show::RunShow(wnd, links);
  return 0;
}
