// EnsureCommonControls. See common_controls.h.
#include "framework/common_controls.h"

#include <windows.h>
#include <commctrl.h>

namespace velkor {

bool EnsureCommonControls() {
  static const bool registered = [] {
    // Tooltips, list and tree views, tabs (the property sheet), bars, image lists.
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES;
    if (::InitCommonControlsEx(&icc)) return true;
    // An older library that does not know every flag: the Windows 95 set holds them all.
    icc.dwICC = ICC_WIN95_CLASSES;
    return ::InitCommonControlsEx(&icc) != FALSE;
  }();
  return registered;
}

}  // namespace velkor
