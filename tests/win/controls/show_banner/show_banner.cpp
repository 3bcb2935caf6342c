// Plays the program's banner (or the GIF file named on the command line) at (4, 0) of a
// window, as the editor does, with a link beside it in each colour state (plain, visited,
// focused, under the mouse), for a few seconds (long enough for a screenshot), then quits.
// Opening a link runs this program again with "--quit" as the ".htm" handler, through a
// private HKEY_CLASSES_ROOT, so nothing else starts.
//   wine gif_banner_show.exe &  sleep 4; import -window root banner.png
#include <windows.h>

#include <cstring>
#include <string>

#include "controls/gif_banner.h"
#include "framework/common_controls.h"
#include "tests/win/controls/show/link_states_show.h"

namespace velkor {
namespace {

class CBannerShowWnd : public show::CShowWnd {
 public:
  void OnDestroy() override {
    if (banner) banner->Close();  // as the editor does
    CWnd::OnDestroy();
  }
  CGifBanner* banner = nullptr;
};

}  // namespace
}  // namespace velkor

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
  using namespace velkor;
  if (std::strstr(cmdLine, "--quit")) return 0;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string gif = cmdLine && *cmdLine ? std::string(cmdLine) : std::string();
  if (gif.empty()) {
    // <build>/win/bin/this.exe -> <build>/win/program/fastlog/velkor.gif
    std::string bin = self;
    bin = bin.substr(0, bin.rfind('\\'));
    gif = bin.substr(0, bin.rfind('\\')) + "\\program\\fastlog\\velkor.gif";
  }
  show::CQuitHtmHandler handler("Software\\VelkorTests\\BannerShowClasses", "velkor-banner-show.htm");

  EnsureCommonControls();
  CBannerShowWnd wnd;
  if (!wnd.CreateEx(0, nullptr, "banner", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 480, 90, nullptr, nullptr))
    return 1;
  SetForegroundWindow(wnd.m_hWnd);
  UpdateWindow(wnd.m_hWnd);

  CGifBanner banner;
  wnd.banner = &banner;
  banner.Init(wnd.m_hWnd);
  banner.LoadFile(gif);
  banner.SetOrigin(4, 0);
  banner.Play();

  show::CStateLinks links(wnd.m_hWnd, handler.Page(), 360, 4, 110, 16, 20);
  show::RunShow(wnd, links);
  return 0;
}
