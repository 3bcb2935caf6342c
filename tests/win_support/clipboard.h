#pragma once
// The clipboard as the picker fills it.
#include <string>

namespace velkor::test {

// CF_TEXT on the clipboard, "<none>" when there is none, "<cannot open>".
std::string ClipboardText();
// Puts text on the clipboard as CF_TEXT alone; false when it could not.
bool SetClipboardText(const std::string& text);
// The DWORD of a registered clipboard format, or -1 when it is not on the clipboard.
long long ClipboardDword(const char* formatName);
bool ClipboardHas(const char* formatName);

}  // namespace velkor::test
