/*
 * Replaces the clipboard's content with one text and its marker formats within a single open and
 * close, each format in a memory block of its own.
 */
#include "picker/clipboard_text.h"

#include <cstring>

namespace velkor {

namespace {

HGLOBAL GlobalCopy(const void* bytes, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory);
  return memory;
}

void PutFormat(UINT format, const void* bytes, size_t size) {
  // RegisterClipboardFormatA returns 0 when it fails; that format is then left out and the others
  // still go in.
  if (format == 0) return;
  HGLOBAL memory = GlobalCopy(bytes, size);
  if (memory == nullptr) return;
  // On success the system owns the block and it must not be freed here; only a refused block is
  // still ours.
  if (SetClipboardData(format, memory) == nullptr) GlobalFree(memory);
}

}  // namespace

bool CopyTextToClipboard(HWND owner, const std::string& text, DWORD* sequence) {
  *sequence = 0;
  if (!OpenClipboard(owner)) return false;
  // Emptying also makes the window that opened the clipboard its owner, so it has to come before
  // any data is set.
  EmptyClipboard();
  PutFormat(CF_TEXT, text.c_str(), text.size() + 1);
  const DWORD no = 0;
  PutFormat(RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing"), &no, sizeof(no));
  PutFormat(RegisterClipboardFormatA("CanIncludeInClipboardHistory"), &no, sizeof(no));
  PutFormat(RegisterClipboardFormatA("CanUploadToCloudClipboard"), &no, sizeof(no));
  CloseClipboard();
  *sequence = GetClipboardSequenceNumber();
  return true;
}

}  // namespace velkor
