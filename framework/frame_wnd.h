#pragma once
// CFrameWnd: a top-level window made from a resource id (menu, icon and title string of
// that id), with a per-command update hook while one of its menus is tracked.
#include <windows.h>

#include <string>

#include "framework/wnd.h"

namespace velkor {

// Frame styles: accepted in LoadFrame's style, taken out before the window is created.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD kFrameOnlyStyles = 0x0000FFFF;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the window: class with icon `resourceId` (if present), menu `resourceId` (if
  // present and the window is not a child), title = string `resourceId` up to its first
  // "\n", or the program title (57344) when there is no such string.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr);

  // Called for every command item of a popup about to show (WM_INITMENUPOPUP of a popup
  // this window tracks or owns), before it shows; set check marks / enabling here, e.g.
  // with CheckMenuCommand. Separators and submenus are skipped. Base: nothing.
  virtual void OnUpdateMenuItem(HMENU popup, UINT id);
  static void CheckMenuCommand(HMENU popup, UINT id, bool checked);
  static void EnableMenuCommand(HMENU popup, UINT id, bool enabled);

  void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu) override;

  UINT m_nIDResource = 0;
  DWORD m_frameStyle = 0;  // the FWS_* bits given to LoadFrame
  std::string m_strTitle;
};

}  // namespace velkor
