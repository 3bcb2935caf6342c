#pragma once
// CMenu: a menu handle with an object, and the owner-draw routing of menu items.
//
// A CMenu that holds a handle (LoadMenu, CreatePopupMenu, Attach) is in the menu map, so
// CMenu::FromHandle finds it. When any of our windows receives
//   WM_DRAWITEM    with ODT_MENU: the CMenu that owns the item data gets DrawItem (the
//                  popup's own CMenu, DRAWITEMSTRUCT::hwndItem, is asked first); item data
//                  no CMenu owns is not routed;
//   WM_MEASUREITEM with ODT_MENU: the CMenu that owns the item data (OwnsItemData; by
//                  default: one of its items carries that data) gets MeasureItem; with no
//                  item data (0), the CMenu whose menu holds an item of that id; item data
//                  no CMenu owns is not routed.
// A CMenu subclass (e.g. the side-bar menu) overrides MeasureItem/DrawItem and keeps a
// record per item in its item data.
#include <windows.h>

#include <string>

namespace velkor {

class CWnd;

class CMenu {
 public:
  CMenu();
  // Destroys the menu it holds: Detach first a popup that belongs to another menu.
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;

  static CMenu* FromHandle(HMENU menu);  // the object attached to that handle, or nullptr
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  BOOL Attach(HMENU menu);  // FALSE if this object already holds one or menu is null
  HMENU Detach();
  BOOL LoadMenu(UINT resourceId);
  BOOL LoadMenu(const char* resourceName);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();

  // The attached object of the submenu at `pos` (nullptr if none is attached).
  CMenu* GetSubMenu(int pos) const;
  HMENU GetSubMenuHandle(int pos) const { return ::GetSubMenu(m_hMenu, pos); }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
  std::string GetMenuString(UINT item, UINT flags) const;
  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr) {
    return ::AppendMenuA(m_hMenu, flags, idOrPopup, text);
  }
  BOOL InsertMenu(UINT pos, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr) {
    return ::InsertMenuA(m_hMenu, pos, flags, idOrPopup, text);
  }
  BOOL ModifyMenu(UINT pos, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr) {
    return ::ModifyMenuA(m_hMenu, pos, flags, idOrPopup, text);
  }
  BOOL RemoveMenu(UINT pos, UINT flags) { return ::RemoveMenu(m_hMenu, pos, flags); }
  DWORD CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
  BOOL EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
  // Tracks this popup; the owner receives WM_INITMENUPOPUP, the owner-draw requests and the
  // chosen command. With TPM_RETURNCMD the command is returned instead.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* ignored = nullptr);

  virtual void MeasureItem(MEASUREITEMSTRUCT* mis);  // base: nothing
  virtual void DrawItem(DRAWITEMSTRUCT* dis);        // base: nothing
  virtual bool OwnsItemData(ULONG_PTR data) const;   // base: an item of m_hMenu has it

  // Owner-draw routing, used by CWnd::WindowProc. TRUE when a CMenu took the request.
  static BOOL RouteMeasureItem(MEASUREITEMSTRUCT* mis);
  static BOOL RouteDrawItem(DRAWITEMSTRUCT* dis);
};

}  // namespace velkor
