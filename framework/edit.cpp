// CEdit: see edit.h.
#include "framework/edit.h"

#include <string>

namespace velkor {

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, "Edit", nullptr, style | WS_CHILD, rect, parent, id);
}

void CEdit::WipeContents() {
  if (!m_hWnd) return;
  const int length = ::GetWindowTextLengthA(m_hWnd);
  if (length > 0) {
    // A text of the same length is copied over the old one in the control's own buffer.
    // Replaced twice as an undoable change, so that the undo copy (which may hold the text
    // the user typed over) is overwritten with the filler too.
    const std::string filler(static_cast<size_t>(length), ' ');
    for (int round = 0; round < 2; ++round) {
      SetSel(0, -1);
      ReplaceSel(filler.c_str());
    }
  }
  SendMessage(EM_EMPTYUNDOBUFFER);
  ::SetWindowTextA(m_hWnd, "");
}

}  // namespace velkor
