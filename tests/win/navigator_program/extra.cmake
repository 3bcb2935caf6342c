# The end-to-end navigation window test drives velkor.exe with the program helpers of the app tests.
target_sources(win_navigator_program_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/win/app/app_test_support.cpp)
