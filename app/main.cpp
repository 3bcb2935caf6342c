// velkor.exe's entry point: the application object and the framework's run of it.
#include <windows.h>

#include "app/main_app.h"
#include "framework/win_app.h"

namespace {
velkor::CMainApp theApp;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
  return velkor::AppWinMain(instance, cmdLine, cmdShow);
}
