#pragma once
// CEdit: an edit control of the system's "Edit" class, with the calls the program makes.
#include <windows.h>

#include "framework/wnd.h"

namespace velkor {

class CEdit : public CWnd {
 public:
  CEdit() = default;

  // An edit child of `parent` (WS_CHILD is added to style).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Selects characters first to last (0, -1: all).
  void SetSel(int first, int last) { SendMessage(EM_SETSEL, static_cast<WPARAM>(first), last); }
  void ScrollCaret() { SendMessage(EM_SCROLLCARET); }
  void ReplaceSel(const char* text) { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }
  // Overwrites the control's own copy of its text with zeros, then empties it: for
  // passwords, so that the text does not stay in freed memory.
  void WipeContents();
};

}  // namespace velkor
