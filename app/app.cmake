# The application object and the tray window (the program's hidden main window).
list(APPEND VELKOR_WIN_SOURCES app/main_app.cpp app/tray_wnd.cpp)
