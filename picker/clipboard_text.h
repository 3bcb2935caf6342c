#pragma once
// Puts a chosen value on the clipboard for the next fill.
#include <windows.h>

#include <string>

namespace velkor {

// Opens the clipboard for owner (when that fails, nothing happens and false comes back),
// empties it and puts text with its terminating zero as CF_TEXT. Beside it go the
// registered formats that keep a copied secret out of the clipboard history, the cloud
// clipboard and clipboard monitors: "ExcludeClipboardContentFromMonitorProcessing",
// "CanIncludeInClipboardHistory" (DWORD 0) and "CanUploadToCloudClipboard" (DWORD 0).
// *sequence receives GetClipboardSequenceNumber() read after the clipboard was closed
// again: while the clipboard still shows that number, it holds this text (0 on failure).
bool CopyTextToClipboard(HWND owner, const std::string& text, DWORD* sequence);

}  // namespace velkor
