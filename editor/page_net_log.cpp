// CPageNetLog: the page 网络登录. See page_net_log.h.
#include "editor/page_net_log.h"

#include "res/resource_ids.h"

namespace velkor {

// The values are matched by position, so their order must follow RecordPageLayout. The 2 counts
// from the name as 0: the second label's column.
const RecordPageLayout CPageNetLog::kLayout = {
    IDD_PAGE_NETLOG, IDC_NETLOG_LIST, IDC_NETLOG_NEW, IDC_NETLOG_DELETE,
    kLoginTable, 2,
    kLoginLabels, static_cast<int>(sizeof kLoginLabels / sizeof kLoginLabels[0])};

CPageNetLog::CPageNetLog(CInfoStore& store) : CRecordPage(kLayout, store) {}

CPageNetLog::~CPageNetLog() = default;

}  // namespace velkor
