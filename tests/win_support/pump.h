#pragma once
// The one message pump of the tests and benchmarks: runs this thread's messages the way the
// program's own loop does (CWinApp::ProcessMessage: the PreTranslateMessage chain and
// IsDialogMessage, then dispatch) while a test waits. A WM_QUIT met on the way is taken
// out of the queue and dropped.
#include <windows.h>

#include <functional>

namespace velkor::test {

// Pumps this thread's messages until done() holds or timeoutMs passes; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000);
// Pumps this thread's messages for ms milliseconds.
void PumpFor(DWORD ms);

}  // namespace velkor::test
