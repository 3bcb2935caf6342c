// CPropertySheet: a modeless common-controls sheet turned into a child window. See
// property_sheet.h.
#include "framework/property_sheet.h"

#include "framework/property_page.h"
#include "framework/win_app.h"

namespace velkor {

namespace {

// Styles for the template of the sheet being made on this thread (PSCB_PRECREATE carries
// no user value).
struct PendingSheetStyles {
  DWORD style = 0;
  DWORD exStyle = 0;
  // True only while Create is inside PropertySheetA; otherwise SheetCallback leaves the template
  // alone.
  bool active = false;
};

PendingSheetStyles& PendingStyles() {
  // One copy per thread, so sheets being made on different threads do not see each other's styles.
  static thread_local PendingSheetStyles pending;
  return pending;
}

// These bits are cleared before the caller's styles are added, so a caller can bring one back by
// passing it, except WS_POPUP, which Create strips.
constexpr DWORD kRemovedStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                 WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_MODALFRAME |
                                 DS_CONTEXTHELP | DS_SYSMODAL | DS_CENTER;
constexpr int kApplyButtonId = 0x3021;

// The style words of a dialog template in memory, either layout.
void PatchTemplate(void* templ, DWORD addStyle, DWORD addExStyle) {
  auto* words = static_cast<WORD*>(templ);
  DWORD* style;
  DWORD* exStyle;
  // The extended layout puts exStyle at byte 8 and style at byte 12, after the signature and help
  // id. The plain layout starts with style and has the extended style second, so the order is
  // reversed too.
  if (words[0] == 1 && words[1] == 0xFFFF) {
    // DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style
    exStyle = reinterpret_cast<DWORD*>(words + 4);
    style = reinterpret_cast<DWORD*>(words + 6);
  } else {
    // DLGTEMPLATE: style, dwExtendedStyle
    style = reinterpret_cast<DWORD*>(words);
    exStyle = reinterpret_cast<DWORD*>(words + 2);
  }
  *style = (*style & ~kRemovedStyles) | WS_CHILD | DS_CONTROL | addStyle;
  *exStyle = (*exStyle & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_APPWINDOW |
                           WS_EX_CONTEXTHELP)) |
             addExStyle;
}

}  // namespace

// The pages may be gone already (their owner decides): they are not touched here.
CPropertySheet::~CPropertySheet() = default;

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT message, LPARAM lParam) {
  PendingSheetStyles& pending = PendingStyles();
  // PropertySheetA calls this before it returns, on the thread that filled the pending styles;
  // lParam is the template in memory, changed in place.
  if (message == PSCB_PRECREATE && lParam && pending.active)
    PatchTemplate(reinterpret_cast<void*>(lParam), pending.style, pending.exStyle);
  return 0;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_pSheet = this;
  m_pages.push_back(page);
  // Before Create the page is only recorded, and its description is fetched when the sheet is
  // built. An existing sheet needs a page handle instead.
  if (m_hWnd) {
    HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&page->GetPSP());
    if (handle) SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle));
  }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  // The range check also takes the -1 of GetActiveIndex, so GetActivePage gives nullptr when no
  // page is shown.
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return m_pages[static_cast<size_t>(index)];
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  HWND parentHwnd = SafeHwnd(parent);
  if (m_hWnd || !parentHwnd || m_pages.empty()) return FALSE;

  // The header needs the descriptions side by side in one array, so they are copied. The copies
  // still point at each page's own caption text, so the page objects must outlive the call.
  std::vector<PROPSHEETPAGEA> pages;
  pages.reserve(m_pages.size());
  for (CPropertyPage* page : m_pages) pages.push_back(page->GetPSP());

  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header;
  // PSH_PROPSHEETPAGE makes ppsp an array of descriptions and not of handles, PSH_MODELESS makes
  // the call return the window, and without PSH_USECALLBACK the template would never be patched.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK | PSH_NOAPPLYNOW;
  header.hwndParent = parentHwnd;
  header.hInstance = AppInstance();
  header.pszCaption = "";
  header.nPages = static_cast<UINT>(pages.size());
  // A start page out of range falls back to the first: 3 with two pages gives 0.
  header.nStartPage = static_cast<UINT>(m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0);
  header.ppsp = pages.data();
  header.pfnCallback = SheetCallback;

  PendingSheetStyles& pending = PendingStyles();
  // The old values are put back, not just cleared: if a page creates another sheet while this one
  // is being built, the outer sheet's styles survive the inner call.
  const PendingSheetStyles saved = pending;
  pending.style = style & ~WS_POPUP;
  pending.exStyle = exStyle;
  pending.active = true;
  const INT_PTR made = ::PropertySheetA(&header);
  pending = saved;

  // Failure shows as 0 or -1, so only a positive result is taken as a window handle.
  HWND hwnd = made > 0 ? reinterpret_cast<HWND>(made) : nullptr;
  if (!hwnd) return FALSE;
  // A sheet that cannot be bound to this object is destroyed, so no window is left without an
  // owner.
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return FALSE;
  }
  m_ownsWindow = true;
  HideStandardButtons();
  return TRUE;
}

void CPropertySheet::HideStandardButtons() {
  // Buttons the sheet did not make are skipped. The others are disabled as well as hidden, so the
  // keyboard cannot trigger them.
  for (int id : {IDOK, IDCANCEL, IDHELP, kApplyButtonId}) {
    HWND button = GetDlgItem(id);
    if (!button) continue;
    ::ShowWindow(button, SW_HIDE);
    ::EnableWindow(button, FALSE);
  }
  HWND tab = GetTabControl();
  if (!tab) return;
  RECT tabRect;
  ::GetWindowRect(tab, &tabRect);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tabRect), 2);
  const RECT window = GetWindowRect();
  const RECT client = GetClientRect();
  // Margin below the tab control as on its left; the frame (if any) stays around it.
  const int width = window.right - window.left;
  // Frame height plus the tab's bottom edge plus its left margin. For a 400 high window with a 380
  // high client area and a tab ending at 300 with left 7: 20 + 300 + 7 = 327.
  const int height = (window.bottom - window.top) - (client.bottom - client.top) +
                     tabRect.bottom + tabRect.left;
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_startPage = index;
    return TRUE;
  }
  return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[static_cast<size_t>(i)] == page) return SetActivePage(i);
  // A page that was never added to this sheet, or null, changes nothing.
  return FALSE;
}

int CPropertySheet::GetActiveIndex() const {
  if (!m_hWnd) return GetPageCount() ? m_startPage : -1;
  // The tab control is asked each time and nothing is cached, so switches made by the user are
  // seen as well.
  HWND tab = GetTabControl();
  return tab ? static_cast<int>(::SendMessageA(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

HWND CPropertySheet::GetTabControl() const {
  return m_hWnd ? reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL)) : nullptr;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd || msg->message != WM_KEYDOWN) return FALSE;
  // GetKeyState sets the high bit while the key is down, which makes the value negative; 0 or more
  // means Ctrl is up and the message is left to others.
  if (::GetKeyState(VK_CONTROL) >= 0) return FALSE;
  if (msg->wParam != VK_TAB && msg->wParam != VK_PRIOR && msg->wParam != VK_NEXT) return FALSE;
  return SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}

}  // namespace velkor
