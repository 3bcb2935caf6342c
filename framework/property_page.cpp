// CPropertyPage: the page description a property sheet creates the page from. See
// property_page.h.
#include "framework/property_page.h"

#include "framework/win_app.h"

namespace velkor {

CPropertyPage::CPropertyPage(UINT templateId, const char* caption)
    : CDialog(templateId, nullptr), m_caption(caption ? caption : "") {
  m_psp.dwSize = sizeof m_psp;
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
  m_psp.pfnDlgProc = CDialog::PageDialogProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(static_cast<CDialog*>(this));
}

CPropertyPage::~CPropertyPage() {
  // The sheet destroys the page windows; one still alive here would talk to a dead object.
  if (m_hWnd && ::IsWindow(m_hWnd)) UnsubclassWindow();
}

PROPSHEETPAGEA& CPropertyPage::GetPSP() {
  m_psp.hInstance = AppInstance();
  if (!m_caption.empty()) {
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_caption.c_str();
  }
  return m_psp;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

}  // namespace velkor
