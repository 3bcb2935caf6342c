/*
 * Starts the hook bridge and polls for its window every 10 ms.
 */
#include "tests/win_support/bridge.h"

#include "app/hook_bridge.h"

namespace velkor::test {

HWND EnsureBridge() {
  // The static keeps the first result, so a failed start is not tried again.
  static const bool started = StartHookBridge(GetModuleHandleA(nullptr));
  if (!started) return nullptr;
  for (int i = 0; i < 500 && BridgeWindow() == nullptr; ++i) Sleep(10);
  return BridgeWindow();
}

}  // namespace velkor::test
