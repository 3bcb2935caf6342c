#pragma once
// CPageNetLog: the editor's page 网络登录 (template 129):
// the web log-in accounts (the login table); its 密码 column is masked.
// See CRecordPage for what the page does.
#include "editor/record_page.h"
#include "store/info_store.h"

namespace velkor {

class CPageNetLog : public CRecordPage {
 public:
  // The page edits the tables of store, by default the program's one store.
  explicit CPageNetLog(CInfoStore& store = TheInfoStore());
  ~CPageNetLog() override;

  static const RecordPageLayout kLayout;
};

}  // namespace velkor
