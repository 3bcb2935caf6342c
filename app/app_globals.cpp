/*
 * Defines the shared tray pointer and fill flag, both initially unset.
 */
#include "app/app_globals.h"

namespace velkor {

std::atomic<CWnd*> g_trayWindow{nullptr};
std::atomic<bool> g_fillPending{false};

}  // namespace velkor
