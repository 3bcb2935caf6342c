#include "tests/win/picker/test_support.h"

namespace velkor::test {

CStandInTray::CStandInTray() { CreateEx(0, nullptr, "stand-in tray", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }

BOOL CStandInTray::OnCommand(WPARAM wParam, LPARAM) {
  commands.push_back(LOWORD(wParam));
  return TRUE;
}

std::vector<MenuEntry> ReadMenu(HMENU menu) {
  std::vector<MenuEntry> out;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[512] = {};
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
    mii.dwTypeData = text;
    mii.cch = sizeof(text);
    // TRUE looks items up by position, so submenus are reached without needing an id.
    GetMenuItemInfoA(menu, i, TRUE, &mii);
    MenuEntry e;
    e.text = text;
    if (mii.hSubMenu) e.items = ReadMenu(mii.hSubMenu);
    else e.id = mii.wID;
    out.push_back(std::move(e));
  }
  return out;
}

namespace {
bool Lists(const std::vector<MenuEntry>& menu, UINT id) {
  for (const MenuEntry& e : menu)
    if ((e.items.empty() && e.id == id) || Lists(e.items, id)) return true;
  return false;
}
}  // namespace

// The popup returns choice even when it does not list id, so the captured menu is searched
// afterwards; a click that opens no menu leaves tracked unchanged and gives false.
bool CTestPicker::ChooseThroughMenu(UINT buttonId, UINT id) {
  choice = id;
  const int before = tracked;
  SendClick(*this, buttonId);
  // Later popups count as cancelled again.
  choice = 0;
  return tracked == before + 1 && Lists(lastMenu, id);
}

void SendClick(CWnd& dialog, UINT buttonId, UINT code) {
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(buttonId, code),
                     reinterpret_cast<LPARAM>(dialog.GetDlgItem(buttonId)));
}

}  // namespace velkor::test
