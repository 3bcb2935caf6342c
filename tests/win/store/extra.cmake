# The saver that the encrypted-save test kills at random moments.
add_executable(info_file_saver ${CMAKE_SOURCE_DIR}/tests/win/store/saver/info_file_saver.cpp)
target_link_libraries(info_file_saver PRIVATE velkor_win)
add_dependencies(win_store_tests info_file_saver)
