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
