# Stand-ins for vlkhook.dll, copied as vlkhook.dll into a temporary folder beside a copy of
# the test program: one with both hook procedures, one without SpyCallWndProc. Each counts
# the probe messages its procedures see.
foreach(variant full getmsg)
  add_library(hook_standin_${variant} SHARED ${CMAKE_SOURCE_DIR}/tests/win/hook/standin/standin_hook.cpp)
  set_target_properties(hook_standin_${variant} PROPERTIES PREFIX "")
  target_link_options(hook_standin_${variant} PRIVATE -Wl,--kill-at)
  target_link_libraries(hook_standin_${variant} PRIVATE user32)
endforeach()
target_compile_definitions(hook_standin_full PRIVATE STANDIN_WITH_CALLWNDPROC=1)
add_dependencies(win_hook_tests hook_standin_full hook_standin_getmsg vlkhook)

# A second process that sends one WM_COPYDATA report of a given size (the bridge tests and
# the framework's pump tests use it).
add_executable(copydata_sender ${CMAKE_SOURCE_DIR}/tests/win/hook/sender/copydata_sender.cpp)
add_dependencies(win_hook_tests copydata_sender)
if(TARGET win_framework_tests)
  add_dependencies(win_framework_tests copydata_sender)
endif()
