# The program's window framework: windows, dialogs, frame, menus, application object.
list(APPEND VELKOR_WIN_SOURCES
  framework/wnd.cpp
  framework/dialog.cpp
  framework/win_app.cpp
  framework/frame_wnd.cpp
  framework/menu.cpp
  framework/window_guard.cpp
  framework/common_controls.cpp)
