#pragma once
// The start-up password prompt (dialog 100): modal, without owner. OK closes it only when
// the typed entry matches "admpsw" (store/settings.h); a wrong entry shows "口令错误!" and
// leaves the prompt open with the entry as typed. Cancel, Escape and the close box end it
// with IDCANCEL. The number of tries is not limited.
#include <string>

#include "framework/dialog.h"

namespace velkor {

class CPasswordCheckDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 100;
  static constexpr int kEntryId = 1016;
  static constexpr UINT kIconId = 128;

  CPasswordCheckDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;
};

}  // namespace velkor
