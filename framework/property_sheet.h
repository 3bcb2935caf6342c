#pragma once
// CPropertySheet: the common-controls property sheet, made as a child window of another
// window (the editor embeds one under its banner).
//
// Create builds the sheet modeless (PSH_MODELESS) from the pages added so far. Just before
// the sheet's dialog is made (PSCB_PRECREATE) its template is turned into a child one: the
// popup, caption and frame styles go, WS_CHILD | DS_CONTROL and the given styles come in,
// and the given extended styles are added. The template may be a DLGTEMPLATE (Wine) or a
// DLGTEMPLATEEX (Windows): the signature word decides. The sheet's own OK, Cancel, Apply
// and Help buttons are hidden and the sheet shrinks to its tab control and pages.
//
// Keys: Tab, the arrows, Enter, Escape and mnemonics belong to the dialog that holds the
// sheet (its IsDialogMessage walks into the sheet and its pages, which are control
// parents), so focus moves between the pages' controls and the holder's buttons. The
// sheet's own page switching keys (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Up/Down) go to
// PSM_ISDIALOGMESSAGE from PreTranslateMessage, which the program's pump calls for every
// message of a window inside the sheet.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "framework/wnd.h"

namespace velkor {

class CPropertyPage;

class CPropertySheet : public CWnd {
 public:
  CPropertySheet() = default;
  ~CPropertySheet() override;

  // Appends a page (tab order = order of adding). The caller keeps owning the page object,
  // which must live as long as the sheet's window. On a created sheet the tab is added at
  // once.
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;

  // Makes the sheet a child of parent. style is added to WS_CHILD | DS_CONTROL (the editor
  // passes WS_CHILD | WS_VISIBLE | WS_TABSTOP), exStyle to the sheet's extended styles
  // (WS_EX_CONTROLPARENT). FALSE when the sheet could not be made or exists already.
  BOOL Create(CWnd* parent, DWORD style, DWORD exStyle);

  // Before Create: the page the sheet opens on. Afterwards: switches the sheet to it.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  // The index of the page shown (the start page before Create); -1 when none.
  int GetActiveIndex() const;
  CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }

  // The sheet's tab control (PSM_GETTABCONTROL); nullptr before Create.
  HWND GetTabControl() const;

  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);
  void HideStandardButtons();

  std::vector<CPropertyPage*> m_pages;
  int m_startPage = 0;
};

}  // namespace velkor
