#pragma once
// The hook bridge of this process, for tests and benchmarks that play the program.
#include <windows.h>

namespace velkor::test {

// Starts the bridge once per process and waits up to 5 s for its window; null if it never
// comes.
HWND EnsureBridge();

}  // namespace velkor::test
