# Browser integration: fill page text and browser arguments (platform-free), the registry
# entries, script files and browser start (Win32).
list(APPEND VELKOR_CORE_SOURCES app/fill_script.cpp app/browser_argument.cpp)
list(APPEND VELKOR_WIN_SOURCES app/browser_integration.cpp)
