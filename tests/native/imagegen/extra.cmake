# The generator's drawing code is linked into its test (everything but its main).
file(GLOB imagegen_lib_srcs ${CMAKE_SOURCE_DIR}/tools/imagegen/*.cpp)
list(FILTER imagegen_lib_srcs EXCLUDE REGEX "/main\\.cpp$")
target_sources(native_imagegen_tests PRIVATE ${imagegen_lib_srcs})
# The generator program itself, run by the test into a temporary folder.
add_dependencies(native_imagegen_tests imagegen)
target_compile_definitions(native_imagegen_tests PRIVATE VELKOR_IMAGEGEN_EXE="$<TARGET_FILE:imagegen>")
