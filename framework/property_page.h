#pragma once
// CPropertyPage: one page of a property sheet (CPropertySheet), a dialog made from its own
// template by the common-controls sheet the first time the page is shown.
//
// The page hands the sheet a PROPSHEETPAGEA whose dialog procedure is
// CDialog::PageDialogProc: the page window is bound to this object on WM_INITDIALOG, so
// OnInitDialog (and with it DoDataExchange) runs as for any other dialog of the program,
// and from then on its messages go through CWnd::Dispatch. The sheet owns and destroys the
// page windows; the object lives on (it belongs to whoever made it) and can be shown again
// by another sheet.
//
// The tab shows the caption of the page's template, or the caption given here.
#include <windows.h>
#include <prsht.h>

#include <string>

#include "framework/dialog.h"

namespace velkor {

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, const char* caption = nullptr);
  ~CPropertyPage() override;

  // The description the sheet creates this page from.
  PROPSHEETPAGEA& GetPSP();
  // The sheet that shows this page, or nullptr before AddPage; valid while that sheet lives.
  CPropertySheet* GetSheet() const { return m_pSheet; }

  // A page is not a modal or modeless dialog of its own: these are refused.
  INT_PTR DoModal() override { return -1; }
  BOOL Create(UINT, CWnd* = nullptr) override { return FALSE; }

  // Enter and Escape inside a page belong to the window that holds the sheet: the page
  // itself never ends (base: nothing).
  void OnOK() override;
  void OnCancel() override;

 private:
  friend class CPropertySheet;
  PROPSHEETPAGEA m_psp{};
  std::string m_caption;
  CPropertySheet* m_pSheet = nullptr;
};

}  // namespace velkor
