#pragma once
// CSideBarMenu: a popup menu built from a menu resource whose items inside popups are
// drawn by the menu itself: a 24 x 24 icon column, a gradient behind the selected item,
// embossed text for disabled items, right-aligned shortcuts after a tab, and on the popup
// whose first item is command 32771 a 21-pixel vertical bar with the program's title.
//
// Loading builds a CSideBarMenu per popup (attached to the popup's handle, so the
// framework's owner-draw routing reaches it) and one SideBarMenuItem record per item (the
// item's item data). ReleaseItems throws the whole tree away; the tray builds it afresh for
// every opening.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/menu.h"

namespace velkor {

// The version class of the running Windows (0..3), computed once at start-up.
extern const int OsVersionClass;
// True for the classes 1 and 3 (Windows 95 family 4+, NT family 4+).
extern const bool HasModernShell;

// The record of one item, handed back by the system as itemData.
struct SideBarMenuItem {
  std::wstring text;     // UTF-16
  bool hasText = false;  // text may be absent
  UINT flags = 0;        // as passed to AppendMenuA (always with MF_OWNERDRAW)
  UINT_PTR id = 0;       // command id, or the popup's handle for a popup item

  void SetText(const char* narrow);   // from the ANSI code page; null: absent
  void SetText(const wchar_t* wide);  // null: absent
  std::string GetText() const;        // in the ANSI code page; empty when absent
};

class CSideBarMenu : public CMenu {
 public:
  CSideBarMenu();
  ~CSideBarMenu() override;

  void DrawItem(DRAWITEMSTRUCT* dis) override;
  void MeasureItem(MEASUREITEMSTRUCT* mis) override;
  bool OwnsItemData(ULONG_PTR data) const override;

  // Builds the whole tree from menu resource `id` (low 16 bits) / `name` of the program's
  // resources. FALSE when the resource is missing or unreadable or no menu can be made;
  // the object must hold no menu when called.
  virtual BOOL LoadFromResource(UINT id);
  virtual BOOL LoadFromResource(LPCSTR name);
  // Deletes the popups' objects (last first), the records, and destroys the menu.
  virtual void ReleaseItems();

  // Adds one owner-drawn item; id 0 makes a separator whatever the text.
  BOOL AppendItem(const wchar_t* text, UINT flags, UINT_PTR id);
  // Pads the labels before a tab so that the shortcuts line up.
  void PadShortcutColumn();

  const std::vector<std::unique_ptr<SideBarMenuItem>>& Items() const { return m_items; }
  size_t SubMenuCount() const { return m_subMenus.size(); }

 private:
  class TreeSink;
  void PaintSideBar(HDC dc, const RECT& item);

  std::vector<std::unique_ptr<SideBarMenuItem>> m_items;
  std::vector<std::unique_ptr<CSideBarMenu>> m_subMenus;
};

}  // namespace velkor
