// CPagePinfo: the page 个人资料. See page_pinfo.h.
#include "editor/page_pinfo.h"

#include "res/resource_ids.h"

namespace velkor {

// With -1 no column is masked: the field loop in CRecordPage::FillList starts at 1, so its
// comparison with maskedColumn never holds.
const RecordPageLayout CPagePinfo::kLayout = {
    IDD_PAGE_PINFO, IDC_PINFO_LIST, IDC_PINFO_NEW, IDC_PINFO_DELETE,
    kPersonalTable, -1,
    kPersonalLabels, static_cast<int>(sizeof kPersonalLabels / sizeof kPersonalLabels[0])};

CPagePinfo::CPagePinfo(CInfoStore& store) : CRecordPage(kLayout, store) {}

CPagePinfo::~CPagePinfo() = default;

}  // namespace velkor
