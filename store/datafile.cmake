# The record tables, the data file's line format and scrambling, the program paths.
list(APPEND VELKOR_CORE_SOURCES
  store/info_store.cpp
  store/line_format.cpp
  store/scramble_core.cpp
  store/memory_file.cpp
  store/posix_file.cpp
  store/path_layout.cpp)
list(APPEND VELKOR_WIN_SOURCES
  store/win_file.cpp
  store/scrambler.cpp
  store/info_file.cpp
  store/program_paths.cpp)

# The native core library carries the sanitizers when VELKOR_SANITIZE is on; the
# scrambling benchmark then needs their run-time libraries at link time too. (Measure
# with -DVELKOR_SANITIZE=OFF for undistorted times.)
function(velkor_link_bench_sanitizers)
  if(TARGET bench_scramble_cost AND VELKOR_SANITIZE AND NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    target_link_options(bench_scramble_cost PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
cmake_language(DEFER CALL velkor_link_bench_sanitizers)
