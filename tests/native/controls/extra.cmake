# The GIF decoder's tests use the corpus generator and giflib as the reference decoder.
target_sources(native_controls_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/gifgen/gif_writer.cpp)
target_link_libraries(native_controls_tests PRIVATE gif)
