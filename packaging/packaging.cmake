# Release packages of the Win32 tree: "packages" makes packages/velkor-setup-<version>.exe
# and packages/velkor-<version>-portable.zip from the program folder. Not part of ALL: the
# installer takes makensis (Debian's nsis) and zip.
set(VELKOR_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)

# velkorctl: ends a running program for the installer and uninstaller; the release test and
# the screenshot script drive the program with it.
add_executable(velkorctl ${CMAKE_SOURCE_DIR}/tools/velkorctl/velkorctl.cpp ${CMAKE_SOURCE_DIR}/tools/plain_terminate.cpp)
target_link_libraries(velkorctl PRIVATE shell32 ole32 uuid user32)
target_link_options(velkorctl PRIVATE -s)

add_custom_target(packages
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/make-packages.sh ${VELKOR_VERSION} ${VELKOR_PROGRAM_DIR}
          ${VELKOR_PACKAGE_DIR} $<TARGET_FILE:velkorctl>
  DEPENDS program_folder velkorctl ${CMAKE_SOURCE_DIR}/packaging/velkor.nsi
  VERBATIM)
