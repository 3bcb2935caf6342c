#pragma once
// CListBox: the system's list box. Thin calls over the LB_ messages; positions are
// 0-based, LB_ERR (-1) for none.
#include <windows.h>

#include <string>

#include "framework/wnd.h"

namespace velkor {

class CListBox : public CWnd {
 public:
  CListBox() = default;

  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // -1 clears the selection.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  // Sorted in when the list box sorts; the position it took.
  int AddString(const char* text);
  // At index (-1: the end), never sorted.
  int InsertString(int index, const char* text);
  int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  // The entry's text; empty for a position that does not exist.
  std::string GetText(int index) const;
};

}  // namespace velkor
