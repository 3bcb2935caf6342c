# The protected start drives velkor.exe with the program helpers of the app tests.
target_sources(win_app_protection_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/win/app/app_test_support.cpp)
