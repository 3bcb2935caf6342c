// CMenu: the menu map and the owner-draw routing of menu items. See menu.h.
#include "framework/menu.h"

#include <vector>

#include "framework/handle_map.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

namespace velkor {

namespace {

HandleMap<HMENU, CMenu>& Menus() {
  static HandleMap<HMENU, CMenu> map;
  return map;
}

bool MenuHoldsId(HMENU menu, UINT id) {
  const int count = ::GetMenuItemCount(menu);
  for (int pos = 0; pos < count; ++pos) {
    if (::GetMenuItemID(menu, pos) == id) return true;
  }
  return false;
}

// The first of `menus` that owns item data `data` (none for 0).
CMenu* OwnerOfItemData(const std::vector<CMenu*>& menus, ULONG_PTR data) {
  if (!data) return nullptr;
  for (CMenu* menu : menus) {
    if (menu->OwnsItemData(data)) return menu;
  }
  return nullptr;
}

}  // namespace

CMenu::CMenu() = default;

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) { return Menus().Find(menu); }

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu) return FALSE;
  if (!Menus().Add(menu, this)) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  if (!menu) return nullptr;
  Menus().Remove(menu, this);
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::LoadMenu(UINT resourceId) {
  return LoadMenu(MAKEINTRESOURCEA(resourceId));
}

BOOL CMenu::LoadMenu(const char* resourceName) {
  if (m_hMenu) return FALSE;
  HMENU menu = ::LoadMenuA(AppInstance(), resourceName);
  if (!menu) return FALSE;
  if (!Attach(menu)) {
    ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  if (m_hMenu) return FALSE;
  HMENU menu = ::CreateMenu();
  if (!menu || !Attach(menu)) return FALSE;
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  HMENU menu = ::CreatePopupMenu();
  if (!menu || !Attach(menu)) return FALSE;
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  HMENU menu = Detach();
  return menu ? ::DestroyMenu(menu) : FALSE;
}

CMenu* CMenu::GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }

std::string CMenu::GetMenuString(UINT item, UINT flags) const {
  char text[512] = {};
  int length = ::GetMenuStringA(m_hMenu, item, text, sizeof text, flags);
  return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHwnd(owner), nullptr);
}

void CMenu::MeasureItem(MEASUREITEMSTRUCT*) {}

void CMenu::DrawItem(DRAWITEMSTRUCT*) {}

bool CMenu::OwnsItemData(ULONG_PTR data) const {
  if (!m_hMenu || !data) return false;
  const int count = ::GetMenuItemCount(m_hMenu);
  for (int pos = 0; pos < count; ++pos) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (::GetMenuItemInfoA(m_hMenu, static_cast<UINT>(pos), TRUE, &info) && info.dwItemData == data)
      return true;
  }
  return false;
}

BOOL CMenu::RouteMeasureItem(MEASUREITEMSTRUCT* mis) {
  if (!mis || mis->CtlType != ODT_MENU) return FALSE;
  const std::vector<CMenu*> menus = Menus().All();
  CMenu* target = OwnerOfItemData(menus, mis->itemData);
  // By id only an item without data: data that no menu owns is nobody's record.
  if (!target && !mis->itemData) {
    for (CMenu* menu : menus) {
      if (MenuHoldsId(menu->m_hMenu, mis->itemID)) {
        target = menu;
        break;
      }
    }
  }
  if (!target) return FALSE;
  target->MeasureItem(mis);
  return TRUE;
}

BOOL CMenu::RouteDrawItem(DRAWITEMSTRUCT* dis) {
  if (!dis || dis->CtlType != ODT_MENU) return FALSE;
  // Only the menu whose record the item data is draws it (a side-bar menu reads its
  // record through it): the popup's own object first, then any menu that owns the data.
  CMenu* target = FromHandle(reinterpret_cast<HMENU>(dis->hwndItem));
  if (target && !target->OwnsItemData(dis->itemData)) target = nullptr;
  if (!target) target = OwnerOfItemData(Menus().All(), dis->itemData);
  if (!target) return FALSE;
  target->DrawItem(dis);
  return TRUE;
}

}  // namespace velkor
