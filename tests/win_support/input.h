#pragma once
// Synthesised mouse and keyboard input, as a user makes it.
#include <windows.h>

namespace velkor::test {

// Puts the cursor in the middle of window and sends `clicks` left clicks at once.
void ClickCentre(HWND window, int clicks);
// The same, after letting the cursor move settle for 50 ms of pumped messages.
void ClickInto(HWND window, int clicks);
// One press and release of a key with SendInput, to whatever window has the focus.
void PressKey(WORD vk);
// The hot key Ctrl+\ typed with keybd_event (scan code 0x2B).
void TypeCtrlBackslash();

}  // namespace velkor::test
