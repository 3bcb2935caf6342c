# The hook bridge: the hidden "MyHookWindow" on its own thread, and the hooks of vlkhook.dll.
list(APPEND VELKOR_WIN_SOURCES app/hook_bridge.cpp)
