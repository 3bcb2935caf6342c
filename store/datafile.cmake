# The record tables, the data file's line format and scrambling, the program paths.
list(APPEND VELKOR_CORE_SOURCES
  store/info_store.cpp
  store/line_format.cpp
  store/scramble_core.cpp
  store/encrypted_format.cpp
  store/memory_file.cpp
  store/posix_file.cpp
  store/path_layout.cpp)
list(APPEND VELKOR_WIN_SOURCES
  store/win_file.cpp
  store/scrambler.cpp
  store/cng_cipher.cpp
  store/data_file_key.cpp
  store/info_file.cpp
  store/program_paths.cpp)
