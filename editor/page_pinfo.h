#pragma once
// CPagePinfo: the editor's page 个人资料 (template 130):
// the personal particulars (the personal table); every field shows in plain.
// See CRecordPage for what the page does.
#include "editor/record_page.h"
#include "store/info_store.h"

namespace velkor {

class CPagePinfo : public CRecordPage {
 public:
  // The page edits the tables of store, by default the program's one store.
  explicit CPagePinfo(CInfoStore& store = TheInfoStore());
  ~CPagePinfo() override;

  static const RecordPageLayout kLayout;
};

}  // namespace velkor
