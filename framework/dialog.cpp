// CDialog: binding a dialog window, the modal loop, OK / Cancel. See dialog.h.
#include "framework/dialog.h"

#include <commctrl.h>
#include <prsht.h>

#include "framework/win_app.h"

namespace velkor {

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {
  m_isDialog = true;
}

// Only the pointer is kept, so the template's memory must stay valid until DoModal has used it.
CDialog::CDialog(const DLGTEMPLATE* templ, CWnd* parent) : m_lpTemplate(templ), m_pParentWnd(parent) {
  m_isDialog = true;
}

CDialog::~CDialog() = default;

// A template in memory wins over the resource id, which is why Create clears m_lpTemplate. Memory
// from LockResource needs no release.
const DLGTEMPLATE* CDialog::FindTemplate() const {
  if (m_lpTemplate) return m_lpTemplate;
  if (!m_nIDTemplate) return nullptr;
  HINSTANCE instance = AppInstance();
  HRSRC info = ::FindResourceA(instance, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(5) /*RT_DIALOG*/);
  if (!info) return nullptr;
  HGLOBAL data = ::LoadResource(instance, info);
  return data ? static_cast<const DLGTEMPLATE*>(::LockResource(data)) : nullptr;
}

// A brush from WM_CTLCOLORSTATIC has to be the return value itself. A WM_NOTIFY result of 5 is
// stored in DWLP_MSGRESULT instead, and TRUE is returned; a result of 0 is reported as handled in
// the same way.
INT_PTR CDialog::DialogResult(HWND hwnd, UINT message, LRESULT result) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return static_cast<INT_PTR>(result);
    default:
      ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
      return TRUE;
  }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A bound dialog gets its messages through the subclass; here only the dialog manager's
  // default remains ("not handled").
  if (CWnd::FromHandle(hwnd)) return FALSE;
  // The first message arrives while CreateDialogIndirectParamA is still running, before its return
  // value is known, so the object is fetched from the creation that CreateFromTemplate started.
  CWnd* wnd = ClaimPending(hwnd, CreateKind::kDialog);
  if (!wnd) return FALSE;
  // Must succeed before the message is sent again: without the subclass, SendMessageA would only
  // lead back into this procedure.
  if (!wnd->InstallSubclass()) return FALSE;
  // This first message has to go the same way as the ones after it.
  LRESULT result = ::SendMessageA(hwnd, message, wParam, lParam);
  return DialogResult(hwnd, message, result);
}

INT_PTR CALLBACK CDialog::PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd::FromHandle(hwnd)) return FALSE;
  if (message != WM_INITDIALOG || !lParam) return FALSE;
  auto* page = reinterpret_cast<CDialog*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
  // An object wraps one window at a time, so a page that is already bound is refused.
  if (!page || page->m_hWnd) return FALSE;
  if (!page->BindToHandle(hwnd) || !page->InstallSubclass()) return FALSE;
  page->m_ownsWindow = false;  // the sheet destroys its pages
  LRESULT result = ::SendMessageA(hwnd, message, wParam, lParam);
  return DialogResult(hwnd, message, result);
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE* templ, HWND parent) {
  if (!templ || m_hWnd) return FALSE;
  return CreateAndBind(true, CreateKind::kDialog, [&] {
    return ::CreateDialogIndirectParamA(AppInstance(), templ, parent, DialogProc,
                                        reinterpret_cast<LPARAM>(this));
  });
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  m_lpTemplate = nullptr;
  m_pParentWnd = parent;
  // The fields are set before creation because OnInitDialog runs inside it. With m_modal false, an
  // EndDialog call made there destroys the window instead of stopping a loop.
  m_modal = false;
  return CreateFromTemplate(FindTemplate(), SafeHwnd(parent));
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* templ, CWnd* parent) {
  m_lpTemplate = templ;
  m_pParentWnd = parent;
  m_modal = false;
  return CreateFromTemplate(templ, SafeHwnd(parent));
}

INT_PTR CDialog::DoModal() {
  const DLGTEMPLATE* templ = FindTemplate();
  if (!templ || m_hWnd) return -1;
  // The parent may be a child window; its top-level ancestor is the one to disable, or the rest of
  // that window would still take input.
  HWND owner = m_pParentWnd && m_pParentWnd->m_hWnd
                   ? ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT)
                   : nullptr;
  // An owner that is already disabled, for example by an outer modal dialog, must stay disabled
  // when this one ends.
  const bool reenableOwner = owner && ::IsWindowEnabled(owner);
  if (reenableOwner) ::EnableWindow(owner, FALSE);

  // Set before creation, since OnInitDialog may already call EndDialog: the loop below is then
  // skipped and its result kept. The -1 remains when the window goes away without EndDialog.
  m_modal = true;
  m_modalRunning = true;
  m_modalResult = -1;
  if (!CreateFromTemplate(templ, owner)) {
    m_modal = false;
    m_modalRunning = false;
    if (reenableOwner) ::EnableWindow(owner, TRUE);
    return -1;
  }
  // Shows a dialog whose template lacks WS_VISIBLE, unless it has already ended during creation.
  if (m_modalRunning && m_hWnd && !::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

  while (m_modalRunning && m_hWnd) {
    int quitCode = 0;
    if (!CWinApp::PumpMessage(&quitCode)) {
      ::PostQuitMessage(quitCode);  // for the loop outside
      // A result already given by EndDialog wins over the quit.
      if (m_modalRunning) m_modalResult = IDCANCEL;
      break;
    }
  }
  m_modalRunning = false;
  const INT_PTR result = m_modalResult;
  // The owner is enabled before the dialog is hidden; while it is disabled Windows cannot activate
  // it and may bring another program's window forward.
  if (reenableOwner) ::EnableWindow(owner, TRUE);
  HWND hwnd = m_hWnd;
  if (hwnd) {
    if (owner && ::GetActiveWindow() == hwnd) ::SetActiveWindow(owner);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    m_modal = false;
    ::DestroyWindow(hwnd);  // PostNcDestroy may delete this object: touch nothing after
    return result;
  }
  m_modal = false;
  return result;
}

// A modal dialog keeps its window until DoModal leaves its loop, so handlers may still use the
// controls after this call. A modeless window is destroyed at once, so the caller should not touch
// the object afterwards.
void CDialog::EndDialog(int result) {
  m_modalResult = result;
  if (m_modal) {
    m_modalRunning = false;
    if (m_hWnd) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
  } else if (m_hWnd) {
    ::DestroyWindow(m_hWnd);
  }
}

BOOL CDialog::OnInitDialog() {
  DoDataExchange();
  return TRUE;
}

void CDialog::DoDataExchange() {}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  const UINT code = HIWORD(wParam);
  // The code is checked first so that other notifications from a control with the same id, such as
  // EN_CHANGE (0x0300), do not close the dialog.
  if (code != BN_CLICKED && code != 1) return FALSE;  // buttons, Enter/Escape, accelerators
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_NOTIFY && m_hWnd) {
    // Also where the dialog manager and property sheets read a notification's answer.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
  }
  return result;
}

}  // namespace velkor
