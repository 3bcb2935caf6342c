// EnsureCommonControls. See common_controls.h.
#include "framework/common_controls.h"

#include <windows.h>
#include <commctrl.h>

namespace velkor {

bool EnsureCommonControls() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS |
                ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS | ICC_ANIMATE_CLASS | ICC_USEREX_CLASSES |
                ICC_COOL_CLASSES | ICC_LINK_CLASS;
    return ::InitCommonControlsEx(&icc) != FALSE;
  }();
  return registered;
}

}  // namespace velkor
