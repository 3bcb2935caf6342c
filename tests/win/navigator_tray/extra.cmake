# The navigation window opened by the real tray window: the app tests' helpers and the
# navigator tests' model shell.
target_sources(win_navigator_tray_tests PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/win/app/app_test_support.cpp
  ${CMAKE_SOURCE_DIR}/tests/win/navigator/model_shell.cpp)
