# The release test program checks the built binaries against the build's version.
target_compile_definitions(win_release_tests PRIVATE VELKOR_EXPECTED_VERSION="${VELKOR_VERSION}")
# The installer, uninstaller and portable zip, tested in a Wine prefix of their own.
add_dependencies(win_release_tests packages)
add_test(NAME win_release_packages
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win/release/release_test.sh ${CMAKE_BINARY_DIR} ${VELKOR_VERSION})
set_tests_properties(win_release_packages PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
