/*
 * Reads and fills the clipboard for tests. A function that opens it closes it before returning,
 * since no other window can open it meanwhile.
 */
#include "tests/win_support/clipboard.h"

#include <windows.h>

#include <cstring>

namespace velkor::test {

std::string ClipboardText() {
  std::string text = "<none>";
  if (!OpenClipboard(nullptr)) return "<cannot open>";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    // The block can be larger than its text, and strnlen also stops at its end if no terminator is
    // there.
    if (p) text.assign(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

bool SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
  GlobalUnlock(mem);
  // Once this succeeds the system owns the block, so it is not freed here.
  const bool ok = SetClipboardData(CF_TEXT, mem) != nullptr;
  CloseClipboard();
  return ok;
}

long long ClipboardDword(const char* formatName) {
  // Wider than a DWORD, so that -1 differs from a stored 0xFFFFFFFF.
  long long value = -1;
  const UINT format = RegisterClipboardFormatA(formatName);
  if (!OpenClipboard(nullptr)) return value;
  if (HANDLE h = GetClipboardData(format)) {
    if (GlobalSize(h) >= sizeof(DWORD)) {
      DWORD d;
      std::memcpy(&d, GlobalLock(h), sizeof(d));
      GlobalUnlock(h);
      value = d;
    }
  }
  CloseClipboard();
  return value;
}

bool ClipboardHas(const char* formatName) {
  return IsClipboardFormatAvailable(RegisterClipboardFormatA(formatName)) != FALSE;
}

}  // namespace velkor::test
