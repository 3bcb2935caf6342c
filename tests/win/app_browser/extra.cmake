# A stand-in browser that records its command line, started by the tests of OpenInBrowser.
add_executable(browser_recorder WIN32 ${CMAKE_SOURCE_DIR}/tests/win_support/recorder/command_line_recorder.cpp)
target_compile_definitions(browser_recorder PRIVATE VELKOR_RECORD_NAME="browser-record")
target_link_libraries(browser_recorder PRIVATE shell32)
add_dependencies(win_app_browser_tests browser_recorder)
