# A stand-in for velkor.exe: each start appends one line to "starts.txt" beside itself.
add_executable(launcher_standin WIN32 ${CMAKE_SOURCE_DIR}/tests/win/launcher/standin/standin_main.cpp)
add_dependencies(win_launcher_tests launcher_standin vlkIePlus)
