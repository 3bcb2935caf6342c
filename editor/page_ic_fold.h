#pragma once
// CPageIcFold: the editor's page 电子钱包 (template 131):
// the wallet entries (the wallet table); its 密码 column is masked.
// See CRecordPage for what the page does.
#include "editor/record_page.h"
#include "store/info_store.h"

namespace velkor {

class CPageIcFold : public CRecordPage {
 public:
  // The page edits the tables of store, by default the program's one store.
  explicit CPageIcFold(CInfoStore& store = TheInfoStore());
  ~CPageIcFold() override;

  static const RecordPageLayout kLayout;
};

}  // namespace velkor
