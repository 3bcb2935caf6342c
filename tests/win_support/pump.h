#pragma once
// Running this thread's messages while a test or benchmark waits.
#include <windows.h>

#include <functional>

namespace velkor::test {

// Pumps this thread's messages until done() holds or timeoutMs passes; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
// Pumps this thread's messages for ms milliseconds.
void PumpFor(DWORD ms);

}  // namespace velkor::test
