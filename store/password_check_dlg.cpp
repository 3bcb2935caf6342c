#include "store/password_check_dlg.h"

#include "framework/win_app.h"
#include "store/password_hash.h"
#include "store/registry.h"
#include "store/settings.h"

namespace velkor {

namespace {

HICON LoadProgramIcon(int sizeMetric) {
  int size = GetSystemMetrics(sizeMetric);
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr),
                                       MAKEINTRESOURCEA(CPasswordCheckDlg::kIconId), IMAGE_ICON,
                                       size, size, LR_SHARED));
}

}  // namespace

CPasswordCheckDlg::CPasswordCheckDlg() : CDialog(kTemplateId, nullptr) {}

CPasswordCheckDlg::~CPasswordCheckDlg() { WipeText(&m_accepted); }

std::string CPasswordCheckDlg::TakeEntry() {
  std::string entry;
  entry.swap(m_accepted);
  return entry;
}

BOOL CPasswordCheckDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(LoadProgramIcon(SM_CXICON), TRUE);
  SetIcon(LoadProgramIcon(SM_CXSMICON), FALSE);
  SetForegroundWindow();
  return TRUE;
}

void CPasswordCheckDlg::OnOK() {
  std::string entry = GetDlgItemText(kEntryId);
  std::string stored;
  // Deriving the key takes a noticeable moment by design.
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const bool matched = VerifyProtectionPassword(entry, &stored);
  // A password an earlier version kept in plain is replaced by its hashed form once it
  // has been typed correctly.
  if (matched && !stored.empty() && !ParsePasswordHash(stored, nullptr)) StorePassword(entry);
  SetCursor(previous);
  WipeText(&stored);
  if (matched) {
    WipeText(&m_accepted);
    m_accepted.swap(entry);
    EndDialog(IDOK);
    return;
  }
  WipeText(&entry);
  AppMessageBox("口令错误!", MB_OK | MB_ICONEXCLAMATION);
  // The entry stays as typed, all of it selected: typing again replaces it.
  if (HWND edit = ::GetDlgItem(m_hWnd, kEntryId)) {
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
  }
}

}  // namespace velkor
