// Plays the program's banner (or the GIF file named on the command line) at (4, 0) of a
// window, as the editor does, with a link beside it in each colour state (plain, visited,
// focused, under the mouse), for a few seconds (long enough for a screenshot), then quits.
// Opening a link runs this program again with "--quit" as the ".htm" handler, through a
// private HKEY_CLASSES_ROOT, so nothing else starts.
//   wine gif_banner_show.exe &  sleep 4; import -window root banner.png
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/gif_banner.h"
#include "controls/hyper_link.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

namespace velkor {
namespace {

constexpr char kClassesKey[] = "Software\\VelkorTests\\BannerShowClasses";
constexpr UINT_PTR kHoverTimer = 1, kQuitTimer = 2;

void SetDefault(HKEY root, const std::string& sub, const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
}

class CShowWnd : public CWnd {
 public:
  BOOL OnEraseBkgnd(HDC dc) override {
    RECT r = GetClientRect();
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return TRUE;
  }
  void OnTimer(UINT_PTR id) override {
    if (id == kHoverTimer && hover) {
      RECT r = hover->GetWindowRect();
      SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      KillTimer(kHoverTimer);
    }
    if (id == kQuitTimer) DestroyWindow();
  }
  void OnDestroy() override {
    if (banner) banner->Close();  // as the editor does
    CWnd::OnDestroy();
  }
  CHyperLink* hover = nullptr;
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

  HKEY classes = nullptr;
  RegDeleteTreeA(HKEY_CURRENT_USER, kClassesKey);
  RegCreateKeyExA(HKEY_CURRENT_USER, kClassesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &classes, nullptr);
  RegOverridePredefKey(HKEY_CLASSES_ROOT, classes);
  SetDefault(classes, ".htm", "VelkorShowHtml");
  SetDefault(classes, "VelkorShowHtml\\shell\\open\\command", std::string("\"") + self + "\" --quit \"%1\"");
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string page = std::string(temp) + "velkor-banner-show.htm";
  CloseHandle(CreateFileA(page.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  CShowWnd wnd;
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

  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  const char* texts[] = {"链接：未访问", "链接：已访问", "链接：有焦点", "链接：鼠标在上"};
  std::vector<std::unique_ptr<CHyperLink>> links;
  for (int i = 0; i < 4; ++i) {
    HWND hwnd = CreateWindowExA(0, "Static", texts[i], WS_CHILD | WS_VISIBLE, 360, 4 + 20 * i, 110, 16,
                                wnd.m_hWnd, nullptr, nullptr, nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    links.push_back(std::make_unique<CHyperLink>());
    links.back()->SetLinkTarget(page);
    links.back()->SubclassWindow(hwnd);
    links.back()->ChangeLinkStyle(0, LinkHoverColour, TRUE);
  }
  wnd.hover = links[3].get();
  // Visited: a press and a release open the page; then the focus moves on to the third.
  links[1]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  links[1]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  links[2]->SetFocus();

  wnd.SetTimer(kHoverTimer, 300);
  wnd.SetTimer(kQuitTimer, 8000);
  MSG msg;
  while (IsWindow(wnd.m_hWnd) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!CWinApp::FilterMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  links.clear();
  DeleteObject(font);
  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  RegCloseKey(classes);
  RegDeleteTreeA(HKEY_CURRENT_USER, kClassesKey);
  DeleteFileA(page.c_str());
  return 0;
}
