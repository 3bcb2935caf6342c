#pragma once
// Real mouse and keys for the grid and record page tests (SendInput). Each call then runs
// the messages it caused through the tests' pump (tests/win_support/pump.h).
#include <windows.h>

#include <string>

namespace velkor::test {

// A left click at a client point of window (the cursor moves there first).
void ClickClient(HWND window, POINT pt);
// Presses and releases one virtual key (with Ctrl held when ctrl).
void PressAndPump(WORD vk, bool ctrl = false);
// Types plain ASCII letters, digits and blanks.
void TypeAscii(const std::string& text);
// Drags with the left button from one screen point to another in small steps.
void DragScreen(POINT from, POINT to);

}  // namespace velkor::test
