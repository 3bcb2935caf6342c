/*
 * Inserting passes the control's answer through, so callers see LB_ERR or LB_ERRSPACE as negative
 * numbers, while GetText turns a failure into an empty string.
 */
#include "framework/list_box.h"

namespace velkor {

int CListBox::AddString(const char* text) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBox::InsertString(int index, const char* text) {
  return static_cast<int>(
      SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

std::string CListBox::GetText(int index) const {
  const LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length == LB_ERR || length < 0) return std::string();
  // One byte more than the length, for the terminating null LB_GETTEXT writes; the resize below
  // drops it.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got = SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(got == LB_ERR || got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

}  // namespace velkor
