// CInfoEditorDlg: the editor dialog, its sheet of seven pages, banner and buttons. See
// info_editor_dlg.h.
#include "editor/info_editor_dlg.h"

#include <commctrl.h>

#include "app/browser_integration.h"
#include "controls/gif_banner.h"
#include "controls/page_about.h"
#include "editor/page_bmark.h"
#include "editor/page_ic_fold.h"
#include "editor/page_net_log.h"
#include "editor/page_pinfo.h"
#include "editor/page_setting.h"
#include "editor/page_sfind.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/program_paths.h"

namespace velkor {

namespace {

constexpr char kBannerFile[] = "\\fastlog\\velkor.gif";
constexpr char kHelpFile[] = "\\help.htm";

}  // namespace

CInfoEditorDlg::CInfoEditorDlg(CWnd* parent)
    : CDialog(IDD_INFO_EDITOR, parent),
      m_pageNetLog(std::make_unique<CPageNetLog>()),
      m_pagePinfo(std::make_unique<CPagePinfo>()),
      m_pageIcFold(std::make_unique<CPageIcFold>()),
      m_pageBmark(std::make_unique<CPageBmark>()),
      m_pageSFind(std::make_unique<CPageSFind>()),
      m_pageSetting(std::make_unique<CPageSetting>()),
      m_pageAbout(std::make_unique<CPageAbout>()) {
  m_handCursor = ::LoadCursorA(AppInstance(), MAKEINTRESOURCEA(IDC_HAND_CURSOR));
  m_icon = static_cast<HICON>(::LoadImageA(AppInstance(), MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON,
                                           ::GetSystemMetrics(SM_CXICON),
                                           ::GetSystemMetrics(SM_CYICON), 0));
  m_smallIcon = static_cast<HICON>(::LoadImageA(AppInstance(), MAKEINTRESOURCEA(IDI_APP),
                                                IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                ::GetSystemMetrics(SM_CYSMICON), 0));
}

CInfoEditorDlg::~CInfoEditorDlg() {
  // The window (and with it the sheet and the page windows) goes before the page objects.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  if (m_icon) ::DestroyIcon(m_icon);
  if (m_smallIcon) ::DestroyIcon(m_smallIcon);
}

CPropertyPage* CInfoEditorDlg::Page(int index) const {
  switch (index) {
    case 0: return m_pageNetLog.get();
    case 1: return m_pagePinfo.get();
    case 2: return m_pageIcFold.get();
    case 3: return m_pageBmark.get();
    case 4: return m_pageSFind.get();
    case 5: return m_pageSetting.get();
    case 6: return m_pageAbout.get();
    default: return nullptr;
  }
}

void CInfoEditorDlg::SetPage(int index) {
  if (index < 0 || index >= kPageCount) return;
  m_startPage = index;
  if (m_sheet.m_hWnd) m_sheet.SetActivePage(index);
}

RECT CInfoEditorDlg::BannerStrip(const RECT& client) {
  return RECT{2, 0, client.right - 4, 32};
}

BOOL CInfoEditorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // 1. icons  2. the normal pointer
  if (m_icon) SetIcon(m_icon, TRUE);
  if (m_smallIcon) SetIcon(m_smallIcon, FALSE);
  m_normalCursor = reinterpret_cast<HCURSOR>(::GetClassLongPtrA(m_hWnd, GCLP_HCURSOR));
  if (!m_normalCursor) m_normalCursor = ::LoadCursorA(nullptr, IDC_ARROW);

  // 3. tab images  4. the sheet, reached by Tab like a control
  m_tabImages.Create(IDB_EDITOR_TABS, 16, 0, kTabImageMask);
  for (int i = 0; i < kPageCount; ++i) m_sheet.AddPage(Page(i));
  m_sheet.SetActivePage(m_startPage);
  if (m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT)) {
    if (HWND tab = m_sheet.GetTabControl()) {
      ::SendMessageA(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_tabImages.GetSafeHandle()));
      for (int i = 0; i < kPageCount; ++i) {
        TCITEMA item{};
        item.mask = TCIF_IMAGE;
        item.iImage = i;
        ::SendMessageA(tab, TCM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      }
    }
    // 5. under the banner strip, keeping its size
    m_sheet.SetWindowPos(nullptr, kSheetLeft, kSheetTop, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // 6. the banner. The dialog clips its children out of its own drawing, so the banner's
  // frames never cover the sheet's tabs; the black strip steps aside for a banner that
  // loaded and stays for one that did not.
  m_banner = std::make_unique<CGifBanner>();
  m_banner->Init(m_hWnd);
  if (m_banner->LoadFile(ProgramFolder() + kBannerFile))
    ::ShowWindow(GetDlgItem(IDC_EDITOR_BANNER), SW_HIDE);
  m_banner->SetOrigin(kBannerX, kBannerY);
  m_banner->Play();

  // 7. the start page  8. centred on the screen
  if (m_sheet.m_hWnd && m_sheet.GetActiveIndex() != m_startPage) m_sheet.SetActivePage(m_startPage);
  CenterWindow(::GetDesktopWindow());
  return TRUE;
}

void CInfoEditorDlg::OnOK() {
  // Only 关闭(&X) closes with OK.
}

BOOL CInfoEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(wParam);
  switch (LOWORD(wParam)) {
    case IDC_EDITOR_CLOSE:
      if (code == BN_CLICKED) EndDialog(IDOK);
      return TRUE;
    case IDC_EDITOR_HELP:
      if (code == BN_CLICKED) OpenInBrowser(ProgramFolder() + kHelpFile);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CInfoEditorDlg::OnDestroy() {
  // The banner's thread draws into this window: it stops before the window is gone.
  if (m_banner) m_banner->Close();
  CDialog::OnDestroy();
}

void CInfoEditorDlg::OnMouseMove(UINT flags, POINT pt) {
  const RECT strip = BannerStrip(GetClientRect());
  if (::PtInRect(&strip, pt)) {
    if (!m_handShowing && m_handCursor) {
      m_handShowing = true;
      ::SetCursor(m_handCursor);
    }
  } else if (m_handShowing) {
    m_handShowing = false;
    ::SetCursor(m_normalCursor);
  }
  CDialog::OnMouseMove(flags, pt);
}

BOOL CInfoEditorDlg::PreTranslateMessage(MSG* msg) {
  return m_sheet.m_hWnd && m_sheet.PreTranslateMessage(msg);
}

BOOL CInfoEditorDlg::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT && m_handShowing && m_handCursor) {
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const RECT strip = BannerStrip(GetClientRect());
    if (::PtInRect(&strip, pt)) {
      ::SetCursor(m_handCursor);
      return TRUE;
    }
  }
  return CDialog::OnSetCursor(hwnd, hitTest, message);
}

}  // namespace velkor
