#pragma once
// The start-up password prompt (dialog 100): modal, without owner. OK closes it only when
// the typed entry matches "admpsw" (store/settings.h); a wrong entry shows "口令错误!" and
// leaves the prompt open with the entry as typed, all of it selected, so that typing again
// replaces it. A stored value that cannot be read refuses every entry. Cancel, Escape and
// the close box end it with IDCANCEL. The number of tries is not limited. The accepted
// entry waits in the prompt, for TakeEntry, and is wiped when the prompt goes.
#include <string>

#include "framework/dialog.h"
#include "res/resource_ids.h"

namespace velkor {

class CPasswordCheckDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = IDD_PASSWORD_CHECK;
  static constexpr int kEntryId = IDC_PASSWORD_ENTRY;
  static constexpr UINT kIconId = IDI_APP;

  CPasswordCheckDlg();
  ~CPasswordCheckDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The entry the prompt accepted (the key of the data file is derived from it); the
  // prompt keeps no copy. Empty before an accepted entry.
  std::string TakeEntry();

 private:
  std::string m_accepted;
};

}  // namespace velkor
