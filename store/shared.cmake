# Registry operations and file-name rules shared by the whole store.
list(APPEND VELKOR_CORE_SOURCES store/file_name.cpp)
list(APPEND VELKOR_WIN_SOURCES store/registry.cpp)
