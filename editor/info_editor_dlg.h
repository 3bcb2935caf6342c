#pragma once
// CInfoEditorDlg: the information editor, a modal dialog (template 102) holding a property
// sheet of seven pages under an animated banner strip, with 关闭(&X) and 帮助(&H).
//
// The dialog keeps no data: every page writes its changes into the store as the user makes
// them. SetPage chooses the page it opens on, and switches an open dialog to that page.
// 关闭(&X) ends it with IDOK; Escape and the close box with IDCANCEL; any other OK command
// (the Enter key reaches the default button 关闭 instead) is ignored.
//
// The pointer shows the program's hand cursor over the banner strip (the top 32 pixels of
// the client area between x 2 and width - 4). The shape is this window's own answer to
// WM_SETCURSOR, so no other dialog of the program ever shows the hand.
#include <windows.h>

#include <memory>

#include "framework/dialog.h"
#include "framework/image_list.h"
#include "framework/property_page.h"
#include "framework/property_sheet.h"

namespace velkor {

class CPageNetLog;
class CPagePinfo;
class CPageIcFold;
class CPageBmark;
class CPageSFind;
class CPageSetting;
class CPageAbout;
class CGifBanner;

class CInfoEditorDlg : public CDialog {
 public:
  static constexpr int kPageCount = 7;
  static constexpr int kSheetLeft = -2;  // the sheet's place in the client area
  static constexpr int kSheetTop = 33;
  static constexpr int kBannerX = 4;  // the banner's drawing origin
  static constexpr int kBannerY = 0;
  static constexpr COLORREF kTabImageMask = RGB(192, 192, 192);

  explicit CInfoEditorDlg(CWnd* parent = nullptr);
  ~CInfoEditorDlg() override;

  // The page the dialog opens on, or shows now when it is open (0-6).
  void SetPage(int index);
  int StartPage() const { return m_startPage; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void OnMouseMove(UINT flags, POINT pt) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;
  // The sheet's page keys (Ctrl+Tab ...) work also while 关闭 or 帮助 has the focus.
  BOOL PreTranslateMessage(MSG* msg) override;

  // For the owner and tests.
  CPropertySheet& Sheet() { return m_sheet; }
  CPropertyPage* Page(int index) const;
  CPageNetLog& NetLogPage() { return *m_pageNetLog; }
  CPageBmark& BookmarkPage() { return *m_pageBmark; }
  CPageSFind& NotesPage() { return *m_pageSFind; }
  CPageSetting& SettingPage() { return *m_pageSetting; }
  bool HandShowing() const { return m_handShowing; }
  const CGifBanner* Banner() const { return m_banner.get(); }
  HCURSOR HandCursor() const { return m_handCursor; }
  // The banner strip in client coordinates for a client area of that size.
  static RECT BannerStrip(const RECT& client);

 private:
  CPropertySheet m_sheet;
  std::unique_ptr<CPageNetLog> m_pageNetLog;
  std::unique_ptr<CPagePinfo> m_pagePinfo;
  std::unique_ptr<CPageIcFold> m_pageIcFold;
  std::unique_ptr<CPageBmark> m_pageBmark;
  std::unique_ptr<CPageSFind> m_pageSFind;
  std::unique_ptr<CPageSetting> m_pageSetting;
  std::unique_ptr<CPageAbout> m_pageAbout;
  std::unique_ptr<CGifBanner> m_banner;
  CImageList m_tabImages;
  int m_startPage = 0;
  HCURSOR m_handCursor = nullptr;
  HCURSOR m_normalCursor = nullptr;
  HICON m_icon = nullptr;
  HICON m_smallIcon = nullptr;
  bool m_handShowing = false;
};

}  // namespace velkor
