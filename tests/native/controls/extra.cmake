# The GIF decoder's tests use the corpus generator and giflib as the reference decoder.
target_sources(native_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/gifgen/gif_writer.cpp
               ${CMAKE_SOURCE_DIR}/tools/gifgen/gif_corpus.cpp)
target_link_libraries(native_controls_tests PRIVATE gif)
# gifgen FOLDER writes that corpus as files (the GIF fuzz target's seeds).
add_executable(gifgen ${CMAKE_SOURCE_DIR}/tools/gifgen/main.cpp ${CMAKE_SOURCE_DIR}/tools/gifgen/gif_writer.cpp
               ${CMAKE_SOURCE_DIR}/tools/gifgen/gif_corpus.cpp)
