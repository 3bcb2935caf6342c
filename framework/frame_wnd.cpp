// CFrameWnd: a window made from a resource id, and the menu update hook. See frame_wnd.h.
#include "framework/frame_wnd.h"

#include "framework/win_app.h"

namespace velkor {

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent) {
  if (m_hWnd) return FALSE;
  m_nIDResource = resourceId;
  // The default style 0x00CF8000 splits into 0x8000, kept here, and 0x00CF0000 for the window. The
  // whole low word is taken out, so class-specific style bits never reach CreateEx.
  m_frameStyle = style & kFrameOnlyStyles;
  const DWORD windowStyle = style & ~kFrameOnlyStyles;
  HINSTANCE instance = AppInstance();

  std::string title = LoadResString(resourceId);
  const size_t newline = title.find('\n');
  if (newline != std::string::npos) title.resize(newline);
  // Also reached when the string begins with a newline, because the cut then leaves nothing.
  if (title.empty()) title = LoadResString(kAppTitleStringId);
  m_strTitle = title;

  // LR_SHARED leaves both icons to the system, so they must not be destroyed here.
  HICON icon = static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                                               0, 0, LR_DEFAULTSIZE | LR_SHARED));
  HICON smallIcon = static_cast<HICON>(::LoadImageA(
      instance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
      ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  // A window class accepts a system colour index plus one in place of a brush, so there is no
  // brush to free.
  const char* className =
      RegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon, smallIcon);
  if (!className) return FALSE;

  HMENU menu = nullptr;
  // For a child window the menu argument of window creation is the control id, so no menu is
  // loaded.
  if (!(windowStyle & WS_CHILD)) menu = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
  if (!CreateEx(0, className, m_strTitle.c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, SafeHwnd(parent), menu)) {
    // A created window destroys its menu itself; after a failed creation the menu still belongs to
    // this method.
    if (menu) ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

void CFrameWnd::OnUpdateMenuItem(HMENU, UINT) {}

void CFrameWnd::CheckMenuCommand(HMENU popup, UINT id, bool checked) {
  ::CheckMenuItem(popup, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CFrameWnd::EnableMenuCommand(HMENU popup, UINT id, bool enabled) {
  ::EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu) {
  if (!sysMenu && popup) {
    // The count is read once and items are visited by position, so OnUpdateMenuItem should change
    // their state without adding or removing any. A failed count of -1 skips the loop.
    const int count = ::GetMenuItemCount(popup);
    for (int pos = 0; pos < count; ++pos) {
      const UINT id = ::GetMenuItemID(popup, pos);
      if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separator, submenu
      OnUpdateMenuItem(popup, id);
    }
  }
  CWnd::OnInitMenuPopup(popup, index, sysMenu);
}

}  // namespace velkor
