# The helpers of the program tests serve this program too.
target_sources(win_app_fill_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/win/app/app_test_support.cpp)
