list(APPEND VELKOR_WIN_SOURCES app/app_globals.cpp)
