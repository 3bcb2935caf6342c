#include "controls/page_about.h"

#include "res/resource_ids.h"

namespace velkor {

const char kAboutAuthorTarget[] = "mailto:design@velkor.example.com";
const char kAboutSupportTarget[] = "mailto:support@velkor.example.com";

CPageAbout::CPageAbout() : CPropertyPage(IDD_PAGE_ABOUT) {}

void CPageAbout::DoDataExchange() {
  // A page shown again by another sheet has new controls: the links follow them.
  if (m_supportLink.m_hWnd != nullptr) m_supportLink.UnsubclassWindow();
  if (m_authorLink.m_hWnd != nullptr) m_authorLink.UnsubclassWindow();
  m_supportLink.SubclassDlgItem(IDC_ABOUT_SUPPORT, this);
  m_authorLink.SubclassDlgItem(IDC_ABOUT_AUTHOR, this);
}

BOOL CPageAbout::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_authorLink.SetLinkTarget(kAboutAuthorTarget);
  m_supportLink.SetLinkTarget(kAboutSupportTarget);
  m_authorLink.ChangeLinkStyle(0, LinkHoverColour, TRUE);
  m_supportLink.ChangeLinkStyle(0, LinkHoverColour, TRUE);
  return TRUE;
}

LRESULT CPageAbout::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The default handling first: a link sets its own text colour there.
  const LRESULT brush = CPropertyPage::WindowProc(message, wParam, lParam);
  if (message != WM_CTLCOLORSTATIC) return brush;
  SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

}  // namespace velkor
