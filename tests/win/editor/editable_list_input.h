#pragma once
// Real mouse and keys for the grid and record page tests (SendInput), and the program's
// own message loop (PreTranslateMessage chain, then IsDialogMessage) while a test waits.
#include <windows.h>

#include <functional>
#include <string>

namespace velkor::test {

// Handles this thread's messages through CWinApp::FilterMessage for ms milliseconds, or
// until done() holds; returns done().
bool LoopUntil(const std::function<bool()>& done, DWORD ms = 2000);
void LoopFor(DWORD ms);

// A left click at a client point of window (the cursor moves there first).
void ClickClient(HWND window, POINT pt);
// Presses and releases one virtual key (with Ctrl held when ctrl).
void PressKey(WORD vk, bool ctrl = false);
// Types plain ASCII letters, digits and blanks.
void TypeAscii(const std::string& text);
// Drags with the left button from one screen point to another in small steps.
void DragScreen(POINT from, POINT to);

}  // namespace velkor::test
