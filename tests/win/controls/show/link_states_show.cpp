// The shared part of the link look-at programs. See link_states_show.h.
#include "tests/win/controls/show/link_states_show.h"

#include "framework/win_app.h"

namespace velkor::show {
namespace {

// Both timers run on the same window and are told apart by these ids.
constexpr UINT_PTR kHoverTimer = 1, kQuitTimer = 2;

// Writes the unnamed default value of root\sub, creating the levels in between. The stored size
// includes the terminating zero, as REG_SZ expects. If the key cannot be created, nothing is
// written.
void SetDefault(HKEY root, const std::string& sub, const std::string& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
}

}  // namespace

// Leftovers of an earlier run are deleted first, so the new tree starts empty. The override
// affects this process alone.
CQuitHtmHandler::CQuitHtmHandler(const char* classesKey, const char* pageName) : m_key(classesKey) {
  RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
  RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_classes,
                  nullptr);
  RegOverridePredefKey(HKEY_CLASSES_ROOT, m_classes);
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  SetDefault(m_classes, ".htm", "VelkorShowHtml");
  SetDefault(m_classes, "VelkorShowHtml\\shell\\open\\command", std::string("\"") + self + "\" --quit \"%1\"");
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  m_page = std::string(temp) + pageName;
  CloseHandle(CreateFileA(m_page.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

CQuitHtmHandler::~CQuitHtmHandler() {
  // The real HKEY_CLASSES_ROOT comes back before the private key is closed and its tree deleted.
  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  if (m_classes) RegCloseKey(m_classes);
  RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
  DeleteFileA(m_page.c_str());
}

BOOL CShowWnd::OnEraseBkgnd(HDC dc) {
  RECT r = GetClientRect();
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return TRUE;
}

void CShowWnd::OnTimer(UINT_PTR id) {
  if (id == kHoverTimer && hover) {
    RECT r = hover->GetWindowRect();
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // The timer would repeat every 300 ms; stopping it after one move leaves the mouse free
    // afterwards.
    KillTimer(kHoverTimer);
  }
  // Destroying the window is also what ends the loop in RunShow.
  if (id == kQuitTimer) DestroyWindow();
}

CStateLinks::CStateLinks(HWND parent, const std::string& page, int x, int y, int w, int h, int step) {
  m_font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
  const char* texts[] = {"链接：未访问", "链接：已访问", "链接：有焦点", "链接：鼠标在上"};
  for (int i = 0; i < 4; ++i) {
    // With y = 4 and step = 20 the four links stand at 4, 24, 44 and 64.
    HWND hwnd = CreateWindowExA(0, "Static", texts[i], WS_CHILD | WS_VISIBLE, x, y + step * i, w, h, parent,
                                nullptr, nullptr, nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    m_links.push_back(std::make_unique<CHyperLink>());
    m_links.back()->SetLinkTarget(page);
    m_links.back()->SubclassWindow(hwnd);
    m_links.back()->ChangeLinkStyle(0, LinkHoverColour, TRUE);
  }
}

CStateLinks::~CStateLinks() {
  // Members are destroyed after the destructor's body, so without this line the font would be
  // deleted while the link objects still exist.
  m_links.clear();
  DeleteObject(m_font);
}

void RunShow(CShowWnd& wnd, CStateLinks& links) {
  wnd.hover = links.m_links[3].get();
  // Visited: a press and a release open the page; then the focus moves on to the third.
  links.m_links[1]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  links.m_links[1]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  links.m_links[2]->SetFocus();

  wnd.SetTimer(kHoverTimer, 300);
  wnd.SetTimer(kQuitTimer, 8000);
  MSG msg;
  // IsWindow is tested before each wait, so the loop ends after the quit timer without needing a
  // WM_QUIT. The comparison with 0 also stops it when GetMessageA fails with -1.
  while (IsWindow(wnd.m_hWnd) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (!CWinApp::FilterMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace velkor::show
