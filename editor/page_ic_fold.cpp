// CPageIcFold: the page 电子钱包. See page_ic_fold.h.
#include "editor/page_ic_fold.h"

#include "res/resource_ids.h"

namespace velkor {

// Column 2 is the one masked. FillList counts the name as field 0, so that is the column headed by
// the second of kWalletLabels.
const RecordPageLayout CPageIcFold::kLayout = {
    IDD_PAGE_ICFOLD, IDC_ICFOLD_LIST, IDC_ICFOLD_NEW, IDC_ICFOLD_DELETE,
    kWalletTable, 2,
    kWalletLabels, static_cast<int>(sizeof kWalletLabels / sizeof kWalletLabels[0])};

CPageIcFold::CPageIcFold(CInfoStore& store) : CRecordPage(kLayout, store) {}

CPageIcFold::~CPageIcFold() = default;

}  // namespace velkor
