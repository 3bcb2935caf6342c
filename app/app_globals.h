#pragma once
// The two process-wide words shared between the user-interface thread and the hook
// bridge's thread. Only the user-interface thread writes them.
#include <atomic>

namespace velkor {

class CWnd;

// The tray window, the program's main window; null until it exists and after it is gone.
extern std::atomic<CWnd*> g_trayWindow;

// Set by the picker when the user chose a value; cleared by the tray window once typed.
extern std::atomic<bool> g_fillPending;

}  // namespace velkor
