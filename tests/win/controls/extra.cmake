# A small program that opens the tray menu (menu 137) on screen for a look, e.g.
#   wine sidebar_menu_show.exe 2 &  sleep 4; import -window root menu.png
add_executable(sidebar_menu_show WIN32 ${CMAKE_SOURCE_DIR}/tests/win/controls/show/show_menu.cpp
               $<TARGET_OBJECTS:velkor_res>)
target_link_libraries(sidebar_menu_show PRIVATE velkor_win)
