# A small program that opens the tray menu (menu 137) on screen for a look, e.g.
#   wine sidebar_menu_show.exe 2 &  sleep 4; import -window root menu.png
add_executable(sidebar_menu_show WIN32 ${CMAKE_SOURCE_DIR}/tests/win/controls/show/show_menu.cpp
               $<TARGET_OBJECTS:velkor_res>)
target_link_libraries(sidebar_menu_show PRIVATE velkor_win)
# A stand-in ".htm" handler that records its command line, started by the hyperlink tests.
add_executable(hyper_link_recorder WIN32 ${CMAKE_SOURCE_DIR}/tests/win_support/recorder/command_line_recorder.cpp)
target_compile_definitions(hyper_link_recorder PRIVATE VELKOR_RECORD_NAME="link-record")
target_link_libraries(hyper_link_recorder PRIVATE shell32)
add_dependencies(win_controls_tests hyper_link_recorder)
# The banner's tests write their GIF files with the corpus generator.
target_sources(win_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/gifgen/gif_writer.cpp)
# A small program that shows a link in each colour state beside the about page, for a look:
#   wine hyper_link_show.exe &  sleep 5; import -window root links.png
add_executable(hyper_link_show WIN32 ${CMAKE_SOURCE_DIR}/tests/win/controls/hyper_link_show/show_links.cpp
               ${CMAKE_SOURCE_DIR}/tests/win/controls/show/link_states_show.cpp
               $<TARGET_OBJECTS:velkor_res>)
target_link_libraries(hyper_link_show PRIVATE velkor_win)
# A small program that plays the program's banner with a link in each colour beside it:
#   wine gif_banner_show.exe &  sleep 4; import -window root banner.png
add_executable(gif_banner_show WIN32 ${CMAKE_SOURCE_DIR}/tests/win/controls/show_banner/show_banner.cpp
               ${CMAKE_SOURCE_DIR}/tests/win/controls/show/link_states_show.cpp
               $<TARGET_OBJECTS:velkor_res>)
target_link_libraries(gif_banner_show PRIVATE velkor_win)
